/*
 * Four Google Benchmark timings, in two pairs of a full operation and its cheaper core. Each
 * function builds its objects, hosts and text before the timed loop, so only the repeated work is
 * measured. Both members of a pair get the same priorities or the same characters, which makes
 * their times comparable.
 */
#include "core/Host.h"
#include "document/ObjectList.h"
#include "objects/tests/FakeDesignHost.h"
#include "plan/objects/CadObject.h"
#include "plan/objects/CadSymbol.h"
#include "plan/objects/Text.h"
#include "plan/objects/TextModel.h"
#include "render/Model.h"
#include "render/RText.h"
#include "render/tests/FakeRenderHost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

// The symbol tool's set-up on every mouse move in a design of 10,000 plan objects (the next
// render priority and the symbol placed at its natural size), beside a bare scan of as many
// priorities: the floor, under 8 ms. And the 3D text's rebuild of 1,000 characters beside the
// letters' model alone.

namespace {

class PlacementBenchObject : public CadObject
{
public:
    explicit PlacementBenchObject(uint32_t priority) : CadObject(kNoHandle) { SetRenderPriority(priority); }
};

// Index 0 is the one font with a name and every lookup resolves to it, so the text benchmarks do
// not depend on the program's font settings.
struct PlacementBenchFonts : FakeRenderHost
{
    std::wstring GetFontName(int index) override { return index == 0 ? L"Liberation Sans" : L""; }
    int FindFontOrDefault(std::wstring_view) override { return 0; }
};

void BM_SymbolToolMove(benchmark::State& state)
{
    std::vector<std::unique_ptr<PlacementBenchObject>> objects;
    ObjectList list(nullptr);
    for (uint32_t i = 0; i < 10000; ++i) {
        // Since 7 and 10,000 share no factor, each priority offset from 0 to 9,999 occurs exactly
        // once but out of order: i = 1 gives 7 and i = 1,429 gives 10,003 % 10,000 = 3.
        objects.push_back(std::make_unique<PlacementBenchObject>(CadObject::kRenderClass + i * 7 % 10000));
        list.Add(objects.back().get(), false);
    }
    CadSymbol symbol(kNoHandle);
    float x = 0.0f;
    for (auto _ : state) {
        symbol.SetRenderPriority(list.NextRenderPriority(CadObject::kRenderClass));
        symbol.Pos = {x += 1.0f, 0.0f, 50.0f};
        // Reset in each pass so that a size left by the previous pass does not carry over.
        symbol.Size[0] = symbol.Size[1] = 0.0f;
        symbol.UpdateMatrix();
        symbol.Rebuild();
        benchmark::DoNotOptimize(symbol.GetRenderPriority());
    }
    // The list holds plain pointers while the vector owns the objects, so they are taken out while
    // both are still alive.
    for (auto& o : objects)
        list.Remove(o.get());
}
BENCHMARK(BM_SymbolToolMove)->Unit(benchmark::kMillisecond);

void BM_ScanTenThousandPriorities(benchmark::State& state)
{
    std::vector<std::unique_ptr<PlacementBenchObject>> objects;
    std::vector<Object*> order;
    for (uint32_t i = 0; i < 10000; ++i) {
        objects.push_back(std::make_unique<PlacementBenchObject>(CadObject::kRenderClass + i * 7 % 10000));
        order.push_back(objects.back().get());
    }
    for (auto _ : state) {
        uint32_t highest = 0;
        for (Object* o : order)
            highest = std::max(highest, o->GetRenderPriority());
        // Keeps the compiler from dropping the scan as unused work.
        benchmark::DoNotOptimize(highest);
    }
}
BENCHMARK(BM_ScanTenThousandPriorities)->Unit(benchmark::kMillisecond);

std::wstring PlacementBenchThousand()
{
    std::wstring text;
    // Every fiftieth character is a line break, giving 20 breaks and 980 letters in lines of 49.
    // The letters follow i and not the column, so the first line starts with A and the second, at
    // i = 50, with Y.
    for (int i = 0; i < 1000; ++i)
        text += i % 50 == 49 ? L'\n' : wchar_t(L'A' + i % 26);
    return text;
}

void BM_TextRebuildThousand(benchmark::State& state)
{
    PlacementBenchFonts fonts;
    // The hosts are installed before the Text is made and, being declared earlier, are destroyed
    // after it.
    ScopedHost<RenderHost> fontScope(fonts);
    FakeDesignHost design;
    ScopedHost<DesignHost> designScope(design);
    Text text;
    text.Rich->SetText(PlacementBenchThousand(), 0, 0, 0, 0xFF000000u, false);
    for (auto _ : state)
        text.Rebuild();
}
BENCHMARK(BM_TextRebuildThousand)->Unit(benchmark::kMillisecond);

void BM_TextModelAloneThousand(benchmark::State& state)
{
    PlacementBenchFonts fonts;
    ScopedHost<RenderHost> fontScope(fonts);
    RText text;
    text.SetText(PlacementBenchThousand(), 0, 0, 0, 0xFF000000u, false);
    Model model;
    // The same model can serve all passes because BuildTextModel replaces its parts instead of
    // adding to them.
    for (auto _ : state)
        BuildTextModel(model, text, 48.0f, 1.0f, 12.0f);
}
BENCHMARK(BM_TextModelAloneThousand)->Unit(benchmark::kMillisecond);

} // namespace
