#include "core/PolylineEdit.h"
#include "core/PolylineOffset.h"
#include "core/Tessellator.h"

#include <GL/glu.h>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <vector>

namespace {
// A wavy closed outline of `count` points around a circle of radius 5000.
std::vector<Vec3> WavyOutline(int count, float radius, float cx, float cz, bool reversed)
{
    std::vector<Vec3> p(count);
    for (int i = 0; i < count; ++i) {
        const float a = 6.2831853f * i / count;
        const float r = radius * (1.0f + 0.05f * std::sin(a * 37));
        const int k = reversed ? count - 1 - i : i;
        p[k] = {cx + r * std::sin(a), 0, cz + r * std::cos(a)};
    }
    return p;
}

std::vector<Vec3> WavyPolyline(int count)
{
    std::vector<Vec3> p(count);
    for (int i = 0; i < count; ++i)
        p[i] = {i * 2.0f, 0, 30.0f * std::sin(i * 0.05f)};
    return p;
}

// A lawn of 10,000 points with 50 beds cut out of it.
std::vector<std::vector<Vec3>> OutlineWithHoles()
{
    std::vector<std::vector<Vec3>> contours;
    contours.push_back(WavyOutline(10000, 5000, 0, 0, false));
    for (int h = 0; h < 50; ++h) {
        const float x = -3000 + 850.0f * (h % 8), z = -2600 + 850.0f * (h / 8);
        contours.push_back(WavyOutline(24, 200, x, z, true));
    }
    return contours;
}

// What the raw library needs to hand back triangles: their vertex numbers, and a new vertex
// where edges cross.
struct RawGluOutput
{
    std::vector<int32_t> indices;
    std::vector<GLdouble> created;
    intptr_t firstCreated = 0;
};

void GLAPIENTRY RawBegin(GLenum, void*) {}
void GLAPIENTRY RawEdgeFlag(GLboolean, void*) {}
void GLAPIENTRY RawVertex(void* data, void* out)
{
    static_cast<RawGluOutput*>(out)->indices.push_back(static_cast<int32_t>(reinterpret_cast<intptr_t>(data)));
}
void GLAPIENTRY RawCombine(GLdouble coords[3], void*[4], GLfloat[4], void** data, void* out)
{
    auto* o = static_cast<RawGluOutput*>(out);
    *data = reinterpret_cast<void*>(o->firstCreated + static_cast<intptr_t>(o->created.size() / 3));
    o->created.insert(o->created.end(), coords, coords + 3);
}
} // namespace

// The floor of the tessellator: the same contours handed straight to libGLU under the same
// winding rule, their points already in the doubles it reads. The tessellator should stay within
// 1.05 times this.
static void BM_RawGluOutlineWithHoles(benchmark::State& state)
{
    const std::vector<std::vector<Vec3>> contours = OutlineWithHoles();
    std::vector<GLdouble> coords;
    for (const auto& contour : contours)
        for (const Vec3& p : contour)
            coords.insert(coords.end(), {p.x, p.y, p.z});
    RawGluOutput out;
    out.firstCreated = static_cast<intptr_t>(coords.size() / 3);
    using Callback = void(GLAPIENTRY*)();
    for (auto _ : state) {
        out.indices.clear();
        out.created.clear();
        GLUtesselator* tess = gluNewTess();
        gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&RawBegin));
        gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&RawVertex));
        gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&RawCombine));
        gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&RawEdgeFlag));
        gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        gluTessBeginPolygon(tess, &out);
        GLdouble* point = coords.data();
        intptr_t number = 0;
        for (const auto& contour : contours) {
            gluTessBeginContour(tess);
            for (size_t i = 0; i < contour.size(); ++i, ++number, point += 3)
                gluTessVertex(tess, point, reinterpret_cast<void*>(number));
            gluTessEndContour(tess);
        }
        gluTessEndPolygon(tess);
        gluDeleteTess(tess);
        benchmark::DoNotOptimize(out.indices.data());
    }
    state.counters["triangles"] = static_cast<double>(out.indices.size() / 3);
}
BENCHMARK(BM_RawGluOutlineWithHoles)->Unit(benchmark::kMillisecond);

static void BM_TessellateOutlineWithHoles(benchmark::State& state)
{
    const std::vector<std::vector<Vec3>> contours = OutlineWithHoles();
    Tessellator tess;
    for (auto _ : state) {
        const bool ok = tess.Triangulate(contours.data(), static_cast<int>(contours.size()));
        benchmark::DoNotOptimize(ok);
    }
    state.counters["triangles"] = static_cast<double>(tess.indices.size() / 3);
}
BENCHMARK(BM_TessellateOutlineWithHoles)->Unit(benchmark::kMillisecond);

// The floor of the mitre loop: the same points walked once, each segment's unit plan normal
// and length written out, as any per-point pass over an outline must. The mitre loop below
// should stay within 1.5 times this.
static void BM_PlainPolylineLoop(benchmark::State& state)
{
    const std::vector<Vec3> line = WavyPolyline(10000);
    std::vector<Vec3> normals;
    std::vector<float> lengths;
    for (auto _ : state) {
        const size_t n = line.size();
        normals.resize(n);
        lengths.resize(n);
        for (size_t i = 0; i + 1 < n; ++i) {
            float dx = line[i + 1].x - line[i].x, dz = line[i + 1].z - line[i].z;
            const float length = std::sqrt(dx * dx + dz * dz);
            if (length > 1e-5f) {
                dx /= length;
                dz /= length;
            }
            normals[i] = {-dz, 0.0f, dx};
            lengths[i] = length;
        }
        normals[n - 1] = normals[n - 2];
        lengths[n - 1] = 0.0f;
        benchmark::DoNotOptimize(normals.data());
        benchmark::DoNotOptimize(lengths.data());
    }
}
BENCHMARK(BM_PlainPolylineLoop)->Unit(benchmark::kMicrosecond);

static void BM_OffsetPolyline(benchmark::State& state)
{
    const std::vector<Vec3> line = WavyPolyline(10000);
    std::vector<Vec3> directions;
    std::vector<float> factors, lengths;
    for (auto _ : state) {
        ComputeMiterVectors(line, nullptr, false, directions, &factors, &lengths);
        benchmark::DoNotOptimize(directions.data());
    }
}
BENCHMARK(BM_OffsetPolyline)->Unit(benchmark::kMicrosecond);

static void BM_StrokePolyline(benchmark::State& state)
{
    const std::vector<Vec3> line = WavyPolyline(10000);
    const std::vector<uint8_t> joins(line.size(), static_cast<uint8_t>(state.range(0)));
    std::vector<std::vector<Vec3>> contours;
    std::vector<Vec3> a, b;
    for (auto _ : state) {
        StrokePolyline(line, 6.0f, joins, false, contours, a, b);
        benchmark::DoNotOptimize(contours.data());
    }
    state.counters["contours"] = static_cast<double>(contours.size());
}
BENCHMARK(BM_StrokePolyline)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The self-crossing test of a wavy ring of 10^4, 10^5 and 10^6 points beside a sort of the same
// points by x: both should grow as n log n, the crossing test a small factor above the sort.
namespace {
std::vector<Vec2> CrossingBenchRing(int count)
{
    std::vector<Vec2> p(count);
    // Points 1.3 apart whatever the count, so that none merge as too close.
    const float radius = 1.3f * float(count) / 6.2831853f;
    for (int i = 0; i < count; ++i) {
        const float a = 6.2831853f * float(i) / float(count);
        const float r = radius * (1.0f + 0.02f * std::sin(a * 29));
        p[i] = {r * std::sin(a), r * std::cos(a)};
    }
    return p;
}
} // namespace

static void BM_PolylineSelfIntersects(benchmark::State& state)
{
    const std::vector<Vec2> ring = CrossingBenchRing(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(PolylineSelfIntersects(ring, true));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PolylineSelfIntersects)->RangeMultiplier(10)->Range(10000, 1000000)->Iterations(1)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

static void BM_SortRingPoints(benchmark::State& state)
{
    const std::vector<Vec2> ring = CrossingBenchRing(int(state.range(0)));
    for (auto _ : state) {
        std::vector<Vec2> sorted = ring;
        std::sort(sorted.begin(), sorted.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SortRingPoints)->RangeMultiplier(10)->Range(10000, 1000000)->Iterations(1)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
