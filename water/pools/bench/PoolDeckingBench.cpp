// The decking's build, 1,200 in square with 0, 5 and 20 pools cut out of it, beside the coping
// builder over its outline with nothing to cut; and a design update in which nothing changed,
// 20 deckings and 50 pools, beside one of an empty design.
#include "app/App.h"
#include "core/FrameTiming.h"
#include "document/Scene.h"
#include "hardscape/decks/BuildCoping.h"
#include "objects/ClassIds.h"
#include "render/ModelMesh.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "terrain/Terrain.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolDecking.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

std::vector<Vec3> DeckBenchRect(float x, float z, float w, float l)
{
    return {{x, 0, z}, {x + w, 0, z}, {x + w, 0, z + l}, {x, 0, z + l}};
}

struct DeckBenchDesign
{
    DeckBenchDesign()
    {
        App::InitDefaultFolders();
        settings = std::make_unique<Settings>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        scene->GetTerrain()->SetLotSize(12000, 12000);
    }
    ~DeckBenchDesign() { App::SetScene(nullptr); }
    PoolDecking* AddDecking(float x, float z, float size)
    {
        auto* deck = static_cast<PoolDecking*>(App::CreateControl(PoolDecking::kClassId));
        const std::vector<Vec3> points = DeckBenchRect(x, z, size, size);
        deck->InitFromDrawing(points, std::vector<int>(points.size(), 0));
        scene->AddObject(deck);
        return deck;
    }
    void AddPool(float x, float z, float size)
    {
        auto* pool = static_cast<Pool*>(App::CreateControl(Pool::kClassId));
        Shape drawn;
        drawn.SetFromPoints(kIdentityMatrix, DeckBenchRect(x, z, size, size), {0, 0, 0, 0}, true);
        pool->AssignShape(drawn, 0, nullptr);
        scene->AddObject(pool);
    }
    void Settle()
    {
        for (int k = 0; k < 3; ++k) {
            ++FrameCount;
            scene->Update();
        }
    }
    std::unique_ptr<Settings> settings;
    Scene* scene = nullptr;
};

void BM_PoolDeckingBuild(benchmark::State& state)
{
    DeckBenchDesign design;
    PoolDecking* deck = design.AddDecking(0, 0, 1200);
    // Pools of 96 in on a grid inside the decking, each cutting it.
    const int pools = int(state.range(0));
    for (int i = 0; i < pools; ++i)
        design.AddPool(60 + float(i % 5) * 230, 60 + float(i / 5) * 280, 96);
    design.Settle();
    for (auto _ : state) {
        deck->Build(false);
        benchmark::DoNotOptimize(deck->GetModel());
    }
    state.counters["trimming"] = double(deck->trimmingPools.size());
}
BENCHMARK(BM_PoolDeckingBuild)->Arg(0)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

// The coping builder over the same outline, coped on every edge, with no solids to cut.
void BM_DeckingOutlineCopingAlone(benchmark::State& state)
{
    const std::vector<std::vector<Vec3>> outline{DeckBenchRect(0, 0, 1200, 1200)};
    const std::vector<std::vector<uint8_t>> flags{std::vector<uint8_t>(4, 1)}, corners{std::vector<uint8_t>(4, 1)};
    CopingMaterials materials;
    for (auto _ : state) {
        std::vector<ModelMesh*> slab, sides, coping, tile;
        std::vector<std::vector<Vec3>> outer, inner;
        BuildCoping(materials, slab, sides, coping, 2, 2, outline, flags, 1, 16, 2, 0, {}, outer, inner, corners,
                    false, 8, tile, true, false, false, true);
        for (auto* list : {&slab, &sides, &coping, &tile})
            for (ModelMesh* m : *list)
                DeleteModelMesh(m);
    }
}
BENCHMARK(BM_DeckingOutlineCopingAlone)->Unit(benchmark::kMillisecond);

// 20 deckings, each with two or three of the 50 pools in it; a frame in which nothing changed.
void BM_UnchangedFrameDeckingsAndPools(benchmark::State& state)
{
    DeckBenchDesign design;
    if (state.range(0) != 0) {
        for (int d = 0; d < 20; ++d) {
            const float x = float(d % 5) * 1500, z = float(d / 5) * 1500;
            design.AddDecking(x, z, 1200);
            for (int p = 0; p < (d < 10 ? 3 : 2); ++p)
                design.AddPool(x + 100 + float(p) * 350, z + 300, 240);
        }
    }
    design.Settle();
    for (auto _ : state) {
        ++FrameCount;
        design.scene->Update();
    }
}
BENCHMARK(BM_UnchangedFrameDeckingsAndPools)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
