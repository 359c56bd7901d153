// The waterfall's sheet build of the default model over flat ground and over a pool, and one
// nozzle's water at three radii, each with the picks it asked for, beside a bare loop of as many
// picks of the same ground.
#include "core/PickQuery.h"
#include "render/tests/FakeRenderHost.h"
#include "water/features/Fountain.h"
#include "water/features/Waterfall.h"
#include "water/features/WaterSheet.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Ground at y 0; with a pool, a water surface at y 10 over it.
struct FallsGroundHost : FakeRenderHost
{
    bool pool = false;
    long picks = 0;
    bool PickRay(PickQuery& q) override
    {
        ++picks;
        const float level = pool ? 10.0f : 0.0f;
        const float dy = q.End.y - q.Start.y;
        if (!((q.Start.y - level) * (q.End.y - level) <= 0) || std::fabs(dy) < 1e-6f)
            return false;
        const float t = (level - q.Start.y) / dy;
        q.Hit = true;
        q.HitPoint = q.Start + (q.End - q.Start) * t;
        q.HitNormal = {0, 1, 0};
        q.HitDist = t * q.Length;
        q.HitObject = nullptr;
        q.HitItem = -1;
        static int pond;
        q.HitWater = pool ? static_cast<void*>(&pond) : nullptr;
        return true;
    }
};

void FallsDefaultSheet(Waterfall& w)
{
    SheetCorners s;
    s.c0 = {-18, 30, 12};
    s.c1 = {18, 30, 12};
    s.c2 = {18, 0, 42};
    s.c3 = {-18, 0, 42};
    w.sheets.push_back(s);
    // Being placed: no splashes, whose emitters the benchmark has no effect library for.
    w.BeginEdit();
}

void BM_WaterfallBuildWater(benchmark::State& state)
{
    FallsGroundHost host;
    host.pool = state.range(0) != 0;
    ScopedHost<RenderHost> guard{host};
    Waterfall w;
    FallsDefaultSheet(w);
    host.picks = 0;
    long builds = 0;
    for (auto _ : state) {
        w.BuildWater();
        ++builds;
        benchmark::DoNotOptimize(w.water.elements.data());
    }
    state.counters["picks"] = double(host.picks) / double(builds ? builds : 1);
}
BENCHMARK(BM_WaterfallBuildWater)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BuildNozzleWater(benchmark::State& state)
{
    FallsGroundHost host;
    host.pool = true;
    ScopedHost<RenderHost> guard{host};
    Fountain f;
    f.BeginEdit();
    SplashList splashes;
    const float r = float(state.range(0));
    const Box3 box{-r, 0, -r, r, 40, r};
    host.picks = 0;
    long builds = 0;
    for (auto _ : state) {
        for (int kind : {0, 1})
            benchmark::DoNotOptimize(BuildNozzleWater(f, splashes, {0, 40, 0}, box, kind));
        ++builds;
    }
    state.counters["picks"] = double(host.picks) / double(builds ? builds : 1);
}
BENCHMARK(BM_BuildNozzleWater)->Arg(5)->Arg(12)->Arg(100)->Unit(benchmark::kMillisecond);

// As many picks as the default sheet over the pool asks for, and nothing else.
void BM_WaterfallBarePicks(benchmark::State& state)
{
    FallsGroundHost host;
    host.pool = true;
    ScopedHost<RenderHost> guard{host};
    long count = 0;
    {
        Waterfall w;
        FallsDefaultSheet(w);
        w.BuildWater();
        count = host.picks;
    }
    for (auto _ : state) {
        for (long i = 0; i < count; ++i) {
            PickQuery q;
            PickQuery::Init(q, {float(i % 36), 30, 20}, {float(i % 36), -2, 24}, 0x9000au, nullptr, nullptr, nullptr, 5);
            benchmark::DoNotOptimize(host.PickRay(q));
        }
    }
    state.counters["picks"] = double(count);
}
BENCHMARK(BM_WaterfallBarePicks)->Unit(benchmark::kMillisecond);

} // namespace
