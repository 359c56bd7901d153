// The information panel repaints its slide show every 20 ms: one paint of a cross-fade (two
// smoothly scaled tiles, the second blended) beside the one plain picture draw of a preview
// without a show, both into 300 x 300.
#include "catalog/browser/BitmapAnim.h"
#include "catalog/tests/PatternStrip.h"
#include "core/ProgramClock.h"
#include "platform/draw/DcRenderTarget.h"
#include "platform/draw/DrawContext.h"

#include <benchmark/benchmark.h>

static void BM_SlideShowCrossFadePaint(benchmark::State& state)
{
    // Halfway through the first slide's fade, for every paint.
    SetProgramMillisecondClock([]() -> uint64_t { return 1500; });
    BitmapAnim show(PatternStrip());
    show.AddFrame(L"Summer", 0, 2.0f, 1.0f);
    show.AddFrame(L"Fall", 1, 2.0f, 1.0f);
    show.current = 0;
    show.slideStart = 0;
    DrawBitmap memory(300, 300);
    const Rect whole{0, 0, 300, 300};
    for (auto _ : state) {
        DrawContext dc(memory);
        show.Paint(dc, whole, whole);
        benchmark::DoNotOptimize(memory.Row(150));
    }
    state.counters["fade"] = show.GetFadeFraction();
    SetProgramMillisecondClock(nullptr);
}
BENCHMARK(BM_SlideShowCrossFadePaint)->Unit(benchmark::kMicrosecond);

static void BM_PlainPreviewDraw(benchmark::State& state)
{
    const DrawBitmap tile = PatternStrip().Copy({0, 0, 200, 200});
    DrawBitmap memory(300, 300);
    const Rect whole{0, 0, 300, 300};
    for (auto _ : state) {
        DcRenderTarget target;
        target.BindDC(memory, whole);
        target.BeginDraw();
        target.DrawPicture(tile, whole, 1.0f, true);
        benchmark::DoNotOptimize(target.EndDraw());
    }
}
BENCHMARK(BM_PlainPreviewDraw)->Unit(benchmark::kMicrosecond);
