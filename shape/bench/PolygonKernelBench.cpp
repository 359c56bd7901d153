/*
 * Measures the polygon offset and the plan boolean against their Clipper counterparts, with the
 * same argument values on both sides of a pair. WavyRing supplies the outlines; shapes and Clipper
 * paths are built from it before timing starts, so conversion cost stays out of the figures.
 * Results go through DoNotOptimize so that the compiler keeps the work.
 */
#include "shape/BooleanShapes2D.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/kernels/PolyOffset.h"
#include "shape/tests/ClipperReference.h"

#include <benchmark/benchmark.h>
#include <cmath>

// Each kernel beside Clipper on the same 10,000-point outlines.

namespace {

constexpr int kOutlinePoints = 10000;

// A wavy ring of radius 1000: waves of 20 inches, `waves` of them around.
std::vector<Vec3> WavyRing(int waves, float dx)
{
    std::vector<Vec3> out;
    out.reserve(kOutlinePoints);
    for (int i = 0; i < kOutlinePoints; ++i) {
        const float a = 6.2831853f * float(i) / float(kOutlinePoints);
        // The radius swings between 980 and 1020; a whole number of waves lets the last point meet
        // the first without a jump.
        const float r = 1000.0f + 20.0f * std::sin(a * float(waves));
        out.push_back({dx + r * std::cos(a), 0.0f, r * std::sin(a)});
    }
    return out;
}

void BM_PolyOffset10k(benchmark::State& state)
{
    const std::vector<Vec3> ring = WavyRing(50, 0.0f);
    const float distance = float(state.range(0));
    std::vector<Vec3> out;
    for (auto _ : state) {
        // Building the PolyOffset anew in each iteration includes its set-up in the time, as the
        // Clipper run below does with its ClipperOffset. The out vector is reused in both.
        PolyOffset offset(32.0);
        offset.Compute(ring, distance, true);
        offset.GetResult(out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PolyOffset10k)->Arg(-5)->Arg(5)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_ClipperOffset10k(benchmark::State& state)
{
    const ClipperLib::Path ring = ToClipperPath(WavyRing(50, 0.0f));
    // Clipper works on integer coordinates, so the distance has to be given in scaled units too.
    const double distance = double(state.range(0)) * kClipperScale;
    ClipperLib::Paths out;
    for (auto _ : state) {
        ClipperLib::ClipperOffset offset;
        offset.AddPath(ring, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
        offset.Execute(out, distance);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ClipperOffset10k)->Arg(-5)->Arg(5)->Arg(30)->Unit(benchmark::kMillisecond);

void MakeShape(Shape& shape, const std::vector<Vec3>& points)
{
    Curve* c = new Curve;
    c->SetLinePoints(points, true);
    shape.curves.push_back(c);
}

// Two rings with 50 and 53 waves: their outlines cross about 200 times.
void BM_BooleanShapes2D10k(benchmark::State& state)
{
    Shape a, b;
    MakeShape(a, WavyRing(50, 0.0f));
    MakeShape(b, WavyRing(53, 3.0f));
    for (auto _ : state) {
        OwnedPtrList<CurveGroup> groups;
        const bool ok = BooleanShapes2D(groups, a, b, int(state.range(0)), true);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_BooleanShapes2D10k)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ClipperBoolean10k(benchmark::State& state)
{
    const ClipperLib::Paths a = {ToClipperPath(WavyRing(50, 0.0f))};
    const ClipperLib::Paths b = {ToClipperPath(WavyRing(53, 3.0f))};
    for (auto _ : state) {
        const ClipperLib::Paths out = ClipperBoolean(int(state.range(0)), a, b);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ClipperBoolean10k)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
