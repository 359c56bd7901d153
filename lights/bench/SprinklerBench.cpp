// 200 full-circle sprinkler heads on a lot: the walkthrough's start of all of them (nozzles shown,
// areas hidden, the spray parts listed from each model, nine sprays and a shared water sound
// per head) and its stop, beside making the same 1,800 spray effects and 200 sound requests
// alone, the floor of that work.
#include "animation/Effect.h"
#include "animation/EffectLibrary.h"
#include "app/App.h"
#include "core/FrameTiming.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "lights/SprinklerHead.h"
#include "render/bench/BenchProgramFolder.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kSprinklerBenchHeads = 200;

struct SprinklerLot
{
    SprinklerLot()
    {
        App::SetDevelopment(true);
        App::SetShuttingDown(true); // no log file for the benchmark
        folder.CopyData({"sprinkler"});
        SetProgramFolder(FromNativePath(folder.home.string()));
        settings = std::make_unique<Settings>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        scene->GetEffectLibrary().AddDefinition(L"sprn", L"Particle");
        scene->GetEffectLibrary().AddDefinition(L"sound_waterfall_slow", L"Sound");
        for (int k = 0; k < kSprinklerBenchHeads; ++k) {
            // A grid 300 in apart: farther than the sound spacing, so every head has its sound.
            heads.push_back(std::make_unique<SprinklerHead>());
            heads.back()->ApplyDefaults({float(k % 20) * 300 + 60, 0, float(k / 20) * 300 + 60});
            heads.back()->Rebuild();
            scene->AddObject(heads.back().get());
        }
        for (int frame = 0; frame < 3; ++frame) {
            ++FrameCount;
            scene->Update();
        }
    }
    ~SprinklerLot()
    {
        for (auto& h : heads)
            scene->RemoveObject(h.get());
        App::SetScene(nullptr);
    }
    BenchProgramFolder folder{"sodwick-sprinkler-bench"};
    std::unique_ptr<Settings> settings;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<SprinklerHead>> heads;
};

void BM_SprinklerWalkthroughStart(benchmark::State& state)
{
    SprinklerLot lot;
    size_t effects = 0;
    for (auto _ : state) {
        for (auto& h : lot.heads)
            h->OnWalkthroughStart();
        state.PauseTiming();
        effects = lot.scene->GetEffectList().size();
        if (effects < size_t(kSprinklerBenchHeads) * 10) {
            state.SkipWithError("the heads made fewer sprays and sounds than their models ask");
            break;
        }
        for (auto& h : lot.heads)
            h->OnWalkthroughStop();
        state.ResumeTiming();
    }
    state.counters["effects"] = double(effects);
}
BENCHMARK(BM_SprinklerWalkthroughStart)->Unit(benchmark::kMillisecond);

void BM_SprinklerEffectsAlone(benchmark::State& state)
{
    SprinklerLot lot;
    std::vector<ObjectHandle> made;
    for (auto _ : state) {
        for (auto& h : lot.heads) {
            const Vec3 at = h->GetPosition();
            if (Effect* sound = lot.scene->AddWaterfallSound(at, h.get()))
                made.push_back(sound->Handle());
            for (int n = 0; n < 9; ++n)
                if (Effect* spray = lot.scene->AddEffect(L"sprn", at, {0, 1, 0}, h.get()))
                    made.push_back(spray->Handle());
        }
        state.PauseTiming();
        state.counters["effects"] = double(made.size());
        lot.scene->ReleaseEffects(made);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SprinklerEffectsAlone)->Unit(benchmark::kMillisecond);

} // namespace
