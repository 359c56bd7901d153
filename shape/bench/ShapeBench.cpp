/*
 * Times three stages of shape work on the same 50 curves: sampling them to vertices, rebuilding
 * the whole shape, and clipping sampled rings to a square window. MakeShape builds the input
 * before timing starts. The sampling and clipping runs also report a vertex count, reset in each
 * iteration so that it describes one pass and not the sum.
 */
#include "core/Plane.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/kernels/ConvexClip.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// 50 closed spline curves of 1,000 points each: wavy rings of growing radius.
void MakeShape(Shape& shape)
{
    for (int c = 0; c < 50; ++c) {
        Curve* curve = new Curve;
        // Radii run from 200 to 2160. Neighbours are 40 apart and waver by 5, so the rings do not
        // touch.
        const float radius = 200.0f + 40.0f * float(c);
        for (int i = 0; i < 1000; ++i) {
            const float a = 6.2831853f * float(i) / 1000.0f;
            const float r = radius + 5.0f * std::sin(a * 37.0f);
            CurvePoint p;
            // Both handles start on the point itself; ComputeAutoHandles runs later, once all
            // points and the closed flag are set.
            p.position = p.inHandle = p.outHandle = {r * std::cos(a), 0.0f, r * std::sin(a)};
            p.type = (i % 4 == 0) ? CurvePoint::Line : CurvePoint::Spline;
            p.id = 1000 + i;
            curve->points.push_back(p);
        }
        curve->closed = true;
        curve->ComputeAutoHandles();
        shape.curves.push_back(curve);
    }
}

void BM_SampleShape(benchmark::State& state)
{
    Shape shape;
    MakeShape(shape);
    std::vector<Vec3> out;
    std::vector<PolyVertexInfo> records;
    size_t vertices = 0;
    for (auto _ : state) {
        vertices = 0;
        for (const Curve* c : shape.curves) {
            records.clear();
            c->Sample(out, true, &records);
            vertices += out.size();
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["vertices"] = double(vertices);
}
BENCHMARK(BM_SampleShape)->Unit(benchmark::kMillisecond);

void BM_RebuildShape(benchmark::State& state)
{
    Shape shape;
    MakeShape(shape);
    for (auto _ : state) {
        shape.Rebuild(0, 0);
        benchmark::DoNotOptimize(shape.poly.points.data());
    }
}
BENCHMARK(BM_RebuildShape)->Unit(benchmark::kMillisecond);

void BM_ClipSampledShape(benchmark::State& state)
{
    Shape shape;
    MakeShape(shape);
    std::vector<std::vector<Vec3>> sampled(shape.curves.size());
    for (size_t c = 0; c < shape.curves.size(); ++c) {
        shape.curves[c]->Sample(sampled[c], true, nullptr);
        sampled[c].push_back(sampled[c].front());  // clip as a closed chain
    }
    // Four planes cutting a 1,200-inch square window out of the rings.
    const Plane planes[4] = {{{1, 0, 0}, 600}, {{-1, 0, 0}, 600}, {{0, 0, 1}, 600},
                             {{0, 0, -1}, 600}};
    std::vector<Vec3> work;
    size_t kept = 0;
    for (auto _ : state) {
        kept = 0;
        // A point is kept when normal · p + 600 >= 0 for all four planes, so |x| and |z| stay
        // within 600: rings of base radius up to 560 pass whole, larger ones are cut.
        for (const std::vector<Vec3>& ring : sampled) {
            // The clip changes its argument in place, so a fresh copy is needed here; the copying
            // is timed too.
            work = ring;
            if (ClipPolygonToPlanes(work, planes, 4))
                kept += work.size();
        }
        benchmark::DoNotOptimize(work.data());
    }
    state.counters["kept"] = double(kept);
}
BENCHMARK(BM_ClipSampledShape)->Unit(benchmark::kMillisecond);

} // namespace
