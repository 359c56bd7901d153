// Houses: a full rebuild of the 240 x 120 hip house, an L-shaped house with gables and round
// houses of 32, 128 and 512 points, each beside the straight skeleton of the same footprint (the
// floor of what an old-style roof costs). The 4-wall house should rebuild within 8 ms.
#include "core/MathConst.h"
#include "hardscape/buildings/Building.h"
#include "shape/Curve.h"
#include "shape/kernels/CStraightSkeleton.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

const std::vector<Vec3> kHipHouse{{0, 0, 0}, {240, 0, 0}, {240, 0, 120}, {0, 0, 120}};
const std::vector<Vec3> kLHouse{{0, 0, 0}, {480, 0, 0}, {480, 0, 240}, {240, 0, 240}, {240, 0, 480}, {0, 0, 480}};

std::vector<Vec3> Circle(int count)
{
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        const float t = float(i) / float(count) * 2.0f * kPi;
        points.push_back({600.0f * std::cos(t), 0.0f, 600.0f * std::sin(t)});
    }
    return points;
}

// The gable walls of the L: its two short ends.
void MarkGables(Building& b)
{
    for (CurvePoint& p : b.GetShape()->curves[0]->points)
        if ((p.position.x == 480.0f && p.position.z == 0.0f) || (p.position.x == 240.0f && p.position.z == 480.0f))
            p.data[0] = 1;
}

void RebuildHouse(benchmark::State& state, const std::vector<Vec3>& points, bool gables)
{
    Building b;
    b.InitFromPoints(points);
    if (gables)
        MarkGables(b);
    for (auto _ : state) {
        b.MarkChanged(1);
        b.Rebuild();
        b.ClearChangeMask();
        benchmark::DoNotOptimize(b.Bounds);
    }
}

void Skeleton(benchmark::State& state, const std::vector<Vec3>& points)
{
    // The skeleton's contours run clockwise in plan.
    std::vector<SkeletonPoint> contour;
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        contour.push_back({double(it->x), 0.0, double(it->z), 40.0 * 0.017453292});
    for (auto _ : state) {
        std::vector<std::vector<SkeletonPoint>> contours{contour};
        CStraightSkeleton skeleton;
        skeleton.MakeSkeleton(contours);
        benchmark::DoNotOptimize(skeleton.GetFaces(contours[0]).size());
    }
}

void BuildingRebuildHipHouse(benchmark::State& state) { RebuildHouse(state, kHipHouse, false); }
void BuildingRebuildLHouse(benchmark::State& state) { RebuildHouse(state, kLHouse, true); }
void BuildingRebuildCircle(benchmark::State& state) { RebuildHouse(state, Circle(int(state.range(0))), false); }
void SkeletonHipHouse(benchmark::State& state) { Skeleton(state, kHipHouse); }
void SkeletonLHouse(benchmark::State& state) { Skeleton(state, kLHouse); }
void SkeletonCircle(benchmark::State& state) { Skeleton(state, Circle(int(state.range(0)))); }

} // namespace

BENCHMARK(BuildingRebuildHipHouse)->Unit(benchmark::kMillisecond);
BENCHMARK(SkeletonHipHouse)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildingRebuildLHouse)->Unit(benchmark::kMillisecond);
BENCHMARK(SkeletonLHouse)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildingRebuildCircle)->Arg(32)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(SkeletonCircle)->Arg(32)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);
