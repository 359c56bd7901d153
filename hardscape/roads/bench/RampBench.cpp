// A road of four sidewalk runs carrying ten curb ramps, rebuilt (its ramps copied onto the
// sidewalks under them and cut there), beside the meshers of its children alone. A dashed road
// stripe 5,000 inches long at widths 4 and 24, painted where no design gives ground (every
// vertex at height 1).
#include "core/Mat4.h"
#include "core/PolylineOffset.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "hardscape/roads/CurbRamp.h"
#include "hardscape/roads/CurbRampMgr.h"
#include "hardscape/roads/Road.h"
#include "hardscape/roads/RoadStripe.h"
#include "hardscape/roads/Sidewalk.h"
#include "objects/ObjectTable.h"
#include "objects/tests/FakeDesignHost.h"
#include "shape/Curve.h"
#include "render/Model.h"
#include "render/Part.h"
#include "shape/Shape.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The static's initialiser runs once per process, so each benchmark can call this at its start and
// only the first call loads anything.
void UseRampBenchData()
{
    static const bool done = [] {
        // The folder has to be set before the file manager is created and the sections are loaded.
        // Without the variable both steps are skipped and the load still runs.
        if (const char* source = std::getenv("SODWICK_SOURCE_DIR")) {
            SetProgramFolder(FromNativePath(source));
            SuperFileMgr::Create();
        }
        LoadSidewalkSections();
        return true;
    }();
    (void)done;
}

// The road and its ramps hold slots of the object table, as design objects do, so that the
// ramps and the road find each other by handle. They live for the program run.
Road* RampedRoad()
{
    auto* road = new Road(ObjectTable::AllocHandle());
    ObjectTable::AdoptControl(road);
    std::vector<Vec3> centre;
    // Fifty points 200 apart run from x = 0 to 9,800, swinging up to 400 either side in z.
    for (int i = 0; i < 50; ++i)
        centre.push_back({float(i) * 200.0f, 0.0f, 400.0f * std::sin(float(i) / 6.0f)});
    std::vector<Vec3> outline;
    std::vector<int32_t> types;
    BuildCenterLineOutline(centre, std::vector<int32_t>(centre.size(), 0), outline, types,
                           std::vector<float>(centre.size(), 336.0f));
    road->CreateFromPoints(outline, std::vector<int>(types.begin(), types.end()));
    // Clearing data[0] on one point a quarter of the way round the outline and another at three
    // quarters turns off an edge in each long side, which splits the sidewalks into four runs. It
    // comes before Rebuild so that the sidewalks are built from the changed points.
    auto& points = road->GetShape()->curves[0]->points;
    points[points.size() / 4].data[0] = 0.0f;
    points[3 * points.size() / 4].data[0] = 0.0f;
    road->Rebuild();
    const std::vector<Vec3>& samples = road->GetShape()->poly.points;
    for (int k = 0; k < 10; ++k) {
        auto* ramp = new CurbRamp(ObjectTable::AllocHandle());
        ObjectTable::AdoptControl(ramp);
        ramp->Width = 60.0f;
        HostPosition where;
        // The ramps sit at odd 24ths of the sampled outline, from 3/24 to 21/24. With 240 samples,
        // k = 0 takes index 30, k = 1 takes 50 and k = 9 takes 210, so the index stays inside a
        // non-empty list.
        road->rampHost.ProjectToHost(samples[(size_t(k) * 2 + 3) * samples.size() / 24], ramp->Width, &where,
                                     nullptr, nullptr, CurbRampMgrBase::kNoDistance);
        ramp->SetHostPosition(where);
    }
    return road;
}

void RoadWithRampsRebuild(benchmark::State& state)
{
    UseRampBenchData();
    FakeDesignHost host;
    ScopedHost<DesignHost> guard(host);
    // Static because the library may call this function several times while it settles on an
    // iteration count; the road is built on the first call, outside the timed loop and with the
    // host already in place.
    static Road* road = RampedRoad();
    for (auto _ : state) {
        road->BuildSidewalks();
        benchmark::DoNotOptimize(road->Sidewalks().size());
    }
    // Counted after the timed loop, from the children the last rebuild left, so a run that cut no
    // ramps shows up in the counters.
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
    UseRampBenchData();
    FakeDesignHost host;
    ScopedHost<DesignHost> guard(host);
    static Road* road = RampedRoad();
    // Run once before timing so that the children exist and already carry their ramps; the loop
    // then measures their meshing without the cost of splitting the road and copying ramps.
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
    // The bound is inclusive: 21 points 250 apart give the full 5,000 length.
    for (int i = 0; i <= 20; ++i)
        points.push_back({float(i) * 250.0f, 0.0f, 60.0f * std::sin(float(i) / 3.0f)});
    stripe.GetShape()->SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), CurvePoint::Spline),
                                   false);
    stripe.Width = width;
}

int PaintVertexCount(const RoadStripe& stripe)
{
    Model* model = stripe.GetModel();
    // A stripe without a model or root part counts as 0 vertices.
    return model && model->Root() ? model->Root()->CountVertices() : 0;
}

void StripeRebuild(benchmark::State& state)
{
    FakeDesignHost host;
    ScopedHost<DesignHost> guard(host);
    RoadStripe stripe;
    // Shape and width are set once, so each pass repeats the same rebuild and the vertex count
    // read afterwards holds for all of them.
    WavyStripe(stripe, float(state.range(0)));
    for (auto _ : state) {
        stripe.Rebuild();
        benchmark::DoNotOptimize(stripe.bounds);
    }
    state.counters["vertices"] = PaintVertexCount(stripe);
}

} // namespace

// Each Arg is a stripe width, read back through state.range(0).
BENCHMARK(StripeRebuild)->Arg(4)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(RoadWithRampsRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(RoadWithRampsChildrenMeshersAlone)->Unit(benchmark::kMillisecond);
