// The sidewalk mesher on a closed strip of 200 curve points, 20,000 inches round, on sloped
// ground, beside the floor of its work: one vertical ground ray per swept vertex alone. The
// strip's length and its slab length are varied (the build is linear in the length; short slabs
// only add joints). A road of four sidewalk runs beside the meshers of its children alone, and
// the same road carrying ten curb ramps (copied onto the sidewalks under them and cut there)
// beside its children's meshers alone. A dashed road stripe 5,000 inches long at widths 4 and
// 24, painted where no design gives ground (every vertex at height 1), and the same stripe
// painted over a design's rolling ground beside one ground ray per painted vertex alone.
#include "app/App.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/PolylineOffset.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "hardscape/roads/CurbRamp.h"
#include "hardscape/roads/CurbRampMgr.h"
#include "hardscape/roads/Road.h"
#include "hardscape/roads/RoadStripe.h"
#include "hardscape/roads/Sidewalk.h"
#include "objects/ClassIds.h"
#include "objects/ObjectTable.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Model.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "settings/Settings.h"
#include "shape/SurfaceProbe.h"
#include "terrain/Terrain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kPoints = 200;

// Ground rising an inch every 48 along x.
struct Slope : FakeDesignHost
{
    bool SurfaceIsLevel(int) override { return false; }
    bool SurfaceHeight(float x, float, int, float& y) override
    {
        y = x / 48.0f;
        return true;
    }
};

void UseProgramData()
{
    static const bool done = [] {
        if (const char* source = std::getenv("SODWICK_SOURCE_DIR")) {
            SetProgramFolder(FromNativePath(source));
            SuperFileMgr::Create();
        }
        LoadSidewalkSections();
        return true;
    }();
    (void)done;
}

void Ring(Sidewalk& walk, float length)
{
    const float radius = length / (2.0f * float(M_PI));
    std::vector<Vec3> points;
    for (int i = 0; i < kPoints; ++i) {
        const float a = 2.0f * float(M_PI) * float(i) / kPoints;
        points.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a)});
    }
    walk.Outline().SetFromPoints(kIdentityMatrix, points, std::vector<int>(kPoints, CurvePoint::Line), true);
    walk.Outline().Rebuild(0, 0.0f);
}

int SweptVertices(const Sidewalk& walk)
{
    Model* model = walk.GetModel();
    return model && model->Root() ? model->Root()->CountVertices() : 0;
}

void SidewalkBuildMesh(benchmark::State& state)
{
    UseProgramData();
    Slope slope;
    ScopedHost<DesignHost> guard(slope);
    Sidewalk walk;
    Ring(walk, float(state.range(0)));
    walk.SlabLength = float(state.range(1));
    for (auto _ : state) {
        walk.BuildMesh();
        benchmark::DoNotOptimize(walk.PeakHeight);
    }
    state.counters["vertices"] = SweptVertices(walk);
    state.counters["joints"] = double(walk.JointLines.size());
}

// As many ground rays as the build above casts (its swept vertices, at most; the meshes weld
// some of them), over the same ring.
void DrapeRaysAlone(benchmark::State& state)
{
    UseProgramData();
    Slope slope;
    ScopedHost<DesignHost> guard(slope);
    Sidewalk walk;
    Ring(walk, float(state.range(0)));
    walk.SlabLength = float(state.range(1));
    walk.BuildMesh();
    const int count = SweptVertices(walk);
    const float radius = float(state.range(0)) / (2.0f * float(M_PI));
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < count; ++i) {
            const float a = 2.0f * float(M_PI) * float(i) / float(count);
            sum += SurfaceHeightForMode(radius * std::cos(a), radius * std::sin(a), 1, 0);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rays"] = count;
}

void FourRunRoad(Road& road)
{
    std::vector<Vec3> centre;
    for (int i = 0; i < 50; ++i)
        centre.push_back({float(i) * 200.0f, 0.0f, 400.0f * std::sin(float(i) / 6.0f)});
    std::vector<Vec3> outline;
    std::vector<int32_t> types;
    BuildCenterLineOutline(centre, std::vector<int32_t>(centre.size(), 0), outline, types,
                           std::vector<float>(centre.size(), 336.0f));
    road.CreateFromPoints(outline, std::vector<int>(types.begin(), types.end()));
    // One edge off in the middle of each long side: four runs.
    auto& points = road.GetShape()->curves[0]->points;
    points[points.size() / 4].data[0] = 0.0f;
    points[3 * points.size() / 4].data[0] = 0.0f;
}

void RoadRebuild(benchmark::State& state)
{
    UseProgramData();
    Slope slope;
    ScopedHost<DesignHost> guard(slope);
    Road road;
    FourRunRoad(road);
    road.Rebuild();
    for (auto _ : state) {
        road.BuildSidewalks();
        benchmark::DoNotOptimize(road.Sidewalks().size());
    }
    state.counters["runs"] = double(road.Sidewalks().size());
}

void RoadChildrenMeshersAlone(benchmark::State& state)
{
    UseProgramData();
    Slope slope;
    ScopedHost<DesignHost> guard(slope);
    Road road;
    FourRunRoad(road);
    road.Rebuild();
    for (auto _ : state) {
        for (Sidewalk* child : road.Sidewalks())
            child->BuildMesh();
        benchmark::DoNotOptimize(road.Sidewalks().size());
    }
}

// The road and its ramps hold slots of the object table, as design objects do, so that the
// ramps and the road find each other by handle. They live for the program run.
Road* RampedRoad()
{
    auto* road = new Road(ObjectTable::AllocHandle());
    ObjectTable::AdoptControl(road);
    FourRunRoad(*road);
    road->Rebuild();
    const std::vector<Vec3>& samples = road->GetShape()->poly.points;
    for (int k = 0; k < 10; ++k) {
        auto* ramp = new CurbRamp(ObjectTable::AllocHandle());
        ObjectTable::AdoptControl(ramp);
        ramp->Width = 60.0f;
        HostPosition where;
        road->rampHost.ProjectToHost(samples[(size_t(k) * 2 + 3) * samples.size() / 24], ramp->Width, &where,
                                     nullptr, nullptr, CurbRampMgrBase::kNoDistance);
        ramp->SetHostPosition(where);
    }
    return road;
}

void RoadWithRampsRebuild(benchmark::State& state)
{
    UseProgramData();
    FakeDesignHost host;
    ScopedHost<DesignHost> guard(host);
    static Road* road = RampedRoad();
    for (auto _ : state) {
        road->BuildSidewalks();
        benchmark::DoNotOptimize(road->Sidewalks().size());
    }
    int cuts = 0;
    for (const Sidewalk* child : road->Sidewalks()) {
        std::vector<RampSpan> spans;
        child->ramps.CollectRampSpans(spans);
        cuts += int(spans.size());
    }
    state.counters["runs"] = double(road->Sidewalks().size());
    state.counters["cuts"] = cuts;
}

void RoadWithRampsChildrenMeshersAlone(benchmark::State& state)
{
    UseProgramData();
    FakeDesignHost host;
    ScopedHost<DesignHost> guard(host);
    static Road* road = RampedRoad();
    road->BuildSidewalks();
    for (auto _ : state) {
        for (Sidewalk* child : road->Sidewalks())
            child->BuildMesh();
        benchmark::DoNotOptimize(road->Sidewalks().size());
    }
}

void WavyStripe(RoadStripe& stripe, float width)
{
    std::vector<Vec3> points;
    for (int i = 0; i <= 20; ++i)
        points.push_back({float(i) * 250.0f, 0.0f, 60.0f * std::sin(float(i) / 3.0f)});
    stripe.GetShape()->SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), CurvePoint::Spline),
                                   false);
    stripe.Width = width;
}

int PaintVertexCount(const RoadStripe& stripe)
{
    Model* model = stripe.GetModel();
    return model && model->Root() ? model->Root()->CountVertices() : 0;
}

// The stripe rebuilt in whatever design the caller opened.
void TimeStripeRebuild(benchmark::State& state)
{
    RoadStripe stripe;
    WavyStripe(stripe, float(state.range(0)));
    for (auto _ : state) {
        stripe.Rebuild();
        benchmark::DoNotOptimize(stripe.bounds);
    }
    state.counters["vertices"] = PaintVertexCount(stripe);
}

void StripeRebuild(benchmark::State& state)
{
    FakeDesignHost host;
    ScopedHost<DesignHost> guard(host);
    TimeStripeRebuild(state);
}

// An open design whose lot rolls gently, for the stripe's paint to follow.
struct RollingDesign
{
    FakeDesignHost host;
    ScopedHost<DesignHost> guard{host};
    std::unique_ptr<Settings> settings;
    Scene* scene = nullptr;
    RollingDesign()
    {
        App::InitDefaultFolders();
        settings = std::make_unique<Settings>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        if (Terrain* terrain = scene->GetTerrain()) {
            for (int r = 0; r < terrain->VertexCountZ(); ++r)
                for (int c = 0; c < terrain->VertexCountX(); ++c)
                    terrain->HeightAt(c, r) = 12.0f * std::sin(float(c) * 0.05f) + 6.0f * std::cos(float(r) * 0.07f);
            terrain->UpdateBounds();
        }
    }
    ~RollingDesign() { App::SetScene(nullptr); }
};

void StripeOverGround(benchmark::State& state)
{
    RollingDesign design;
    TimeStripeRebuild(state);
}

// The floor of the painting above: one downward ray into the same design per painted vertex,
// spread along the stripe's line, with the flags and mode the paint casts with.
void StripeGroundRaysAlone(benchmark::State& state)
{
    RollingDesign design;
    RoadStripe stripe;
    WavyStripe(stripe, float(state.range(0)));
    stripe.Rebuild();
    const int count = PaintVertexCount(stripe);
    int hits = 0;
    for (auto _ : state) {
        float sum = 0.0f;
        hits = 0;
        for (int i = 0; i < count; ++i) {
            const float x = 5000.0f * float(i) / float(std::max(1, count));
            PickQuery query;
            PickQuery::Init(query, {x, 7200.0f, 0.0f}, {x, -7200.0f, 0.0f}, 0x10002, nullptr, nullptr, nullptr, 2);
            design.scene->PickRay(query);
            if (query.Hit) {
                sum += query.HitPoint.y;
                ++hits;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rays"] = count;
    state.counters["hits"] = hits;
}

} // namespace

BENCHMARK(SidewalkBuildMesh)->Args({20000, 120})->Args({40000, 120})->Args({20000, 24})->Args({20000, 144})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrapeRaysAlone)->Args({20000, 120})->Args({40000, 120})->Unit(benchmark::kMillisecond);
BENCHMARK(RoadRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(RoadChildrenMeshersAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(StripeRebuild)->Arg(4)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(StripeOverGround)->Arg(4)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(StripeGroundRaysAlone)->Arg(4)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(RoadWithRampsRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(RoadWithRampsChildrenMeshersAlone)->Unit(benchmark::kMillisecond);
