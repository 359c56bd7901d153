#include "render/Material.h"
#include "render/ModelMesh.h"
#include "shape/kernels/MeshBoolean.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

// A closed torus of 100 × 100 quads: 20,000 triangles, none degenerate.
ModelMesh* MakeTorus(float cx, float cy, float cz)
{
    const int n = 100;
    const float major = 100.0f, minor = 40.0f;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const float a = 6.2831853f * float(i) / float(n), b = 6.2831853f * float(j) / float(n);
            const Vec3 normal{std::cos(a) * std::cos(b), std::sin(b), std::sin(a) * std::cos(b)};
            const float r = major + minor * std::cos(b);
            vertices.push_back(
                {{cx + r * std::cos(a), cy + minor * std::sin(b), cz + r * std::sin(a)},
                 normal,
                 float(i) / float(n),
                 float(j) / float(n)});
        }
    auto at = [n](int i, int j) { return uint32_t((i % n) * n + (j % n)); };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Outward faces: (i, j) -> (i, j + 1) -> (i + 1, j + 1) turns with the normal.
            indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
            indices.insert(indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    return CreateModelMesh(Material{}, indices, vertices, true);
}

void BM_MeshBooleanTori(benchmark::State& state)
{
    std::vector<ModelMesh*> a{MakeTorus(0, 0, 0)}, b{MakeTorus(60, 10, 0)};
    const SolidBooleanOp op = SolidBooleanOp(state.range(0));
    for (auto _ : state) {
        std::vector<ModelMesh*> out;
        MeshBoolean boolean;
        boolean.Combine(a, b, op, out);
        for (ModelMesh* m : out) {
            DeleteModelMesh(m);
        }
        benchmark::DoNotOptimize(out.data());
    }
    DeleteModelMesh(a[0]);
    DeleteModelMesh(b[0]);
    state.SetLabel("20,000 + 20,000 triangles");
}
BENCHMARK(BM_MeshBooleanTori)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
