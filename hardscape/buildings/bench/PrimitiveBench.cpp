// Boxes, cylinders and ramps: a rebuild with its placement on the ground, for 1,000 of each,
// beside the bare mesh calls it is made of (the floor of what a primitive costs); and a design
// update that places 200 primitives again after a change of the ground, beside the 200 ground
// rays alone.
#include "app/App.h"
#include "core/Box3.h"
#include "core/FrameTiming.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "hardscape/buildings/BoxObj.h"
#include "hardscape/buildings/Cylinder.h"
#include "hardscape/buildings/Ramp.h"
#include "objects/Object.h"
#include "settings/Settings.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/ModelMesh.h"
#include "terrain/Terrain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kPrimitives = 1000;

template <class Class>
void RebuildAndPlace(benchmark::State& state)
{
    std::vector<std::unique_ptr<Class>> all;
    for (int k = 0; k < kPrimitives; ++k) {
        all.push_back(std::make_unique<Class>());
        all.back()->Pos = {float(k % 40) * 60.0f, 0, float(k / 40) * 60.0f};
    }
    for (auto _ : state)
        for (auto& o : all) {
            o->Rebuild();
            o->ClearChangeMask();
        }
    state.SetItemsProcessed(state.iterations() * kPrimitives);
}

void BM_BoxRebuild(benchmark::State& state) { RebuildAndPlace<BoxObj>(state); }
void BM_CylinderRebuild(benchmark::State& state) { RebuildAndPlace<Cylinder>(state); }
void BM_RampRebuild(benchmark::State& state) { RebuildAndPlace<Ramp>(state); }
BENCHMARK(BM_BoxRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CylinderRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RampRebuild)->Unit(benchmark::kMillisecond);

void BM_BareBoxMeshes(benchmark::State& state)
{
    const Material material;
    for (auto _ : state)
        for (int k = 0; k < kPrimitives; ++k) {
            Mesh mesh(true);
            mesh.AddBox(Box3{-24, 0, -18, 24, 24, 18}, kIdentityMatrix, 0.027777778f, true, 0.0f);
            std::vector<ModelMesh*> meshes;
            mesh.Finish(meshes, material, true, false);
            for (ModelMesh* m : meshes)
                delete m;
        }
    state.SetItemsProcessed(state.iterations() * kPrimitives);
}
BENCHMARK(BM_BareBoxMeshes)->Unit(benchmark::kMillisecond);

void BM_BareCylinderMeshes(benchmark::State& state)
{
    const Material material;
    for (auto _ : state)
        for (int k = 0; k < kPrimitives; ++k) {
            Mesh mesh(true);
            mesh.AddCylinder(48, 24, 0, true, 0.027777778f, 24, true, nullptr);
            std::vector<ModelMesh*> meshes;
            mesh.Finish(meshes, material, true, false);
            for (ModelMesh* m : meshes)
                delete m;
        }
    state.SetItemsProcessed(state.iterations() * kPrimitives);
}
BENCHMARK(BM_BareCylinderMeshes)->Unit(benchmark::kMillisecond);

// What changes the ground: its bounds become the terrain's dirty area.
class GroundShaper : public Object
{
public:
    bool AffectsTerrain() const override { return true; }
    // Ground shapers update first, before everything that stands on the ground.
    uint32_t GetUpdatePriority() const override { return 0x02000000; }
};

// A design of 200 primitives standing on the lot.
struct PrimitiveDesign
{
    PrimitiveDesign()
    {
        settings = std::make_unique<Settings>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        for (int k = 0; k < 200; ++k) {
            auto* box = static_cast<BoxObj*>(App::CreateControl(BoxObj::kClassId));
            box->Size = {48, 24, 36};
            box->Pos = {float(k % 20) * 120.0f + 60.0f, 0, float(k / 20) * 120.0f + 60.0f};
            scene->AddObject(box);
            primitives.push_back(box);
        }
        Settle();
    }
    ~PrimitiveDesign() { App::SetScene(nullptr); }
    void Settle()
    {
        for (int frame = 0; frame < 3; ++frame) {
            ++FrameCount;
            scene->Update();
        }
    }
    std::unique_ptr<Settings> settings;
    Scene* scene;
    std::vector<BoxObj*> primitives;
};

void BM_UpdateAfterGroundChange(benchmark::State& state)
{
    PrimitiveDesign design;
    const Box3 lot{0, -100, 0, 2500, 100, 2500};
    GroundShaper shaper;
    for (auto _ : state) {
        design.scene->AddDirtyBounds(&shaper, lot);
        ++FrameCount;
        design.scene->Update();
    }
    // Every primitive was placed again in the last frame, or the figure measures nothing.
    int placed = 0;
    for (const BoxObj* box : design.primitives)
        placed += box->RebuildFrame == FrameCount ? 1 : 0;
    state.counters["placed"] = placed;
}
BENCHMARK(BM_UpdateAfterGroundChange)->Unit(benchmark::kMillisecond);

void BM_BareGroundRays(benchmark::State& state)
{
    PrimitiveDesign design;
    for (auto _ : state)
        for (const BoxObj* box : design.primitives) {
            PickQuery q;
            PickQuery::Init(q, {box->Pos.x, 7200, box->Pos.z}, {box->Pos.x, -7200, box->Pos.z}, 0x90000);
            design.scene->PickRay(q);
            benchmark::DoNotOptimize(q.Hit);
        }
}
BENCHMARK(BM_BareGroundRays)->Unit(benchmark::kMillisecond);

} // namespace
