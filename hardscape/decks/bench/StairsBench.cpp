// Deck stairs in a design over flat ground: one flight's full rebuild with its height found by
// rays beside those rays alone, and a deck's rebuild with two flights cut into its railing beside
// the same deck without them.
#include "app/App.h"
#include "core/FrameTiming.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/DeckStairs.h"
#include "objects/properties/PropList.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// One design for each benchmark run, built entirely in the constructor, so the timed loops start
// from a finished scene. Settings are made first, and the scene is made current before any object
// goes into it. The destructor only clears the current scene, which leaves the next run free to
// set its own.
struct Design
{
    explicit Design(int flights)
    {
        settings = std::make_unique<Settings>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        deck = static_cast<Deck*>(App::CreateControl(Deck::kClassId));
        // A 240 by 120 deck. CreateFromPoints flags its edges for railing although the point
        // values are zeros, so the flights have a railing to cut into.
        deck->CreateFromPoints({{600, 0, 600}, {840, 0, 600}, {840, 0, 720}, {600, 0, 720}}, {0, 0, 0, 0});
        deck->Elevation = 120;
        scene->AddObject(deck);
        Settle();
        DeckStairs::InitDefaultProps();
        // The middles of two different edges: z = 600 runs from x = 600 to 840, and x = 840 runs
        // from z = 600 to 720. A third flight would land on the first one's place again.
        const Vec3 places[2] = {{720, 0, 600}, {840, 0, 660}};
        for (int i = 0; i < flights; ++i) {
            auto* s = static_cast<DeckStairs*>(App::CreateControl(DeckStairs::kClassId));
            s->ApplyDefaults(DeckStairs::DefaultProps());
            HostPosition where;
            Deck::AttachToNearestEdge(*deck, places[i % 2], &where, nullptr, nullptr);
            s->Attach(where);
            scene->AddObject(s);
            stairs.push_back(s);
        }
        Settle();
    }
    ~Design() { App::SetScene(nullptr); }
    void Settle()
    {
        for (int k = 0; k < 3; ++k) {
            // The frame number goes up before each update, so the three passes count as separate
            // frames.
            ++FrameCount;
            scene->Update();
        }
    }
    std::unique_ptr<Settings> settings;
    Scene* scene = nullptr;
    Deck* deck = nullptr;
    std::vector<DeckStairs*> stairs;
};

void BM_StairsRebuildAutoHeight(benchmark::State& state)
{
    Design design(1);
    DeckStairs* s = design.stairs.front();
    for (auto _ : state) {
        s->Rebuild();
        benchmark::ClobberMemory();
    }
    state.counters["treads"] = float(s->TreadCount);
}
BENCHMARK(BM_StairsRebuildAutoHeight)->Unit(benchmark::kMicrosecond);

void BM_StairsAutoHeightRaysAlone(benchmark::State& state)
{
    Design design(1);
    DeckStairs* s = design.stairs.front();
    for (auto _ : state) {
        // The builder is made anew in each iteration, so its construction is part of the measured
        // time.
        DeckStairsBuilder builder(*s, *design.deck);
        benchmark::DoNotOptimize(builder.ComputeAutoHeight());
    }
}
BENCHMARK(BM_StairsAutoHeightRaysAlone)->Unit(benchmark::kMicrosecond);

void BM_DeckRebuildWithStairs(benchmark::State& state)
{
    Design design(int(state.range(0)));
    for (auto _ : state) {
        design.deck->Rebuild();
        benchmark::ClobberMemory();
    }
}
// Argument 0 is the deck without stairs and 2 fills both places; the difference is what the
// flights add.
BENCHMARK(BM_DeckRebuildWithStairs)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
