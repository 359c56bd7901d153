// A strip light along a 10,000-point path: its whole rebuild (sampling, simplifying, the cord
// tube, the light batches and the plan line) beside building the light batches of the same
// path alone, the part of the rebuild the strip shares with the string light.
#include "lights/BuildStripLightBatches.h"
#include "lights/StripLight.h"
#include "lights/StripLightBatchList.h"
#include "shape/Curve.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kPoints = 10000;

// A winding path: every point off the line through its neighbours, so none is simplified away.
std::vector<Vec3> WindingPath()
{
    std::vector<Vec3> points;
    points.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i)
        points.push_back({float(i) * 6.0f, 0.0f, 24.0f * std::sin(float(i) * 0.7f)});
    return points;
}

void BM_StripRebuild(benchmark::State& state)
{
    StripLight strip;
    strip.InitNew(WindingPath(), std::vector<int>(kPoints, CurvePoint::Line), false, 12);
    strip.AdvFlags |= Object::AdvAbsoluteElevation;
    for (auto _ : state) {
        strip.Rebuild();
        benchmark::DoNotOptimize(strip.batches.Size());
    }
    state.counters["batches"] = double(strip.batches.Size());
}
BENCHMARK(BM_StripRebuild)->Unit(benchmark::kMillisecond);

void BM_BuildStripLightBatchesAlone(benchmark::State& state)
{
    std::vector<Vec3> path = WindingPath();
    for (Vec3& p : path)
        p.y = 12;
    const std::vector<float> rotations(path.size(), -1.5707964f);
    std::vector<uint8_t> flags(path.size(), 1);
    StripLightBatchList list;
    for (auto _ : state) {
        const Box3 box = BuildStripLightBatches(path, rotations, flags, 0, 48, 1.5707964f, list);
        benchmark::DoNotOptimize(box);
    }
    state.counters["batches"] = double(list.Size());
}
BENCHMARK(BM_BuildStripLightBatchesAlone)->Unit(benchmark::kMillisecond);

} // namespace
