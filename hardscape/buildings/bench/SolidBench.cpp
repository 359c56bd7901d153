// Extrusions, lathes and lofts: a rebuild of a large outline beside the bare mesher call and
// finish it is made of, so that what the object adds (sampling, orientation, placement) shows.
#include "core/Mat4.h"
#include "hardscape/buildings/Extrusion.h"
#include "hardscape/buildings/Lathe.h"
#include "hardscape/buildings/Loft.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/ModelMesh.h"
#include "shape/Curve.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kTextureScale = 0.027777778f;

// A closed wavy ring of n Line points about the origin, counter-clockwise seen from above.
std::vector<Vec3> Ring(int n, float radius, float cx = 0)
{
    std::vector<Vec3> out;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * float(i) / float(n);
        // The radius swings by 5 percent in seven waves per turn: 240 runs between 228 and 252.
        // With radius 24 and cx 60, as the lathe uses it, x stays above 34.8, so the ring never
        // reaches x = 0.
        const float r = radius * (1 + 0.05f * std::sin(7 * a));
        out.push_back({cx + r * std::cos(a), 0, -r * std::sin(a)});
    }
    return out;
}

// Mesh::Finish fills the list with heap meshes that the caller must delete. Doing so here keeps
// memory level over many passes, and puts the cost of freeing them inside the timed loop.
void Finish(Mesh& mesh)
{
    std::vector<ModelMesh*> meshes;
    mesh.Finish(meshes, Material(), true, false);
    for (ModelMesh* m : meshes)
        delete m;
}

void BM_ExtrusionRebuild(benchmark::State& state)
{
    Extrusion e;
    const std::vector<Vec3> ring = Ring(1000, 240);
    // One zero per point makes them all Line points; the last argument is true for a closed ring
    // and false for the loft's open path.
    e.Outline.SetFromPoints(kIdentityMatrix, ring, std::vector<int>(ring.size(), 0), true);
    e.Height = 36;
    for (auto _ : state) {
        e.Rebuild();
        e.ClearChangeMask();
    }
}
BENCHMARK(BM_ExtrusionRebuild)->Unit(benchmark::kMillisecond);

void BM_BareExtrusion(benchmark::State& state)
{
    // The same ring and height as the object's run, made outside the loop, so the two figures
    // differ by the object's own work and not by the input.
    const std::vector<Vec3> ring = Ring(1000, 240);
    for (auto _ : state) {
        Mesh mesh(true);
        mesh.AddExtrusion(ring, true, 36, 0, true, kTextureScale, 0.85521131f);
        Finish(mesh);
    }
}
BENCHMARK(BM_BareExtrusion)->Unit(benchmark::kMillisecond);

void BM_LatheRebuild(benchmark::State& state)
{
    Lathe l;
    const std::vector<Vec3> ring = Ring(200, 24, 60);
    l.Outline.SetFromPoints(kIdentityMatrix, ring, std::vector<int>(ring.size(), 0), true);
    l.NumSides = 60;
    for (auto _ : state) {
        l.Rebuild();
        l.ClearChangeMask();
    }
}
BENCHMARK(BM_LatheRebuild)->Unit(benchmark::kMillisecond);

void BM_BareLathe(benchmark::State& state)
{
    const std::vector<Vec3> ring = Ring(200, 24, 60);
    for (auto _ : state) {
        Mesh mesh(true);
        // The ring of 200 points is swept through a full turn, 6.2831853 radians, in 60 steps,
        // matching NumSides in the object's run.
        mesh.AddLathe(ring, {ring}, true, 60, 6.2831853f, 12, 0, true, kTextureScale, true, nullptr);
        Finish(mesh);
    }
}
BENCHMARK(BM_BareLathe)->Unit(benchmark::kMillisecond);

// The loft's path: 500 Line points along a gentle wave; the profile a 50-point ring.
std::vector<Vec3> Wave(int n)
{
    std::vector<Vec3> out;
    // For 500 points, z runs from 0 to 2994 in steps of 6 while x swings within 40 either side, in
    // about four full waves.
    for (int i = 0; i < n; ++i)
        out.push_back({40 * std::sin(float(i) * 0.05f), 0, float(i) * 6});
    return out;
}

void BM_LoftRebuild(benchmark::State& state)
{
    Loft l;
    const std::vector<Vec3> ring = Ring(50, 12);
    l.Profile.SetFromPoints(kIdentityMatrix, ring, std::vector<int>(ring.size(), 0), true);
    const std::vector<Vec3> path = Wave(500);
    l.Path.SetFromPoints(kIdentityMatrix, path, std::vector<int>(path.size(), 0), false);
    // The points exist only after SetFromPoints, so their scale is written here. The value 100 at
    // each point stands against the 1.0 that the bare loft passes.
    for (CurvePoint& p : l.Path.curves[0]->points)
        p.data[Loft::kScaleChannel] = 100;
    for (auto _ : state) {
        l.Rebuild();
        l.ClearChangeMask();
    }
}
BENCHMARK(BM_LoftRebuild)->Unit(benchmark::kMillisecond);

void BM_BareLoft(benchmark::State& state)
{
    std::vector<Vec3> profile;
    // Ring lies in the x-z plane, while the mesher is given its profile in x-y, so z moves into y.
    for (const Vec3& p : Ring(50, 12))
        profile.push_back({p.x, p.z, 0});
    const std::vector<Vec3> path = Wave(500);
    // Flags and scales are sized from the lists they go with, one entry per point.
    const std::vector<uint8_t> profileFlags(profile.size(), 1), pathFlags(path.size(), 1);
    const std::vector<float> scales(path.size(), 1.0f);
    for (auto _ : state) {
        Mesh mesh(true);
        mesh.AddLoft(profile, profile, profileFlags, true, path, pathFlags, false, scales, true, kTextureScale,
                     false);
        Finish(mesh);
    }
}
BENCHMARK(BM_BareLoft)->Unit(benchmark::kMillisecond);

} // namespace
