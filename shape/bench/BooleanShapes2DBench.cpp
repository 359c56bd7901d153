/*
 * Times BooleanShapes2D and ClipperBoolean on the same pair of circles, so the two can be compared
 * argument by argument. CircleRing supplies the points for both; shapes and Clipper paths are
 * prepared before the timing loop, which leaves the boolean and the release of its result as the
 * timed work.
 */
#include "shape/BooleanShapes2D.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/tests/ClipperReference.h"

#include <benchmark/benchmark.h>
#include <cmath>

// The plan boolean beside Clipper on two overlapping rings of 10,000 points: radius 100 (points
// 0.063 apart) and radius 1000, centres 0.6 radii apart. Arguments: operation, radius.

namespace {

std::vector<Vec3> CircleRing(double cx, double radius)
{
    constexpr int kCount = 10000;
    std::vector<Vec3> out;
    out.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        const double a = 6.283185307179586 * i / kCount;
        out.push_back({float(cx + radius * std::cos(a)), 0.0f, float(radius * std::sin(a))});
    }
    return out;
}

void BM_BooleanShapes2DRings(benchmark::State& state)
{
    // range(1) is the radius and range(0) the operation, in the order ArgsProduct lists them; the
    // product gives six runs.
    const double radius = double(state.range(1));
    Shape a, b;
    a.curves.push_back(new Curve);
    a.curves[0]->SetLinePoints(CircleRing(0.0, radius), true);
    b.curves.push_back(new Curve);
    // Scaling the offset with the radius keeps the overlap in proportion: radius 100 puts the
    // second centre at x = 60, radius 1000 at x = 600.
    b.curves[0]->SetLinePoints(CircleRing(0.6 * radius, radius), true);
    for (auto _ : state) {
        OwnedPtrList<CurveGroup> groups;
        const bool ok = BooleanShapes2D(groups, a, b, int(state.range(0)), true);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_BooleanShapes2DRings)->ArgsProduct({{0, 1, 2}, {100, 1000}})->Unit(benchmark::kMillisecond);

void BM_ClipperRings(benchmark::State& state)
{
    const double radius = double(state.range(1));
    const ClipperLib::Paths a = {ToClipperPath(CircleRing(0.0, radius))};
    const ClipperLib::Paths b = {ToClipperPath(CircleRing(0.6 * radius, radius))};
    for (auto _ : state) {
        const ClipperLib::Paths out = ClipperBoolean(int(state.range(0)), a, b);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ClipperRings)->ArgsProduct({{0, 1, 2}, {100, 1000}})->Unit(benchmark::kMillisecond);

} // namespace
