// A water curtain's rain over a pool and a jumping jet's frame, each beside the floor it cannot
// beat: the bare picks the curtain's streams ask for, and a copy of the jet's vertex bytes.
#include "core/PickQuery.h"
#include "render/tests/FakeRenderHost.h"
#include "shape/Curve.h"
#include "water/features/JumpingJet.h"
#include "water/features/WaterCurtain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A pool's water surface at y 10 over the whole design.
struct CurtainPoolHost : FakeRenderHost
{
    long picks = 0;
    float now = 0;
    bool ground = true;
    float SimulationTime() override { return now; }
    bool PickRay(PickQuery& q) override
    {
        ++picks;
        const float level = 10.0f;
        const float dy = q.End.y - q.Start.y;
        if (!ground || !((q.Start.y - level) * (q.End.y - level) <= 0) || std::fabs(dy) < 1e-6f)
            return false;
        const float t = (level - q.Start.y) / dy;
        q.Hit = true;
        q.HitPoint = q.Start + (q.End - q.Start) * t;
        q.HitNormal = {0, 1, 0};
        q.HitDist = t * q.Length;
        q.HitObject = nullptr;
        q.HitItem = -1;
        q.HitWater = nullptr;
        return true;
    }
};

std::unique_ptr<WaterCurtain> CurtainOverPool(float spacing)
{
    auto c = std::make_unique<WaterCurtain>();
    c->InitFromPoints({{0, 0, 0}, {600, 0, 0}}, {CurvePoint::Line, CurvePoint::Line}, false, 96);
    c->AdvFlags |= Object::AdvAbsoluteElevation;
    c->spacing = spacing;
    c->Rebuild();
    return c;
}

void BM_CurtainRainBuildWater(benchmark::State& state)
{
    CurtainPoolHost host;
    ScopedHost<RenderHost> guard{host};
    auto c = CurtainOverPool(float(state.range(0)));
    host.picks = 0;
    long builds = 0;
    for (auto _ : state) {
        c->BuildWater();
        ++builds;
    }
    state.counters["streams"] = double(c->emitters.size());
    state.counters["picks"] = double(host.picks) / double(builds);
    state.counters["vertices"] = double(c->rainVertices.size());
}
BENCHMARK(BM_CurtainRainBuildWater)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

// The same number of picks of the same kind of segment, and nothing else.
void BM_CurtainBarePicks(benchmark::State& state)
{
    CurtainPoolHost host;
    ScopedHost<RenderHost> guard{host};
    auto c = CurtainOverPool(float(state.range(0)));
    host.picks = 0;
    c->BuildWater();
    const long picks = host.picks;
    for (auto _ : state)
        for (long i = 0; i < picks; ++i) {
            PickQuery q;
            const float x = float(i % 601);
            PickQuery::Init(q, {x, 96.0f - float(i % 29) * 3.3f, -2}, {x, 96.0f - float(i % 29 + 1) * 3.3f, -2.1f},
                            0x9000au, nullptr, nullptr, c.get(), 5);
            benchmark::DoNotOptimize(host.PickRay(q));
        }
    state.counters["picks"] = double(picks);
}
BENCHMARK(BM_CurtainBarePicks)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

// Jets of 30 samples (landing) or 2400 (nothing below), one or fifty, a frame each iteration.
void BM_JetFrameUpdate(benchmark::State& state)
{
    CurtainPoolHost host;
    host.ground = state.range(0) == 30;
    ScopedHost<RenderHost> guard{host};
    std::vector<std::unique_ptr<JumpingJet>> jets;
    for (int i = 0; i < state.range(1); ++i) {
        auto j = std::make_unique<JumpingJet>();
        j->flowRate = 50;
        j->onTime = 1;
        j->offTime = 1;
        j->markers = {{L"jet", {float(i) * 10, 106, 0}, {1, 0, 0}}};
        j->Rebuild();
        jets.push_back(std::move(j));
    }
    for (auto _ : state) {
        host.now += 0.025f;
        for (auto& j : jets)
            j->FrameUpdate();
    }
    state.counters["samples"] = double(jets.front()->pathSamples);
}
BENCHMARK(BM_JetFrameUpdate)->Args({30, 1})->Args({2400, 1})->Args({30, 50})->Unit(benchmark::kMicrosecond);

// Copying the same vertex bytes a frame: the floor of any per-frame work on them.
void BM_JetCopyVertices(benchmark::State& state)
{
    const size_t bytes = size_t(state.range(0)) * 9 * sizeof(WaterVertex) * size_t(state.range(1));
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_JetCopyVertices)->Args({30, 1})->Args({2400, 1})->Args({30, 50})->Unit(benchmark::kMicrosecond);

} // namespace
