#include "core/ConvexHull.h"
#include "core/WeldVertices.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {
constexpr int kPoints = 100000;

// A grid mesh of quads listed as separate triangles: every inner vertex appears six times, as
// geometry builders produce them before welding.
std::vector<MeshVertex> TriangleSoup(int targetVertices)
{
    std::vector<MeshVertex> soup;
    // 129 x 129 quads x 6 corners for about 100,000 vertices, and as many more as asked for.
    const int side = static_cast<int>(std::sqrt(targetVertices / 6.0)) + 2;
    for (int z = 0; z + 1 < side && static_cast<int>(soup.size()) < targetVertices; ++z)
        for (int x = 0; x + 1 < side && static_cast<int>(soup.size()) < targetVertices; ++x) {
            auto v = [](int i, int k) {
                return MeshVertex{{i * 12.0f, (i * 7 + k * 3) % 5 * 1.0f, k * 12.0f}, {0, 1, 0},
                                  i / 10.0f, k / 10.0f};
            };
            for (const auto& [i, k] : {std::pair{x, z}, {x + 1, z}, {x + 1, z + 1}, {x, z},
                                       {x + 1, z + 1}, {x, z + 1}})
                soup.push_back(v(i, k));
        }
    soup.resize(targetVertices, soup.back());
    return soup;
}

// 10^5 and 10^6 vertices: the time per vertex should stay about the same.
void BM_WeldVertices(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<MeshVertex> soup = TriangleSoup(count);
    for (auto _ : state) {
        state.PauseTiming();
        WeldableList<MeshVertex> list;
        list.Items = soup;
        std::vector<uint32_t> indices(soup.size());
        for (size_t i = 0; i < indices.size(); ++i)
            indices[i] = static_cast<uint32_t>(i);
        state.ResumeTiming();
        WeldVertices(list, indices, 1e-5f);
        benchmark::DoNotOptimize(list.Items.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}
BENCHMARK(BM_WeldVertices)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

std::vector<Vec3> Cloud(bool onSphere)
{
    std::mt19937 rng(11);
    std::normal_distribution<float> g;
    std::uniform_real_distribution<float> u(-500, 500);
    std::vector<Vec3> pts(kPoints);
    for (Vec3& p : pts) {
        if (onSphere) {
            p = {g(rng), g(rng), g(rng)};
            Vec3Normalize(p);
            p *= 500.0f;
        } else {
            p = {u(rng), u(rng), u(rng)};
        }
    }
    return pts;
}

void BM_ConvexHull(benchmark::State& state)
{
    const std::vector<Vec3> pts = Cloud(state.range(0) != 0);
    size_t hullSize = 0;
    for (auto _ : state) {
        const auto hull = ConvexHullIndices(pts.data(), kPoints);
        hullSize = hull.size();
        benchmark::DoNotOptimize(hull.data());
    }
    state.counters["hull"] = static_cast<double>(hullSize);
    state.SetItemsProcessed(state.iterations() * kPoints);
}
// 0: points filling a cube; 1: points on a sphere (every point on the hull, the worst case).
BENCHMARK(BM_ConvexHull)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
