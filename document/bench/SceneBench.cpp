// The open design at the size of a large real design: 10,000 objects on a lot of 1000 x 1000
// feet. Measures the frame update when nothing changed and a ray pick across the whole lot.
#include "app/App.h"
#include "core/FrameTiming.h"
#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "objects/Object.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A box-shaped object whose pick is a box test.
class BoxObject : public Object
{
public:
    explicit BoxObject(Box3 b) : m_box(b) {}
    Box3 GetBounds3D() const override { return m_box; }
    void IntersectRay(PickQuery& q) override
    {
        Vec3 entry;
        if (RayIntersectBox(m_box, q.Start, q.Dir, q.Length, &entry))
            PickQuery::RecordHit(q, this, entry, {0, 1, 0}, Length(entry - q.Start), -1, 0);
    }

private:
    Box3 m_box;
};

struct Design
{
    explicit Design(int count)
    {
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        // Page set-up's resize: the terrain and the spatial grid over it.
        scene->GetTerrain()->SetLotSize(12000, 12000);
        scene->GetGrid()->Build(scene->GetTerrain(), &scene->GetObjectList());
        for (int k = 0; k < count; ++k) {
            const float x = static_cast<float>(k * 7919 % 11900) + 10.0f;
            const float z = static_cast<float>(k * 104729 % 11900) + 10.0f;
            objects.push_back(std::make_unique<BoxObject>(Box3{x, 0, z, x + 40, 60, z + 40}));
            scene->AddObject(objects.back().get());
        }
        for (int frame = 0; frame < 3; ++frame) {
            ++FrameCount;
            scene->Update();
        }
    }
    ~Design()
    {
        for (auto& object : objects)
            scene->RemoveObject(object.get());
        App::SetScene(nullptr);
    }
    Scene* scene;
    std::vector<std::unique_ptr<BoxObject>> objects;
};

void BM_UpdateNothingChanged(benchmark::State& state)
{
    Design design(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ++FrameCount;
        design.scene->Update();
    }
}
BENCHMARK(BM_UpdateNothingChanged)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RayPickAcrossTheLot(benchmark::State& state)
{
    Design design(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PickQuery q;
        PickQuery::Init(q, {0, 300, 0}, {12000, 0, 11000}, 0x80000 | 0x70000);
        design.scene->PickRay(q);
        benchmark::DoNotOptimize(q.Hit);
    }
}
BENCHMARK(BM_RayPickAcrossTheLot)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
