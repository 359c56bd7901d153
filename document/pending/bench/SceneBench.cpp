/*
 * Times two costs of a design with 10000 boxes: an update in which nothing changed and a ray pick
 * across the lot. Design fills and updates the scene before the timed loop starts, so setup is not
 * measured.
 */
#include "core/PickQuery.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "settings/LotSettings.h"
#include "terrain/Terrain.h"

#include <benchmark/benchmark.h>

namespace {

// A box-shaped object scattered over the lot.
class BoxObject : public Object
{
public:
    explicit BoxObject(Box3 b) : m_box(b) {}
    Box3 GetBounds3D() const override { return m_box; }
    void Rebuild() override {}
    Box3 m_box;
};

struct Design
{
    Design(int count)
    {
        GetLotSettings().DrawingSize[0] = GetLotSettings().DrawingSize[1] = 100;  // 12000 inches
        scene.ResetDesign();
        for (int k = 0; k < count; ++k) {
            // A repeatable scatter: k = 1 gives x 7929 and z 9539. Neither value passes 11909, so
            // a 40 inch box ends inside the 12000 inch lot.
            const float x = (k * 7919 % 11900) + 10.0f, z = (k * 104729 % 11900) + 10.0f;
            objects.push_back(std::make_unique<BoxObject>(Box3{x, 0, z, x + 40, 60, z + 40}));
            scene.AddObject(objects.back().get());
        }
        scene.Update();
        scene.Update();
    }
    Scene scene{ObjectHandle{}};
    std::vector<std::unique_ptr<BoxObject>> objects;
};

void BM_UpdateNothingChanged(benchmark::State& state)
{
    Design design(static_cast<int>(state.range(0)));
    for (auto _ : state)
        design.scene.Update();
}
BENCHMARK(BM_UpdateNothingChanged)->Arg(10000);

void BM_RayPickAcrossTheLot(benchmark::State& state)
{
    Design design(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new query each round, because PickRay writes its results into it.
        PickQuery q;
        q.Init({0, 300, 0}, {12000, 0, 11000}, 0x80000 | 0x70000, 0);
        design.scene.PickRay(q);
        benchmark::DoNotOptimize(q.Hit);
    }
}
BENCHMARK(BM_RayPickAcrossTheLot)->Arg(10000);

}  // namespace
