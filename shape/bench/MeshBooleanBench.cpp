/*
 * Times MeshBoolean::Combine on two closed tori for the operation values 0, 1 and 2; the input
 * meshes are built once per run and reused by its iterations.
 */
#include "render/Material.h"
#include "render/ModelMesh.h"
#include "shape/kernels/MeshBoolean.h"
#include "shape/tests/SolidTestUtil.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

void BM_MeshBooleanTori(benchmark::State& state)
{
    // Closed tori of 100 × 100 quads: 20,000 triangles each, none degenerate.
    std::vector<ModelMesh*> a{MakeTorusMesh({0, 0, 0}, 100, 40, 100)},
        b{MakeTorusMesh({60, 10, 0}, 100, 40, 100)};
    const SolidBooleanOp op = SolidBooleanOp(state.range(0));
    for (auto _ : state) {
        std::vector<ModelMesh*> out;
        MeshBoolean boolean;
        boolean.Combine(a, b, op, out);
        // Combine hands back raw mesh pointers, so the results are freed inside the loop and that
        // cost is part of the measured time.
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
