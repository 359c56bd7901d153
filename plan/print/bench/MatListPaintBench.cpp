// A paint of the material list window with 2,000 rows (the whole table laid out and drawn, as
// every paint does) beside the bare drawing of the same texts at the same places.
#include "core/LocaleNumber.h"
#include "core/Measure.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/DrawFont.h"
#include "platform/window/WindowHandle.h"
#include "plan/print/MatList.h"
#include "plan/print/MatListWin.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kMatListBenchRows = 2000;

// The last argument 0 keeps a platform the caller has already set in the environment. The static
// makes the window system start once, though both benchmarks call this.
void MatListBenchStartDrawing()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static const bool started = StartWindowSystem();
    (void)started;
}

// Rows fall into groups of 100, which makes 20 groups. Row 250, for example, is "Plant 250" in
// "Group 2" at a price of 251.25.
MatList MatListBenchList()
{
    MatList list;
    for (int k = 0; k < kMatListBenchRows; ++k) {
        const std::wstring text = L"Plant " + std::to_wstring(k);
        list.SetPrice(L"Group " + std::to_wstring(k / 100), text, text, 1.25 + k);
    }
    for (MatListGroup& group : list.groups)
        for (MatListItem& item : group.items)
            item.quantity = 3;
    // Comes after the loop so that the totals are taken over the final quantities.
    list.ComputeTotals();
    return list;
}

void BM_MatListWinPaint2000Rows(benchmark::State& state)
{
    MatListBenchStartDrawing();
    MatList list = MatListBenchList();
    MatListWin window(nullptr, &list);
    // The same resolution as the font of the bare drawing, so that the two figures compare.
    window.layoutDpi = 96;
    DrawBitmap picture(800, 600);
    for (auto _ : state) {
        DrawContext dc(picture);
        dc.FillRect({0, 0, 800, 600}, Rgb(255, 255, 255));
        window.Layout(dc, {0, 0, 800, 600});
        int y = 0;
        // The area reaches down to INT_MAX, so the picture's height of 600 does not limit the
        // rows.
        window.DrawAll(dc, y, {0, 0, 800, INT_MAX});
        benchmark::DoNotOptimize(y);
    }
}

// Clears the same picture as the window's paint, and formats the numbers inside the loop, so both
// costs are in this figure too.
void BM_BareDrawTextOfTheRows(benchmark::State& state)
{
    MatListBenchStartDrawing();
    const MatList list = MatListBenchList();
    const DrawFont font = DrawFont::FromPoints(L"MS Shell Dlg", 80, 96);
    DrawBitmap picture(800, 600);
    for (auto _ : state) {
        DrawContext dc(picture);
        dc.FillRect({0, 0, 800, 600}, Rgb(255, 255, 255));
        dc.SetFont(font);
        int y = 0;
        for (const MatListGroup& group : list.groups)
            for (const MatListItem& item : group.items) {
                dc.TextOut(2, y, item.customDescription);
                dc.TextOut(400, y, FormatDisplayQuantity(item.quantityKind, item.quantity));
                dc.TextOut(550, y, FormatLocaleNumber(item.unitPrice, true));
                dc.TextOut(680, y, FormatLocaleNumber(item.cost, true));
                // Rows are 17 pixels apart: row 35 starts at 595, and the rows from 36 on (612)
                // lie below the picture, though their calls are still made.
                y += 17;
            }
        benchmark::DoNotOptimize(y);
    }
}

} // namespace

BENCHMARK(BM_MatListWinPaint2000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDrawTextOfTheRows)->Unit(benchmark::kMillisecond);
