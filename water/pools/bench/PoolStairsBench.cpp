// Twelve pool steps from a 40-point spline outline, in a pool and on the ground, beside the
// twelve outline offsets and step trees alone that the flight stands on.
#include "app/App.h"
#include "core/PolylineEdit.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Model.h"
#include "shape/Curve.h"
#include "shape/kernels/MeshBoolean.h"
#include "shape/kernels/OutlineBsp.h"
#include "shape/kernels/PolyOffset.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolSeatBuilder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// BM_PoolStairsBuild turns a spline oval into a polyline with Shape::Rebuild and times
// BuildPoolStairs on it, into a Model emptied before each pass. For the case in a pool,
// StairsBenchHost gives out the design's scene through OpenDesign, and AddPool writes the pool's
// derived values by hand because no scene update is run. The second benchmark takes the same oval
// without a scene and repeats just the offsets and the tree builds.
struct StairsBenchHost : FakeDesignHost
{
    Scene* OpenDesign() override { return open; }
    Scene* open = nullptr;
};

// A bulge of stairs into the pool: 40 spline points round an oval 120 by 60.
std::vector<Vec3> StairsBenchOutline()
{
    std::vector<Vec3> out;
    for (int i = 0; i < 40; ++i) {
        // Points lie 9 degrees apart: i = 0 gives (300, 120) and i = 10 gives (240, 150) in plan.
        // The loop stops at 39, so the first point isn't repeated; the shape is closed by its flag
        // instead.
        const float a = 6.2831853f * float(i) / 40.0f;
        out.push_back({240 + 60 * std::cos(a), 0, 120 + 30 * std::sin(a)});
    }
    return out;
}

struct StairsBenchDesign
{
    StairsBenchDesign()
    {
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        // OpenDesign answers null until this is set.
        host.open = scene;
    }
    // A pool of 480 by 960 with its top at 0 and its floor at -120, as the pool pass leaves it.
    void AddPool()
    {
        pool = static_cast<Pool*>(App::CreateControl(Pool::kClassId));
        const std::vector<Vec3> outline = {{0, 0, 0}, {480, 0, 0}, {480, 0, 960}, {0, 0, 960}};
        Shape drawn;
        drawn.SetFromPoints(kIdentityMatrix, outline, {0, 0, 0, 0}, true);
        pool->AssignShape(drawn, 0, nullptr);
        scene->AddObject(pool);
        // These must agree with the outline above: 2 x (480 + 960) = 2880 for the perimeter, and
        // the interior tree is built from the same four points down to the same -120.
        pool->topElevation = 0;
        pool->floorLessOne = -120;
        pool->perimeter = 2880;
        pool->interiorSolid = std::make_unique<OutlineBsp>();
        pool->interiorSolid->BuildFrom3D(outline, -120, 0.5f, false, 0.05f);
    }
    StairsBenchHost host;
    Scene* scene = nullptr;
    Pool* pool = nullptr;
};

void BM_PoolStairsBuild(benchmark::State& state)
{
    StairsBenchDesign design;
    // Declared after the design, so it is released before the host inside the design is destroyed.
    ScopedHost<DesignHost> guard{design.host};
    if (state.range(0) == 1)
        design.AddPool();
    Shape shape;
    const std::vector<Vec3> points = StairsBenchOutline();
    shape.SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), CurvePoint::Spline), true);
    shape.Rebuild(0, 0.0f);
    Model model;
    for (auto _ : state) {
        // Without this, parts of earlier passes would still be in the model when the next flight
        // is built.
        model.ResetParts();
        PoolSeatMaterials record;
        Pool* host = nullptr;
        std::vector<std::vector<Vec3>> lines, edges;
        bool linesClosed = false, edgesClosed = false;
        std::unique_ptr<MeshBoolean> solid;
        benchmark::DoNotOptimize(BuildPoolStairs(record, shape, model, true, 6, true, true, 6, 6, 4, 12, 6, host,
                                                 lines, linesClosed, edges, edgesClosed, solid, true));
    }
}
BENCHMARK(BM_PoolStairsBuild)->ArgName("inPool")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PoolStairsOffsetsAndTreesAlone(benchmark::State& state)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    Shape shape;
    const std::vector<Vec3> points = StairsBenchOutline();
    shape.SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), CurvePoint::Spline), true);
    shape.Rebuild(0, 0.0f);
    // A reference into the shape's own polyline, so the shape must not be rebuilt while the loop
    // runs.
    const std::vector<Vec3>& outline = shape.poly.points;
    for (auto _ : state) {
        for (int i = 0; i < kPoolStairsMaxSteps; ++i) {
            std::vector<Vec3> step = outline;
            // Step 0 is the outline itself. Later steps are offset from that outline and not from
            // the step before, by 4 x i: 4 for step 1, 44 for step 11. Offsetting errors therefore
            // don't add up from step to step.
            if (i > 0) {
                PolyOffset grow(32.0);
                grow.Compute(outline, 4.0f * float(i), true);
                grow.GetResult(step);
            }
            OutlineBsp tree;
            std::vector<Vec2> plan = ToPlanPoints(step);
            tree.Build(plan, -120, 1, true, 0.05f);
            benchmark::DoNotOptimize(tree.Empty());
        }
    }
}
BENCHMARK(BM_PoolStairsOffsetsAndTreesAlone)->Unit(benchmark::kMillisecond);

} // namespace
