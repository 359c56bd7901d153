// The direction surface of a path along a 1,000-point centre line, beside the floor of its
// work: the bare loft of the band between its two edges.
#include "core/MathConst.h"
#include "core/Mat4.h"
#include "core/PolylineEdit.h"
#include "hardscape/buildings/Lofter.h"
#include "hardscape/regions/Path.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "terrain/Terrain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kCentrePoints = 1000;

// A winding walk across a 3,000-inch lot.
std::vector<Vec3> Centre()
{
    std::vector<Vec3> points;
    for (int i = 0; i < kCentrePoints; ++i) {
        // Dividing by one less than the count puts the last point exactly at x = 2800; the first
        // is at 200.
        const float x = 200.0f + 2600.0f * float(i) / (kCentrePoints - 1);
        points.push_back({x, 0.0f, 1500.0f + 300.0f * std::sin(x / 200.0f)});
    }
    return points;
}

// Builds the path once in full, then times only the direction surface.
void PathDirectionSurface(benchmark::State& state)
{
    Terrain terrain;
    terrain.SetLotSize(3000, 3000);
    Terrain::Current = &terrain;
    const std::vector<Vec3> centre = Centre();
    std::vector<Vec3> left, right;
    for (const Vec3& p : centre) {
        left.push_back({p.x, 0, p.z + 30});
        right.push_back({p.x, 0, p.z - 30});
    }
    // The second edge is appended backwards, so the two edges join into one ring of 2,000 points
    // instead of crossing over at the end.
    left.insert(left.end(), right.rbegin(), right.rend());
    Path path;
    path.InitFromOutline(left, std::vector<int>(left.size(), 0), nullptr);
    path.AddBorder = false;
    path.DirectionCurve().SetFromPoints(kIdentityMatrix, centre, std::vector<int>(centre.size(), 0), false);
    path.DirWidth = 48;
    path.Rebuild();
    for (auto _ : state) {
        path.BuildDirectionSurface(true);
        benchmark::DoNotOptimize(path.stripMeshes.size());
    }
    // The terrain is a local, so the global pointer must be cleared before it goes out of scope.
    Terrain::Current = nullptr;
}

// The band's two lines and corner flags are prepared once from the same centre line and width as
// above, so the loop holds just the loft.
void BareLoftOfTheBand(benchmark::State& state)
{
    Path path;
    path.DirectionCurve().SetFromPoints(kIdentityMatrix, Centre(), std::vector<int>(kCentrePoints, 0), false);
    path.DirWidth = 48;
    std::vector<Vec3> lineA, lineB;
    std::vector<uint8_t> corners;
    bool closed = false;
    path.PrepareDirectionBand(lineA, lineB, corners, closed);
    const Material material;
    // The cross-section is a flat strip 48 wide, matching DirWidth, with an upward normal. Its
    // texture coordinate runs from 0 to 48 / 36, about 1.33.
    const std::vector<MeshVertex> profile{{{-48, 0, 0}, {0, 1, 0}, 0, 0}, {{0, 0, 0}, {0, 1, 0}, 0, 48.0f / 36}};
    for (auto _ : state) {
        // A new mesh for each pass keeps the loft's output the same size every time.
        Mesh band(true);
        LoftSection section;
        section.mesh = &band;
        section.material = &material;
        section.last = 1;
        section.texMode = 2;
        Lofter().Build({section}, profile, lineA, lineB, corners, closed, 0.0f, nullptr);
        benchmark::DoNotOptimize(band.indices.size());
    }
}

} // namespace

BENCHMARK(PathDirectionSurface)->Unit(benchmark::kMillisecond);
BENCHMARK(BareLoftOfTheBand)->Unit(benchmark::kMillisecond);
