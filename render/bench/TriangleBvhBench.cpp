/*
 * Times building a triangle tree over a generated terrain and picking rays through it, beside
 * picking by testing every triangle. All three benchmarks share one mesh, built on first use and
 * never changed, and fetch it before their timed loops. The rays come from a fixed seed, so runs
 * repeat the same picks. Build and picks report items per second, triangles for the one and rays
 * for the others.
 */
#include "render/TriangleBvh.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

namespace {
// A rolling terrain of 1,000,000 triangles (500 x 1000 quads), 12 inches apart.
struct Terrain
{
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    Terrain()
    {
        // One more point than quads each way: 1001 * 501 = 501,501 vertices for 1000 * 500 quads,
        // at six indices a quad.
        const int nx = 1001, nz = 501;
        vertices.reserve(static_cast<size_t>(nx) * nz);
        for (int z = 0; z < nz; ++z)
            for (int x = 0; x < nx; ++x) {
                const float y = 40 * std::sin(x * 0.05f) * std::cos(z * 0.07f);
                vertices.push_back({{x * 12.0f, y, z * 12.0f}, {0, 1, 0}, 0, 0});
            }
        indices.reserve(static_cast<size_t>(nx - 1) * (nz - 1) * 6);
        for (int z = 0; z + 1 < nz; ++z)
            for (int x = 0; x + 1 < nx; ++x) {
                // Splits the quad along its a-d diagonal. The first quad has a = 0, b = 1, c =
                // 1001, d = 1002 and gives triangles (0, 1001, 1002) and (0, 1002, 1).
                const uint32_t a = z * nx + x, b = a + 1, c = a + nx, d = c + 1;
                indices.insert(indices.end(), {a, c, d, a, d, b});
            }
    }
    int VertexCount() const { return static_cast<int>(vertices.size()); }
    int IndexCount() const { return static_cast<int>(indices.size()); }
};

const Terrain& Mesh1M()
{
    static const Terrain terrain;
    return terrain;
}

// Rays start at height 600, above the highest ground of 40, and lean up to 0.3 sideways per unit
// down. As the seed is fixed, Rays(20) equals the first twenty of Rays(100000).
std::vector<TriangleBvhQuery> Rays(int count)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(0, 12000), z(0, 6000), lean(-0.3f, 0.3f);
    std::vector<TriangleBvhQuery> rays(count);
    for (TriangleBvhQuery& q : rays) {
        q.origin = {x(rng), 600, z(rng)};
        q.direction = {lean(rng), -1, lean(rng)};
        Vec3Normalize(q.direction);
        // Ample: the steepest lean reaches the lowest ground, 640 below, in about 695.
        q.length = 5000;
    }
    return rays;
}

void BM_TriangleBvhBuild1M(benchmark::State& state)
{
    const Terrain& t = Mesh1M();
    for (auto _ : state) {
        // A new tree each time, so no iteration starts from an earlier one's storage; its
        // destruction is timed too.
        TriangleBvh bvh;
        bvh.Build(t.vertices.data(), t.indices.data(), t.VertexCount(), t.IndexCount());
        benchmark::DoNotOptimize(bvh.nodeCount);
    }
    state.SetItemsProcessed(state.iterations() * (t.IndexCount() / 3));
}
BENCHMARK(BM_TriangleBvhBuild1M)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TriangleBvhPick100k(benchmark::State& state)
{
    const Terrain& t = Mesh1M();
    TriangleBvh bvh;
    bvh.Build(t.vertices.data(), t.indices.data(), t.VertexCount(), t.IndexCount());
    const std::vector<TriangleBvhQuery> rays = Rays(100000);
    int hits = 0;
    for (auto _ : state) {
        // Each query is copied, so whatever a pick writes to it leaves the stored ray unchanged
        // for the next iteration.
        for (TriangleBvhQuery q : rays)
            hits += bvh.Intersect(t.vertices.data(), t.indices.data(), q);
    }
    // Using the total keeps the compiler from dropping the picks as dead work.
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rays.size()));
}
BENCHMARK(BM_TriangleBvhPick100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// Brute force tests every triangle per pick, so it gets 20 picks instead of 100,000: compare
// the per-item rates.
void BM_BruteForcePick20(benchmark::State& state)
{
    const Terrain& t = Mesh1M();
    const std::vector<TriangleBvhQuery> rays = Rays(20);
    const uint32_t triangles = static_cast<uint32_t>(t.IndexCount() / 3);
    int hits = 0;
    for (auto _ : state) {
        for (TriangleBvhQuery q : rays)
            hits += TriangleBvh::IntersectTriangles(t.vertices.data(), t.indices.data(), nullptr,
                                                    0, triangles, q);
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rays.size()));
}
BENCHMARK(BM_BruteForcePick20)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
