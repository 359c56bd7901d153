// A 3D dimension of 1,000 vertices rebuilt (one ground ray per vertex, then its line sampled)
// beside 1,000 bare ground rays over the same points; a lot boundary of 1,000 points rebuilt
// (draped 1 inch over the ground, its area and its line) beside its outline's sampling alone.
// The rays go through the open design's pick, as in the program.
#include "core/Mat4.h"
#include "document/GroundProbes.h"
#include "document/fuzz/FuzzHome.h"
#include "plan/dimensions/Dimension.h"
#include "plan/dimensions/LotBoundary.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// The design's own ground rays in place of the fuzz home's flat answer.
struct RayDesign : FuzzDesignHost
{
    float GroundHeight(float x, float z) override { return GetGroundHeightAt(Vec3{x, 0, z}); }
};

// 1,000 points on a wavy line across the lot, or round it when closed.
std::vector<Vec3> Points(bool closed)
{
    std::vector<Vec3> points;
    for (int i = 0; i < 1000; ++i) {
        const float t = float(i) / 1000.0f;
        if (closed)
            points.push_back({1500 + 1200 * std::cos(6.2831853f * t), 0, 1500 + 1200 * std::sin(6.2831853f * t)});
        else
            points.push_back({100 + 2800 * t, 0, 1500 + 300 * std::sin(40 * t)});
    }
    return points;
}

void Setup()
{
    FuzzScene();
    static RayDesign design;
    HostSlot<DesignHost>::Exchange(&design);
}

void BM_DimensionRebuild(benchmark::State& state)
{
    Setup();
    Dimension dimension;
    dimension.Setup(Points(false));
    for (auto _ : state) {
        dimension.Rebuild();
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = double(dimension.groundPoints.size());
}

void BM_BareGroundRays(benchmark::State& state)
{
    Setup();
    const std::vector<Vec3> points = Points(false);
    for (auto _ : state) {
        float sum = 0;
        for (const Vec3& p : points)
            sum += GetGroundHeightAt(p);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_LotBoundaryRebuild(benchmark::State& state)
{
    Setup();
    LotBoundary boundary;
    const std::vector<Vec3> points = Points(true);
    boundary.InitFromDrawing(points, std::vector<int>(points.size(), 0), true);
    for (auto _ : state) {
        boundary.Rebuild();
        benchmark::ClobberMemory();
    }
    state.counters["samples"] = double(boundary.shape.poly.points.size());
}

void BM_ShapeRebuildDraped(benchmark::State& state)
{
    Setup();
    LotBoundary boundary;
    const std::vector<Vec3> points = Points(true);
    boundary.InitFromDrawing(points, std::vector<int>(points.size(), 0), true);
    for (auto _ : state) {
        boundary.shape.Rebuild(1, 1.0f, kNone, false, kNone, 0);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_DimensionRebuild)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareGroundRays)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LotBoundaryRebuild)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ShapeRebuildDraped)->Unit(benchmark::kMillisecond)->Iterations(20);
