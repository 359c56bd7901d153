// Figures of a ruler's repaint: a 3840 px top ruler (scale, labels and marker into its off-screen
// picture) beside a bare fill of a picture of that size.
#include "platform/draw/DrawBitmap.h"
#include "platform/window/WindowHandle.h"
#include "render/Rulerbar.h"
#include "ui/UiTheme.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kLength = 3840, kThickness = 16;

void StartDrawing()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static const bool started = StartWindowSystem();
    (void)started;
}

void BM_RulerRepaint3840(benchmark::State& state)
{
    StartDrawing();
    Rulerbar ruler(0, nullptr);
    ruler.cursorShown = true;
    ruler.cursorStart = {1000, 0};
    ruler.cursorEnd = {1000, kThickness - 1};
    DrawBitmap picture(kLength, kThickness);
    // 1.5 inches a pixel: a 5 ft step every 40 px, 96 labels.
    const Rulerbar::Scale scale = Rulerbar::ComputeScale(1.5f, false);
    for (auto _ : state) {
        picture.Fill(UiColors().RulerBackColor);
        ruler.DrawHorizontalScale(picture, scale.step, scale.stepPixels, scale.subdivisions, 100);
        ruler.DrawCursorMarker(picture);
        benchmark::DoNotOptimize(picture.Pixel(0, 0));
    }
}
BENCHMARK(BM_RulerRepaint3840);

void BM_BareFill3840(benchmark::State& state)
{
    StartDrawing();
    DrawBitmap picture(kLength, kThickness);
    for (auto _ : state) {
        picture.Fill(UiColors().RulerBackColor);
        benchmark::DoNotOptimize(picture.Pixel(0, 0));
    }
}
BENCHMARK(BM_BareFill3840);

} // namespace
