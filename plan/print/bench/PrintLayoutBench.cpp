// Figures of the sheet preview: the sheet count of one repaint on a printer opened afresh (as
// the preview does) beside the same count from printer measures taken once.
#include "core/PrinterMargins.h"
#include "plan/print/PrintLayout.h"
#include "platform/print/Printer.h"
#include "platform/window/WindowHandle.h"
#include "settings/tests/FakeSettingsHost.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// The printer must be set before the first query, since each query opens another one like it and
// reads its measures.
struct FreshPrinter : FakeSettingsHost
{
    bool GetPrinterDeviceCaps(PrinterDeviceCaps& caps) override
    {
        const print::DeviceMetrics m = printer->OpenLike()->Metrics();
        // Filled by position, so the order here must follow the fields of PrinterDeviceCaps.
        caps = {m.horzRes, m.vertRes, m.logPixelsX, m.logPixelsY, m.physicalOffsetX, m.physicalOffsetY,
                m.physicalWidth, m.physicalHeight};
        return true;
    }
    std::unique_ptr<print::Printer> printer;
};

// Answers with a plain copy of caps, so the difference from FreshPrinter is the cost of opening
// the printer and reading it.
struct CachedPrinter : FakeSettingsHost
{
    bool GetPrinterDeviceCaps(PrinterDeviceCaps& out) override
    {
        out = caps;
        return true;
    }
    PrinterDeviceCaps caps;
};

void StartPrinting()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static const bool started = StartWindowSystem();
    (void)started;
}

// At 17 x 11 the drawing is larger than the 8 x 10.5 in printable area of the benchmarks' page.
void SetDrawing(PrintLayout& layout)
{
    layout.drawingWidth = 17;
    layout.drawingHeight = 11;
    layout.fit = false;
}

void BM_ComputeLayoutFreshPrinter(benchmark::State& state)
{
    StartPrinting();
    FreshPrinter host;
    host.printer = print::Printer::OpenFixed({8.5f, 11, 0.25f, 600});
    // Declared after the host, so the scope ends before the host is destroyed.
    ScopedHost<SettingsHost> scope(host);
    PrintLayout layout;
    SetDrawing(layout);
    const Rect area{10, 30, 210, 130};
    for (auto _ : state) {
        Rect paper, drawing;
        benchmark::DoNotOptimize(layout.ComputeLayout(&area, &paper, &drawing));
    }
}
BENCHMARK(BM_ComputeLayoutFreshPrinter);

void BM_ComputeLayoutCachedMeasures(benchmark::State& state)
{
    StartPrinting();
    CachedPrinter host;
    // The same page as the fresh printer's, in pixels at 600 dpi: 8.5 x 11 in is 5100 x 6600, the
    // 0.25 in margin is 150, and 5100 - 2 * 150 leaves 4800 printable. Change both together or the
    // figures no longer compare.
    host.caps = {4800, 6300, 600, 600, 150, 150, 5100, 6600};
    ScopedHost<SettingsHost> scope(host);
    PrintLayout layout;
    SetDrawing(layout);
    const Rect area{10, 30, 210, 130};
    for (auto _ : state) {
        Rect paper, drawing;
        benchmark::DoNotOptimize(layout.ComputeLayout(&area, &paper, &drawing));
    }
}
BENCHMARK(BM_ComputeLayoutCachedMeasures);

} // namespace
