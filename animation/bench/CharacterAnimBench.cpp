// The clip variants of a 60-bone figure's action: measured on the first request (cold, the clip
// cache empty as after start-up) and handed back from the library afterwards (warm), beside the
// floor of the cold request, reading its five clips alone.
#include "animation/CharacterAnimLib.h"
#include "app/App.h"
#include "catalog/Anim.h"
#include "catalog/tests/BfaBytes.h"
#include "document/tests/DataFolders.h"
#include "render/Model.h"
#include "render/Part.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int CharacterAnimBenchBones = 60;
constexpr int CharacterAnimBenchVariants = 5;

// A walking clip of two seconds: the hip carried 48 inches forward, every other bone turning.
std::string CharacterAnimBenchClip()
{
    std::vector<bfa::Track> tracks;
    tracks.push_back({"CC_Base_Hip", false, {{0, {0, 36, 0}, {0, 0, 0, 1}, {1, 1, 1}}, {2000, {0, 36, 48}, {0, 0, 0, 1}, {1, 1, 1}}}});
    for (int b = 1; b < CharacterAnimBenchBones; ++b) {
        bfa::Track t{"Bone" + std::to_string(b), false, {}};
        for (uint32_t ms = 0; ms <= 2000; ms += 250)
            t.keys.push_back({ms, {0, 2, 0}, {0, 0.2f * float(ms % 500) / 500.0f, 0, 1}, {1, 1, 1}});
        tracks.push_back(std::move(t));
    }
    return bfa::Clip(102, 2000, tracks);
}

struct CharacterAnimBenchData
{
    CharacterAnimBenchData()
    {
        const std::string clip = CharacterAnimBenchClip();
        for (int v = 0; v < CharacterAnimBenchVariants; ++v)
            folders.WriteProgramFile("data/character/anim/bench60_Walking" + std::to_string(v) + ".bfa", clip);
        App::CreateResourceManagers();
        model = std::make_unique<Model>(L"data\\character\\bench60.bfm");
        model->ResetParts();
        Part* hip = new Part(L"CC_Base_Hip", model.get());
        model->Root()->AddChild(hip);
        for (int b = 1; b < CharacterAnimBenchBones; ++b)
            hip->AddChild(new Part(L"Bone" + std::to_wstring(b), model.get()));
        model->UpdateMatrices();
    }
    ~CharacterAnimBenchData()
    {
        model.reset();
        App::DestroyResourceManagers();
    }
    DataFolders folders;
    std::unique_ptr<Model> model;
};

void BM_GetAnimSetCold(benchmark::State& state)
{
    CharacterAnimBenchData data;
    size_t variants = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // As after start-up: a fresh library and no clip read yet.
        App::DestroyResourceManagers();
        App::CreateResourceManagers();
        state.ResumeTiming();
        CharacterAnimSet* set = CharacterAnimLib::Get()->GetAnimSet(data.model.get(), L"Walking");
        variants = set ? set->variants.size() : 0;
        benchmark::DoNotOptimize(set);
    }
    state.counters["variants"] = double(variants);
}
BENCHMARK(BM_GetAnimSetCold)->Unit(benchmark::kMillisecond);

void BM_GetAnimSetWarm(benchmark::State& state)
{
    CharacterAnimBenchData data;
    CharacterAnimLib::Get()->GetAnimSet(data.model.get(), L"Walking");
    for (auto _ : state)
        benchmark::DoNotOptimize(CharacterAnimLib::Get()->GetAnimSet(data.model.get(), L"Walking"));
}
BENCHMARK(BM_GetAnimSetWarm);

// The floor of the cold request: the five clip files read, nothing measured.
void BM_ReadFiveClipsAlone(benchmark::State& state)
{
    CharacterAnimBenchData data;
    for (auto _ : state)
        for (int v = 0; v < CharacterAnimBenchVariants; ++v) {
            Anim clip(L"data\\character\\anim\\bench60_Walking" + std::to_wstring(v) + L".bfa");
            clip.Load();
            benchmark::DoNotOptimize(clip.GetTrackCount());
        }
}
BENCHMARK(BM_ReadFiveClipsAlone)->Unit(benchmark::kMillisecond);

} // namespace
