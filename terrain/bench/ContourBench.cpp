/*
 * Times the triangulation, the contour surface and the point import, pairing them with floor
 * benchmarks that do only the unavoidable part of the work, so the gap between the two shows the
 * overhead. Both sides of a pair build their input with the same helper from fixed formulas or a
 * fixed seed, which keeps them comparable from run to run. The setup stays outside the timed
 * loops.
 */
#include "core/Mat4.h"
#include "core/Random.h"
#include "core/tests/TempFolder.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "terrain/Contour.h"
#include "terrain/ContourSurface.h"
#include "terrain/DelaunayTriangulation.h"
#include "terrain/ElevationPoints.h"
#include "terrain/HeightGridOps.h"
#include "terrain/Terrain.h"

#include <benchmark/benchmark.h>

#ifdef SODWICK_HAVE_QHULL
extern "C" {
#include <libqhull_r/qhull_ra.h>
}
#endif

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Grid points stand 10 apart in a square whose side is rounded up: 100000 points give a side of
// 317, with the last row only partly filled. Such a grid is full of points on common circles,
// where a Delaunay triangulation is not unique; the random set is the ordinary case.
std::vector<Vec3> MakePoints(int count, bool grid)
{
    std::vector<Vec3> points;
    points.reserve(count);
    if (grid) {
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        for (int i = 0; i < count; ++i)
            points.push_back({static_cast<float>(i % side) * 10.0f, 0.0f, static_cast<float>(i / side) * 10.0f});
    } else {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> coord(0.0f, 36000.0f);
        for (int i = 0; i < count; ++i)
            points.push_back({coord(random), coord(random), coord(random)});
    }
    return points;
}

void BM_DelaunayTriangulation(benchmark::State& state)
{
    const std::vector<Vec3> input = MakePoints(static_cast<int>(state.range(0)), state.range(1) != 0);
    Box3 box = kEmptyBox3;
    for (const Vec3& p : input)
        Box3Extend(box, p);
    size_t triangles = 0;
    for (auto _ : state) {
        // Every iteration starts from a fresh copy and an empty output, so the cost of the copy is
        // part of the measured time.
        std::vector<Vec3> points = input;
        std::vector<int> out;
        DelaunayTriangulation dt(box, points, nullptr, out, nullptr);
        triangles = out.size() / 3;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
// The product gives four runs: both point counts, each with random and with grid points.
BENCHMARK(BM_DelaunayTriangulation)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->ArgNames({"points", "grid"})
    ->Unit(benchmark::kMillisecond);

#ifdef SODWICK_HAVE_QHULL
// The floor: Debian's qhull computing the same Delaunay triangles.
void BM_QhullDelaunay(benchmark::State& state)
{
    const std::vector<Vec3> input = MakePoints(static_cast<int>(state.range(0)), state.range(1) != 0);
    std::vector<coordT> coords;
    for (const Vec3& p : input) {
        coords.push_back(p.x);
        coords.push_back(p.z);
    }
    size_t triangles = 0;
    for (auto _ : state) {
        qhT qhData;
        qhT* qh = &qhData;
        qh_zero(qh, stderr);
        // The text asks for a 2D Delaunay triangulation: Qbb scales the last coordinate, Qt splits
        // facets that aren't triangles, and Qz adds a point at infinity, which helps with points
        // on a common circle as in the grid case. It is a local array because the call takes a
        // writable string.
        char options[] = "qhull d Qbb Qt Qz";
        const int failed = qh_new_qhull(qh, 2, static_cast<int>(input.size()), coords.data(), False, options,
                                        nullptr, stderr);
        triangles = 0;
        if (!failed) {
            facetT* facet;
            // The macro expands to a loop over variables named qh and facet, so those names must
            // stay. Upper Delaunay facets belong to the far side of the lifted hull and are not
            // triangles of the result.
            FORALLfacets
                triangles += facet->upperdelaunay ? 0 : 1;
        }
        // The first call frees qhull's long memory blocks and the second its pooled short ones;
        // both are needed in each iteration to avoid piling up memory.
        qh_freeqhull(qh, !qh_ALL);
        int curlong, totlong;
        qh_memfreeshort(qh, &curlong, &totlong);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_QhullDelaunay)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->ArgNames({"points", "grid"})
    ->Unit(benchmark::kMillisecond);
#endif

// Fifty wavy lines across a 3600-inch lot at rising heights.
struct ContourLot
{
    // The temporary home is set before Settings is created, and as the first member it is also
    // destroyed last. The raw pointers in lines stay valid because owned holds the contours on the
    // heap, even when its vector grows.
    ContourLot()
    {
        home.UseAsHome();
        settings = std::make_unique<Settings>();
        terrain.SetLotSize(3600, 3600);
        for (int i = 0; i < 50; ++i) {
            auto line = std::make_unique<Contour>();
            std::vector<Vec3> points;
            for (int k = 0; k <= 12; ++k)
                points.push_back({60.0f + 70.0f * i + 30.0f * std::sin(k * 0.9f + i), 0.0f, -100.0f + 316.0f * k});
            line->outline.SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), CurvePoint::Spline),
                                        false);
            line->Elevation = 6.0f * i;
            line->Rebuild();
            lines.push_back(line.get());
            owned.push_back(std::move(line));
        }
        surface = terrain.GetContourSurface();
    }
    TempFolder home;
    std::unique_ptr<Settings> settings;
    Terrain terrain;
    std::vector<std::unique_ptr<Contour>> owned;
    std::vector<const Contour*> lines;
    ContourSurface* surface = nullptr;
};

void BM_ContourSurfaceRecompute(benchmark::State& state)
{
    ContourLot lot;
    for (auto _ : state)
        lot.surface->Recompute(lot.terrain, lot.lines);
}
BENCHMARK(BM_ContourSurfaceRecompute)->Unit(benchmark::kMillisecond);

// The floor: rasterising the triangles the surface is made of, alone.
void BM_ContourSurfaceRasterizeOnly(benchmark::State& state)
{
    // Samples and triangles are collected once before the loop, and the same grid is written again
    // in every iteration, so neither collection nor allocation is timed.
    ContourLot lot;
    std::vector<Vec3> points;
    std::vector<int> triangles;
    CollectContourSamples(lot.lines, lot.terrain.GetBounds3D(), lot.surface->rect, points, triangles);
    std::vector<float> grid(lot.surface->heights.size());
    for (auto _ : state)
        RasterizeTriangleMesh(grid.data(), lot.surface->rect.Width(), lot.surface->rect.Height(), points, triangles);
    state.counters["triangles"] = static_cast<double>(triangles.size() / 3);
}
BENCHMARK(BM_ContourSurfaceRasterizeOnly)->Unit(benchmark::kMillisecond);

// The modulo terms make y and z repeat with different periods while x keeps rising. Row 1000 reads
// 1370.000,2029.900,16.75.
std::string MakeCsv()
{
    std::string text = "X,Y,Z\n";
    char line[96];
    for (int i = 0; i < 100000; ++i) {
        std::snprintf(line, sizeof line, "%.3f,%.3f,%.2f\n", 1000.0 + i * 0.37, 2000.0 + (i % 977) * 1.3,
                      (i % 311) * 0.25);
        text += line;
    }
    return text;
}

void BM_ImportPointsFromText100k(benchmark::State& state)
{
    const std::string text = MakeCsv();
    for (auto _ : state) {
        // Outputs and column numbers are reset in each iteration, so no import starts from what
        // the previous one found.
        std::vector<PointD> points;
        std::vector<std::wstring> header;
        int x = -1, y = -1, z = -1;
        ReadPointsTextData("bench.csv", text, points, header, x, y, z, nullptr);
        benchmark::DoNotOptimize(points.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ImportPointsFromText100k)->Unit(benchmark::kMillisecond);

// The floor: the same bytes only split into lines and three numbers each.
void BM_RawCsvRead100k(benchmark::State& state)
{
    const std::string text = MakeCsv();
    for (auto _ : state) {
        double sum = 0.0;
        const char* p = text.c_str();
        // Skips the heading line; MakeCsv puts a line break after it, so the search always finds
        // one.
        p = std::strchr(p, '\n') + 1;
        while (*p) {
            char* end = nullptr;
            for (int k = 0; k < 3; ++k) {
                sum += std::strtod(p, &end);
                // Steps over the comma or line break after a number, but not over the terminating
                // zero, so the outer loop stops at the end of the text.
                p = *end ? end + 1 : end;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RawCsvRead100k)->Unit(benchmark::kMillisecond);

}  // namespace
