// The pond's water build with its shore splashes, for a spline pond 2,000 in round on a lot of
// 64 x 64 terrain tiles that slopes across the pond, with the number of splash rays it casts;
// beside the outline's tessellation alone plus as many bare design rays.
#include "app/App.h"
#include "core/FrameTiming.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "render/Mesh.h"
#include "render/tests/FakeRenderHost.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"
#include "water/pools/Pond.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// 49,152 in to a side, or 768 in for each of the 64 tiles.
constexpr float kPondBenchLot = 64 * 64 * 12.0f;
// The length round the pond divided by two pi, about 318 in.
constexpr float kPondBenchRadius = 2000.0f / 6.2831853f;

// The ground climbing 1 in every 20 in towards +x over the whole lot.
class PondBenchSlope : public Object
{
public:
    explicit PondBenchSlope(Terrain& terrain) : m_terrain(terrain) { ClearChangeMask(); }
    uint32_t GetUpdatePriority() const override { return 0x04000001; }
    bool AffectsTerrain() const override { return true; }
    Box3 GetBounds3D() const override { return {0, -50, 0, kPondBenchLot, 50, kPondBenchLot}; }
    // Ignores the rectangle it is given and raises the whole lot at once.
    void ApplyToTerrain(const VertexRect&) override
    {
        const VertexRect r = m_terrain.GetCellRect({0, 0, kPondBenchLot, kPondBenchLot});
        std::vector<float> deltas(static_cast<size_t>(r.Width()) * r.Height());
        // Columns count from the left of the rectangle, so r.left is added back to get the place
        // on the lot. The ground is 1,228.8 in high at the pond's centre and rises about 32 in
        // from one side of the pond to the other.
        for (int z = 0; z < r.Height(); ++z)
            for (int x = 0; x < r.Width(); ++x)
                deltas[x + z * r.Width()] = (float(x + r.left) / Terrain::CellsPerUnitX) / 20.0f;
        m_terrain.AddHeights(r, deltas.data());
    }

private:
    Terrain& m_terrain;
};

// The design's own ray walk, counted.
struct PondBenchRays : FakeRenderHost
{
    bool PickRay(PickQuery& query) override
    {
        // Counted before the scene is checked, so a ray cast with no scene still counts.
        ++rays;
        if (scene)
            scene->PickRay(query);
        return query.Hit;
    }
    Scene* scene = nullptr;
    long rays = 0;
};

// Sets up the design in dependent steps: settings and scene first, then the lot size, the slope
// and the pond. The slope goes in before the pond, and the updates at the end run with both in
// place, so the timed loops start from a design that is already built.
struct PondBenchDesign
{
    PondBenchDesign()
    {
        App::InitDefaultFolders();
        settings = std::make_unique<Settings>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        scene->GetTerrain()->SetLotSize(kPondBenchLot, kPondBenchLot);
        slope = std::make_unique<PondBenchSlope>(*scene->GetTerrain());
        scene->AddObject(slope.get());
        Pond::InitDefaultProps();
        pond = static_cast<Pond*>(App::CreateControl(Pond::kClassId));
        std::vector<Vec3> points;
        for (int i = 0; i < 16; ++i) {
            // The negative angle makes the outline run the opposite way round from the bare rays
            // further down.
            const float a = -6.2831853f * float(i) / 16.0f;
            points.push_back({kPondBenchLot / 2 + kPondBenchRadius * std::cos(a), 0,
                              kPondBenchLot / 2 + kPondBenchRadius * std::sin(a)});
        }
        pond->InitFromTool(points, std::vector<int>(points.size(), 1), Pond::DefaultProps());
        // Switched off before the pond joins the scene, so none of the updates below sees it on.
        pond->rockBorder = false;
        scene->AddObject(pond);
        for (int k = 0; k < 3; ++k) {
            // Advanced by hand, as no frame loop runs here; each update then has a frame number of
            // its own.
            ++FrameCount;
            scene->Update();
        }
    }
    ~PondBenchDesign()
    {
        // The slope belongs to this struct, so the scene must let go of it before the unique_ptr
        // deletes it.
        scene->RemoveObject(slope.get());
        App::SetScene(nullptr);
    }
    std::unique_ptr<Settings> settings;
    Scene* scene = nullptr;
    std::unique_ptr<PondBenchSlope> slope;
    Pond* pond = nullptr;
};

void BM_PondWaterAndShoreSplashes(benchmark::State& state)
{
    PondBenchDesign design;
    PondBenchRays rays;
    rays.scene = design.scene;
    // Installed after the design is built, so the rays of its setup are not counted. Declared
    // last, it is also destroyed first, while rays still exists.
    ScopedHost<RenderHost> guard{rays};
    long perBuild = 0;
    for (auto _ : state) {
        const long before = rays.rays;
        design.pond->BuildWater();
        // Raised in each pass so that UpdateFrame does the splash work inside the timed loop.
        design.pond->splashPending = true;
        design.pond->UpdateFrame();
        perBuild = rays.rays - before;
        benchmark::DoNotOptimize(design.pond->water.elements.data());
    }
    // The count from the last pass alone, not a total or a mean.
    state.counters["rays"] = double(perBuild);
    state.counters["tiles"] = double(design.scene->GetTerrain()->TileCountX());
    state.counters["outline"] = double(design.pond->GetShape()->poly.points.size());
}
BENCHMARK(BM_PondWaterAndShoreSplashes)->Unit(benchmark::kMillisecond);

// The floor: the outline tessellated as the water build does it, and as many rays straight down
// through the design as the splashes cast, one at each 1.5 in of the shore.
void BM_PondOutlineTessellationAndBareRays(benchmark::State& state)
{
    PondBenchDesign design;
    // Copied outside the loop, so the copy is not timed.
    const std::vector<Vec3> outline = design.pond->GetShape()->poly.points;
    const int count = int(std::lround(2000.0f / 1.5f));
    for (auto _ : state) {
        // A new mesh in each pass keeps the triangles of earlier passes from piling up.
        Mesh surface(false);
        surface.AddPolygon(&outline, 1, {0, 1, 0}, kIdentityMatrix);
        benchmark::DoNotOptimize(surface.indices.data());
        for (int i = 0; i < count; ++i) {
            const float a = 6.2831853f * float(i) / float(count);
            const float x = kPondBenchLot / 2 + kPondBenchRadius * std::cos(a);
            const float z = kPondBenchLot / 2 + kPondBenchRadius * std::sin(a);
            PickQuery query;
            // From 3600 to -3600 the ray spans the whole slope, whose top is near 2,458 in.
            PickQuery::Init(query, {x, 3600, z}, {x, -3600, z}, 0x80008u, nullptr, nullptr, design.pond, 5);
            // Goes straight to the scene, so the cost of the render host's call is left out.
            design.scene->PickRay(query);
            benchmark::DoNotOptimize(query.Hit);
        }
    }
    // Fixed at 1,333, which is 2,000 / 1.5 rounded; compare it with the rays counter of the water
    // build before comparing the times.
    state.counters["rays"] = double(count);
}
BENCHMARK(BM_PondOutlineTessellationAndBareRays)->Unit(benchmark::kMillisecond);

} // namespace
