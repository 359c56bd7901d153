// Making a camera path's film: the poses of a path of 20 viewpoints that plays for about five
// minutes, at 30 and 60 frames a second, beside the floor of the same work done bare (the
// curve sampled with 64 points a span and one polyline walk per frame).
#include "app/App.h"
#include "core/Polyline.h"
#include "document/PathUtils.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "walkthrough/RoamCam.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// At 4 feet a second, 19 spans of 760 inches take 19 x 760 / 48 = 301 s.
constexpr int kSamplePosesBenchViewpoints = 20;
constexpr float kSamplePosesBenchSpan = 760.0f;

std::vector<Vec3> SamplePosesBenchPoints()
{
    std::vector<Vec3> points;
    for (int i = 0; i < kSamplePosesBenchViewpoints; ++i)
        points.push_back({float(i) * kSamplePosesBenchSpan, 0, (i % 2) ? 240.0f : 0.0f});
    return points;
}

void BM_SamplePoses(benchmark::State& state)
{
    App::SetShuttingDown(true); // no log file for the benchmark
    App::SetDevelopment(true);
    SetProgramFolder(FromNativePath(std::filesystem::current_path().string()));
    auto settings = std::make_unique<Settings>();
    std::unique_ptr<RoamCam> path(static_cast<RoamCam*>(App::CreateControl(RoamCam::kClassId)));
    path->InitFromPoints(SamplePosesBenchPoints(), std::vector<int>(kSamplePosesBenchViewpoints, 1), false);
    const float rate = float(state.range(0));
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        path->Rebuild(); // empties the caches
        state.ResumeTiming();
        frames = path->SamplePoses(rate);
        benchmark::DoNotOptimize(frames);
    }
    state.counters["frames"] = frames;
    state.counters["film_s"] = double(frames) / double(rate);
}
BENCHMARK(BM_SamplePoses)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

// The floor: the same curve sampled bare and walked once per frame of the same film.
void BM_SamplePosesBareWalk(benchmark::State& state)
{
    Curve curve;
    for (const Vec3& p : SamplePosesBenchPoints()) {
        CurvePoint point;
        point.position = p;
        point.type = CurvePoint::Spline;
        curve.points.push_back(point);
    }
    const int frames = int(301.0f * float(state.range(0)));
    std::vector<Vec3> line;
    for (auto _ : state) {
        curve.Sample(line, false, nullptr, kNone, 0, 64);
        float length = 0;
        for (size_t i = 1; i < line.size(); ++i)
            length += Length(line[i] - line[i - 1]);
        PolylineWalkState walk{0, 0};
        Vec3 at;
        for (int f = 0; f < frames; ++f)
            benchmark::DoNotOptimize(PolylineWalk(line, length * float(f) / float(frames), at, walk, false));
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_SamplePosesBareWalk)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace
