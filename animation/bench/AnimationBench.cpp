// Playback of 100 models of 60 tracks, steady and cross-fading, beside a bare loop of the same
// 6,000 slerps and matrix builds; 200 particle emitters of 100 particles stepped and written as
// quads, beside a bare loop over arrays of the same size. The allocated_bytes counter is what
// the timed loop took from the allocator after its warm-up: nothing is expected.
#include "animation/AnimCtrl.h"
#include "animation/ParticleEmitter.h"
#include "catalog/Anim.h"
#include "core/FrameTiming.h"
#include "core/Mat4.h"
#include "core/Quaternion.h"
#include "render/Model.h"
#include "render/Part.h"

#include <benchmark/benchmark.h>

#include <jemalloc/jemalloc.h>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
// Bytes this thread has taken from the allocator so far (every program links jemalloc).
long AllocatedBytes()
{
    uint64_t bytes = 0;
    size_t size = sizeof bytes;
    return mallctl("thread.allocated", &bytes, &size, nullptr, 0) == 0 ? long(bytes) : 0;
}
} // namespace

namespace {
constexpr int kModels = 100, kTracks = 60, kEmitters = 200, kParticles = 100;

Anim* MakeClip(const std::wstring& name, float phase)
{
    auto* anim = new Anim(name);
    anim->length = 2;
    for (int t = 0; t < kTracks; ++t) {
        AnimTrack track;
        track.partName = L"p" + std::to_wstring(t);
        for (int k = 0; k <= 8; ++k) {
            AnimKey key;
            key.time = k * 0.25f;
            const float a = (k + t + phase) * 0.3f;
            key.position = {std::sin(a), std::cos(a), 0};
            key.scale = {1, 1, 1};
            key.rotation = {0, std::sin(a / 2), 0, std::cos(a / 2)};
            track.keys.push_back(key);
        }
        anim->tracks.push_back(std::move(track));
    }
    return anim;
}

struct Figures
{
    Figures()
    {
        walk.reset(MakeClip(L"walk.bfa", 0));
        run.reset(MakeClip(L"run.bfa", 1));
        for (int m = 0; m < kModels; ++m) {
            auto model = std::make_unique<Model>(L"figure" + std::to_wstring(m));
            model->ResetParts();
            for (int t = 0; t < kTracks; ++t)
                model->Root()->AddChild(new Part(L"p" + std::to_wstring(t), model.get()));
            models.push_back(std::move(model));
        }
        for (auto& model : models)
            controllers.push_back(std::make_unique<AnimCtrl>(model.get()));
    }
    std::unique_ptr<Anim> walk, run;
    std::vector<std::unique_ptr<Model>> models;
    std::vector<std::unique_ptr<AnimCtrl>> controllers;
};

// Every controller updated once a frame of 16 ms; fading, each fades in a second clip for longer
// than the run lasts.
void RunPlayback(benchmark::State& state, bool fading)
{
    SimTime = 10;
    Figures f;
    for (auto& c : f.controllers) {
        c->Play(f.walk.get(), true, 0, 0);
        if (fading)
            c->Play(f.run.get(), true, 1e6f, 0);
    }
    for (int i = 0; i < 10; ++i) {
        SimTime += 0.016;
        for (auto& c : f.controllers)
            c->Update();
    }
    const long before = AllocatedBytes();
    for (auto _ : state) {
        SimTime += 0.016;
        for (auto& c : f.controllers)
            c->Update();
    }
    state.counters["allocated_bytes"] = double(AllocatedBytes() - before);
}

void BM_PlaybackSteady(benchmark::State& state) { RunPlayback(state, false); }
BENCHMARK(BM_PlaybackSteady);

void BM_PlaybackFading(benchmark::State& state) { RunPlayback(state, true); }
BENCHMARK(BM_PlaybackFading);

// The arithmetic alone: 6,000 slerps and rotation-scale-translation matrices into an array.
void BM_BareSlerpsAndMatrices(benchmark::State& state)
{
    std::vector<Quaternion> a(kModels * kTracks), b(kModels * kTracks);
    std::vector<Mat4> out(kModels * kTracks);
    for (size_t i = 0; i < a.size(); ++i) {
        a[i] = {0, std::sin(i * 0.1f), 0, std::cos(i * 0.1f)};
        b[i] = {std::sin(i * 0.2f), 0, 0, std::cos(i * 0.2f)};
    }
    float t = 0;
    for (auto _ : state) {
        t = std::fmod(t + 0.01f, 1.0f);
        for (size_t i = 0; i < a.size(); ++i) {
            Quaternion q;
            a[i].Slerp(q, b[i], t);
            q.ToMatrix(out[i]);
            out[i].m[12] = t;
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_BareSlerpsAndMatrices);

void BM_EmittersStepAndQuads(benchmark::State& state)
{
    SimTime = 10;
    SimDt = 0.016f;
    std::vector<std::unique_ptr<ParticleEmitter>> emitters;
    for (int e = 0; e < kEmitters; ++e) {
        emitters.push_back(std::make_unique<ParticleEmitter>(kNoHandle));
        // 100 a second for 1 s lives: 100 live once full; one start a frame at most.
        emitters.back()->Init(nullptr, 0, {float(e), 0, 0}, {0, 20, 0}, {0, -5, 0}, 4, 0.2f, 5, 10, 2, 4, 1, 2,
                              1, 1.6f, 1.6f, 100, 0, kParticles, 1, 1, nullptr, 0);
    }
    std::vector<ParticleVertex> vertices(size_t(kParticles) * 4);
    for (int i = 0; i < 200; ++i) {
        SimTime += SimDt;
        for (auto& e : emitters)
            e->Step();
    }
    const long before = AllocatedBytes();
    for (auto _ : state) {
        SimTime += SimDt;
        for (auto& e : emitters) {
            e->Step();
            int count = 0;
            e->AppendQuads(vertices.data(), count, 1, int(vertices.size()));
        }
        benchmark::DoNotOptimize(vertices.data());
    }
    state.counters["allocated_bytes"] = double(AllocatedBytes() - before);
    state.counters["live"] = double(emitters[0]->LiveParticleCount());
}
BENCHMARK(BM_EmittersStepAndQuads);

// The same arithmetic over plain arrays: move, grow, fade, four corners.
void BM_BareParticleArrays(benchmark::State& state)
{
    struct P
    {
        float x, y, z, vx, vy, vz, size, life;
    };
    std::vector<P> particles(size_t(kEmitters) * kParticles, P{0, 0, 0, 1, 2, 3, 2, 1});
    std::vector<ParticleVertex> vertices(size_t(kParticles) * 4);
    const float dt = 0.016f;
    for (auto _ : state) {
        for (size_t e = 0; e < size_t(kEmitters); ++e) {
            for (size_t k = 0; k < size_t(kParticles); ++k) {
                P& p = particles[e * kParticles + k];
                p.vy -= 5 * dt;
                p.x += p.vx * dt, p.y += p.vy * dt, p.z += p.vz * dt;
                p.size += dt;
                p.life = std::max(0.0f, p.life - dt);
                const float h = p.size / 2, c = std::cos(p.life), s = std::sin(p.life);
                for (int q = 0; q < 4; ++q) {
                    ParticleVertex& v = vertices[k * 4 + size_t(q)];
                    const float cx = (q < 2 ? -h : h), cy = (q == 0 || q == 3 ? h : -h);
                    v = {p.x + cx * c - cy * s, p.y + cx * s + cy * c, p.z, 0xFFFFFFFFu, 0, 0};
                }
            }
            benchmark::DoNotOptimize(vertices.data());
        }
    }
}
BENCHMARK(BM_BareParticleArrays);
} // namespace
