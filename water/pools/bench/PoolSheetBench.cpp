// A 480-inch sloped vanishing edge's sheet of water over open ground and over a lower pool,
// in designs of 0, 100 and 1,000 other objects: time and the design's ray picks, beside a bare
// loop of as many picks. And "Calculate" on the sloped 240 x 480 pool (118,096 rays) beside
// those rays on its floor meshes alone.
#include "app/App.h"
#include "core/FrameTiming.h"
#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/tests/FakeRenderHost.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/kernels/TriangleTree.h"
#include "terrain/Terrain.h"
#include "water/features/SplashPointList.h"
#include "water/features/WaterSheet.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolCalcResults.h"
#include "water/pools/PoolShellBuilder.h"
#include "water/pools/WaterSheetGrid.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Settles a whole design in memory, then times one piece of water work beside a bare loop that
// casts its rays or picks without the work around them. Picks made while a sheet is built reach
// PoolSheetPickHost, which counts them and passes them to the scene; the bare loop calls the scene
// directly, past the counter. The two design structs install their hosts through members, so the
// hosts stand before the constructor body makes the scene. Their destructors take the scene out of
// App first, while hosts and settings still exist.
class PoolSheetBox : public Object
{
public:
    explicit PoolSheetBox(Box3 b) : m_box(b) {}
    Box3 GetBounds3D() const override { return m_box; }
    void IntersectRay(PickQuery& q) override
    {
        Vec3 entry;
        // A hit is recorded with an upward normal whichever face the ray enters, and with its
        // distance measured from the query's start.
        if (RayIntersectBox(m_box, q.Start, q.Dir, q.Length, &entry))
            PickQuery::RecordHit(q, this, entry, {0, 1, 0}, Length(entry - q.Start), -1, 0);
    }

private:
    Box3 m_box;
};

// The design's pick as the program's render host answers it, counted.
struct PoolSheetPickHost : FakeRenderHost
{
    // PickRay uses this without a check, so it must be set before the first pick goes through the
    // host.
    Scene* scene = nullptr;
    // Runs on for the host's whole life; a benchmark takes the difference between two readings.
    long long picks = 0;
    bool PickRay(PickQuery& query) override
    {
        ++picks;
        scene->PickRay(query);
        return true;
    }
};

Pool* PoolSheetAddPool(Scene& scene, float x0, float z0, float x1, float z1, float height, float d0, float d1)
{
    auto* pool = static_cast<Pool*>(App::CreateControl(Pool::kClassId));
    Shape drawn;
    drawn.SetFromPoints(kIdentityMatrix, {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}}, {0, 0, 0, 0}, true);
    pool->AssignShape(drawn, 0, nullptr);
    pool->Height = height;
    // The profile is an open line across the middle of the outline, from x0 to x1: for (0, 0) to
    // (240, 480) it runs from (0, 240) to (240, 240). d0 is stored at its x0 end and d1 at its x1
    // end, and equal values give the two ends the same depth.
    pool->DepthProfile().SetFromPoints(kIdentityMatrix, {{x0, 0, (z0 + z1) / 2}, {x1, 0, (z0 + z1) / 2}},
                                       {CurvePoint::Line, CurvePoint::Line}, false);
    pool->DepthProfile().curves[0]->points[0].data[0] = d0;
    pool->DepthProfile().curves[0]->points[1].data[0] = d1;
    scene.AddObject(pool);
    return pool;
}

struct PoolSheetDesign
{
    PoolSheetDesign(int others, bool lowerPool)
    {
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        scene->GetTerrain()->SetLotSize(12000, 12000);
        scene->GetGrid()->Build(scene->GetTerrain(), &scene->GetObjectList());
        for (int k = 0; k < others; ++k) {
            // Multiplying by a prime and taking the remainder scatters the boxes the same way on
            // each run: k = 1 gives x = 7929 and z = 11529. z starts at 2000, beyond the sheet's
            // edge at 1000 and the lower pool's end at 1400, so no box stands in the fall.
            const float x = float(k * 7919 % 11900) + 10.0f;
            const float z = float(k * 104729 % 11900) + 2000.0f;
            boxes.push_back(std::make_unique<PoolSheetBox>(Box3{x, 0, z, x + 40, 60, z + 40}));
            scene->AddObject(boxes.back().get());
        }
        // The sheet's edge runs from (1000, 1000) to (1480, 1000), 60 above the ground, spilling
        // toward +z; a lower pool there catches it.
        if (lowerPool)
            PoolSheetAddPool(*scene, 900, 1010, 1600, 1400, 0, 36, 36);
        // The objects get their updates here, so that work stays out of the timed loops.
        for (int frame = 0; frame < 3; ++frame) {
            ++FrameCount;
            scene->Update();
        }
        host.scene = scene;
    }
    ~PoolSheetDesign()
    {
        // The scene holds plain pointers to boxes that this struct owns, so they must leave it
        // before the member vector frees them.
        for (auto& box : boxes)
            scene->RemoveObject(box.get());
        App::SetScene(nullptr);
    }
    // Each host is declared ahead of its guard. Members are destroyed in reverse order, so a guard
    // goes while its host is still there.
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    PoolSheetPickHost host;
    ScopedHost<RenderHost> renderGuard{host};
    Settings settings;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<PoolSheetBox>> boxes;
};

void BM_VanishingEdgeSheet(benchmark::State& state)
{
    PoolSheetDesign d(int(state.range(0)), state.range(1) != 0);
    // The spilling pool is never added to the scene. It and the shell builder are made once,
    // outside the timed loop, and supply the sheet's profile.
    Pool source;
    Shape drawn;
    drawn.SetFromPoints(kIdentityMatrix, {{1000, 0, 500}, {1480, 0, 500}, {1480, 0, 1000}, {1000, 0, 1000}},
                        {0, 0, 0, 0}, true);
    source.AssignShape(drawn, 0, nullptr);
    source.Rebuild();
    std::vector<const OutlineBsp*> clip;
    PoolShellBuilder builder(source, 12, 12, source.DepthProfile(), -37, -37, 0, true, 2, 3, 1, 2, false, true, 36, 3,
                             1, true, clip, 0xFFFFFFFFu);
    const std::vector<Vec3> path{{1000, 60, 1000}, {1480, 60, 1000}};
    const std::vector<Vec3> directions{{0, 0, 1}, {0, 0, 1}};
    // Read after the builder is made, so picks cast during set-up are not charged to the sheets.
    long long before = d.host.picks, sheets = 0;
    for (auto _ : state) {
        // A fresh grid and splash list for each sheet, so no iteration starts with what the last
        // one left.
        WaterSheetGrid grid(&source);
        SplashPointList splashes;
        std::unique_ptr<WaterSheet> sheet = PoolShellBuilder::BuildWaterSheet(
            grid, source, splashes, builder.sections[3].sheetProfile, path, directions, 0, 2, 0xFFFFFFFFu, clip);
        sheets += sheet ? 1 : 0;
        benchmark::DoNotOptimize(sheet);
    }
    // kAvgIterations divides the total by the iterations, which turns it into picks per sheet.
    state.counters["picks"] =
        benchmark::Counter(double(d.host.picks - before), benchmark::Counter::kAvgIterations);
    // Reads 1 when a sheet came back from each call; a lower figure means some timings are of
    // calls that returned none.
    state.counters["sheets"] = benchmark::Counter(double(sheets), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VanishingEdgeSheet)
    ->ArgsProduct({{0, 100, 1000}, {0, 1}})
    ->ArgNames({"others", "lowerPool"})
    ->Unit(benchmark::kMillisecond);

// As many picks as the sheet casts (80 columns by the 19 rows it falls before it lands), down
// the same fall, without the grid around them.
void BM_BarePicksOfASheet(benchmark::State& state)
{
    PoolSheetDesign d(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        for (int c = 0; c < 80; ++c)
            for (int k = 1; k <= 19; ++k) {
                // Columns stand 6 apart, from x = 1000 to 1474. Within a column the segments join
                // end to end, each falling 20 and moving 1 outward: row 1 runs from y = 60 to 40
                // and row 19 from -300 to -320.
                const float x = 1000.0f + float(c) * 6.0f;
                PickQuery q;
                PickQuery::Init(q, {x, 60.0f - float(k - 1) * 20.0f, 1000.0f + float(k)},
                                {x, 60.0f - float(k) * 20.0f, 1001.0f + float(k)}, 0x9000Au, nullptr, nullptr,
                                nullptr, 5);
                d.scene->PickRay(q);
                benchmark::DoNotOptimize(q.Hit);
            }
    }
    // The fixed product, 1,520, already is the count for one iteration, so it needs no averaging.
    state.counters["picks"] = benchmark::Counter(80.0 * 19.0);
}
BENCHMARK(BM_BarePicksOfASheet)
    ->ArgsProduct({{0, 100, 1000}, {0, 1}})
    ->ArgNames({"others", "lowerPool"})
    ->Unit(benchmark::kMillisecond);

// One pool of 240 by 480 whose stored depths run from 36 at x = 0 to 96 at x = 240, so its floor
// slopes along the shorter side.
struct PoolCalcDesign
{
    PoolCalcDesign()
    {
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        pool = PoolSheetAddPool(*scene, 0, 0, 240, 480, 0, 36, 96);
        for (int frame = 0; frame < 3; ++frame) {
            ++FrameCount;
            scene->Update();
        }
    }
    ~PoolCalcDesign() { App::SetScene(nullptr); }
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    Settings settings;
    Scene* scene = nullptr;
    Pool* pool = nullptr;
};

void BM_PoolCalculateSloped(benchmark::State& state)
{
    PoolCalcDesign d;
    long long rays = 0;
    for (auto _ : state) {
        d.pool->Calculate();
        // Overwritten and not summed: the counter shows the rays of one calculation.
        rays = d.pool->calcResults->volumeRays;
        benchmark::DoNotOptimize(d.pool->calcResults->waterVolume);
    }
    state.counters["rays"] = double(rays);
}
BENCHMARK(BM_PoolCalculateSloped)->Unit(benchmark::kMillisecond);

// The same 244 x 484 rays on the pool's floor meshes alone.
void BM_FloorRaysAlone(benchmark::State& state)
{
    PoolCalcDesign d;
    std::vector<ModelMesh*> meshes;
    if (Model* model = d.pool->GetModel(); model && model->Root())
        model->Root()->CollectMeshes(meshes, true, 0);
    TriangleTree floors;
    // Only material types 2 and 6 go into the tree; other meshes of the pool would otherwise
    // answer the rays as well.
    for (const ModelMesh* m : meshes)
        if (m && m->data && (m->material.type == 2 || m->material.type == 6))
            floors.Add(m->data->vertices, m->data->indices);
    // Must follow the last Add and come before the first HighestAt.
    floors.Build();
    for (auto _ : state) {
        double volume = 0;
        // Rays stand 1 in apart, from -2 to 241 in x and from -2 to 481 in z, so the grid reaches
        // a little past the 240 x 480 outline.
        for (int i = 0; i < 244; ++i)
            for (int k = 0; k < 484; ++k) {
                float h;
                // A ray that finds no floor adds nothing. A floor at h = -41 adds -5 + 41 = 36,
                // the height of one column over a square inch.
                if (floors.HighestAt(-2.0f + float(i), -2.0f + float(k), -200.0f, 20.0f, h))
                    volume += double(-5.0f - h);
            }
        benchmark::DoNotOptimize(volume);
    }
    state.counters["rays"] = 244.0 * 484.0;
}
BENCHMARK(BM_FloorRaysAlone)->Unit(benchmark::kMillisecond);

} // namespace
