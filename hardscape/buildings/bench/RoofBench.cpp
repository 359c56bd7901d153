// The wavefront roof of a round footprint beside the straight skeleton of the same outline: how
// much the full build (levels, faces, meshes) costs over the bare skeleton as points grow.
#include "hardscape/buildings/RoofBuilder.h"
#include "render/Mesh.h"
#include "shape/kernels/CStraightSkeleton.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Clockwise in (x, z) as both builders take it, radius 240.
std::vector<Vec2> Circle(int n)
{
    std::vector<Vec2> points;
    for (int k = 0; k < n; ++k) {
        const double a = -2 * kPi * k / n;
        points.push_back({float(240 * std::cos(a)), float(240 * std::sin(a))});
    }
    return points;
}

void BM_RoofBuilderCircle(benchmark::State& state)
{
    const std::vector<Vec2> points = Circle(int(state.range(0)));
    const std::vector<float> pitches(points.size(), float(35 * kPi / 180));
    const std::vector<uint8_t> eaves(points.size(), 1);
    for (auto _ : state) {
        Mesh roof, ridge, underside, gutter, outside, inside;
        RoofBuilder builder;
        const bool built = builder.Build(points, pitches, pitches, 2400, &roof, &ridge, &underside,
                                         &gutter, &outside, &inside, 0, eaves, 12, 4, false, 96);
        if (!built)
            state.SkipWithError("roof failed");
        benchmark::DoNotOptimize(roof.indices.data());
    }
}

void BM_StraightSkeletonCircle(benchmark::State& state)
{
    const std::vector<Vec2> points = Circle(int(state.range(0)));
    for (auto _ : state) {
        std::vector<std::vector<SkeletonPoint>> contours(1);
        for (const Vec2& p : points)
            contours[0].push_back({p.x, 0, p.y, 35 * kPi / 180});
        CStraightSkeleton skeleton;
        const SkeletonLineList& lines = skeleton.MakeSkeleton(contours);
        benchmark::DoNotOptimize(&lines);
    }
}

} // namespace

BENCHMARK(BM_RoofBuilderCircle)->Arg(32)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StraightSkeletonCircle)->Arg(32)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);
