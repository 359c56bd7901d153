// The path of an animation sampled once (a 20-point spline at 30 samples a second), and one
// frame of 50 path animations beside 50 bare matrix products of the same count.
#include "animation/AnimObj.h"
#include "core/FrameTiming.h"
#include "core/Mat4.h"
#include "shape/Curve.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<AnimObj> AnimObjBenchPath(int points)
{
    auto anim = std::make_unique<AnimObj>();
    anim->UsePath = true;
    std::vector<Vec3> at;
    for (int i = 0; i < points; ++i)
        at.push_back({float(i) * 120.0f, 0.0f, 200.0f * std::sin(float(i))});
    anim->Path().SetFromPoints(kIdentityMatrix, at, std::vector<int>(at.size(), 1), false);
    for (CurvePoint& p : anim->Path().curves[0]->points) {
        p.data[4] = 6;
        p.data[5] = p.data[6] = 1;
        p.data[3] = 0;
    }
    return anim;
}

void BM_BuildPathSamples(benchmark::State& state)
{
    auto anim = AnimObjBenchPath(20);
    for (auto _ : state) {
        anim->Rebuild();
        anim->BuildPathSamples();
        benchmark::DoNotOptimize(anim->SamplePositions().data());
    }
    state.counters["samples"] = double(anim->SamplePositions().size());
}
BENCHMARK(BM_BuildPathSamples);

void BM_StepFiftyPaths(benchmark::State& state)
{
    SimDt = 1.0f / 30.0f;
    std::vector<std::unique_ptr<AnimObj>> anims;
    for (int i = 0; i < 50; ++i) {
        anims.push_back(AnimObjBenchPath(20));
        anims.back()->BuildPathSamples();
    }
    for (auto _ : state)
        for (auto& anim : anims) {
            Mat4 m = kIdentityMatrix;
            anim->StepAlongPath(m);
            benchmark::DoNotOptimize(m);
        }
}
BENCHMARK(BM_StepFiftyPaths);

void BM_BareFiftyProducts(benchmark::State& state)
{
    Mat4 r = kIdentityMatrix;
    Mat4RotateY(r, 0.3f);
    for (auto _ : state)
        for (int i = 0; i < 50; ++i) {
            Mat4 m = kIdentityMatrix;
            Mat4Translate(m, float(i), 0, 0);
            Mat4Multiply(m, r);
            Mat4Multiply(m, r);
            benchmark::DoNotOptimize(m);
        }
}
BENCHMARK(BM_BareFiftyProducts);

} // namespace
