// Rebuilding a region of a 1,000-point outline with a border on every edge, beside the floor
// of its outline work: offsetting the outline by the border width and triangulating it.
#include "core/MathConst.h"
#include "core/Mat4.h"
#include "core/Tessellator.h"
#include "hardscape/regions/Region.h"
#include "settings/Settings.h"
#include "shape/kernels/PolyOffset.h"
#include "terrain/Terrain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kPoints = 1000;

// A wavy ring around the middle of a 3,000-inch lot.
std::vector<Vec3> Outline()
{
    std::vector<Vec3> points;
    for (int i = 0; i < kPoints; ++i) {
        const float t = float(i) / kPoints * 2.0f * kPi;
        const float r = 1000.0f + 60.0f * std::sin(12.0f * t);
        points.push_back({1500.0f + r * std::cos(t), 0.0f, 1500.0f + r * std::sin(t)});
    }
    return points;
}

void RegionRebuild(benchmark::State& state)
{
    Terrain terrain;
    terrain.SetLotSize(3000, 3000);
    Terrain::Current = &terrain;
    Region region;
    const std::vector<Vec3> points = Outline();
    region.InitFromOutline(points, std::vector<int>(points.size(), 0), nullptr);
    region.AddBorder = true;
    for (auto _ : state) {
        region.MarkChanged(1);
        region.Rebuild();
        benchmark::DoNotOptimize(region.borderMeshes.size());
    }
    Terrain::Current = nullptr;
}

void OffsetAndTriangulate(benchmark::State& state)
{
    const std::vector<Vec3> points = Outline();
    for (auto _ : state) {
        PolyOffset offset(32.0);
        offset.Compute(points, -10.0f, true);
        std::vector<Vec3> inner;
        offset.GetResult(inner);
        Tessellator tessellator;
        tessellator.Triangulate(&points, 1);
        benchmark::DoNotOptimize(tessellator.indices.size());
        benchmark::DoNotOptimize(inner.size());
    }
}

} // namespace

BENCHMARK(RegionRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(OffsetAndTriangulate)->Unit(benchmark::kMillisecond);
