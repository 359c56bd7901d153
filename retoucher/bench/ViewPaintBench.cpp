// The view's frame of a 4096 x 4096 picture at 1920 x 1080: with a noisy selection (an outline
// of many short pieces) beside the bare stretch of the picture alone, also the frame that takes
// the outline to the screen anew (after a zoom); pointer moves over the view with the Draw
// tool's outline beside the same moves without one; and the CPU the editor's main loop uses
// while nothing happens.
#include "retoucher/App.h"
#include "retoucher/CreatorRegistry.h"
#include "retoucher/DrawTool.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/Image.h"
#include "retoucher/Scene.h"
#include "retoucher/SelectRectTool.h"
#include "retoucher/StrokeTool.h"
#include "retoucher/View.h"

#include "core/StringTable.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/Wnd.h"

#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/MessagePump.h"
#include "platform/window/WindowHandle.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <sys/resource.h>

namespace {

using namespace retoucher;

constexpr int kPictureSide = 4096;

std::unique_ptr<Image> Picture(bool noise)
{
    auto image = std::make_unique<Image>();
    if (!image->Create(kPictureSide, kPictureSide))
        std::abort();
    uint32_t seed = 12345;
    for (int y = 0; y < kPictureSide; ++y)
        for (int x = 0; x < kPictureSide; ++x) {
            seed = seed * 1664525u + 1013904223u;
            image->Row(y)[x] = noise ? ((seed >> 28) & 1 ? 0xFFFFFF : 0) : uint32_t(x * 7 + y * 13) & 0xFFFFFF;
        }
    return image;
}

void Paint(benchmark::State& state, bool selection, bool newOutline = false)
{
    Scene scene({0, 1});
    scene.picture = Picture(false);
    if (selection) {
        scene.mask = Picture(true);
    } else {
        scene.mask = std::make_unique<Image>();
        scene.mask->Create(kPictureSide, kPictureSide);
        scene.mask->Fill(0);
    }
    scene.UpdateSelection();
    View view({1, 1});
    view.Geometry().client = {0, 0, 1920, 1080};
    DrawBitmap frame(1920, 1080);
    {
        // The first frame converts the outline to the screen once; the frames measured reuse it.
        DrawContext dc(frame);
        view.OnDraw(dc);
    }
    for (auto _ : state) {
        // A zoom or a new selection: the outline goes to the screen again.
        if (newOutline)
            ++scene.outlineVersion;
        DrawContext dc(frame);
        view.OnDraw(dc);
        benchmark::DoNotOptimize(frame.Row(540));
    }
    state.counters["outline pieces"] = double(scene.outline.size());
}

void PaintBareStretch(benchmark::State& state) { Paint(state, false); }
void PaintNoisySelection(benchmark::State& state) { Paint(state, true); }
void PaintNoisySelectionNewOutline(benchmark::State& state) { Paint(state, true, true); }

// Pointer moves across the view (1280 x 800) of a 4096 x 4096 picture, each move followed by the
// repaint it asks for: with Draw's outline (the old and the new outline's squares repainted),
// the same moves with the rectangle selection, which draws nothing at the pointer, and Draw's
// outline with the whole view repainted on every move (as it was before the outline's squares
// alone were).
enum class Moves { Ring, NoRing, RingWholeView };

void PointerMoves(benchmark::State& state, Moves kind)
{
    if (!StartWindowSystem() || !StringTable::LoadProgram("retoucher"))
        std::abort();
    CreatorRegistry::Get();
    {
        App app({});
        EditorSettings settings;
        settings.Reset(nullptr);
        app.settings = &settings;
        EditorSettings::SetCurrent(&settings);
        settings.drawSize = 40;
        auto* scene = static_cast<Scene*>(app.CreateControl(Scene::ClassId));
        if (!scene)
            std::abort();
        scene->NewPicture();
        Wnd frame;
        if (!frame.CreatePopup(nullptr, {0, 0, 1280, 800}, kWndVisible))
            std::abort();
        auto* view = static_cast<View*>(app.CreateControl(View::ClassId));
        if (!view || !view->Create(&frame, {0, 0, 1280, 800}))
            std::abort();
        scene->SetPicture(Picture(false));
        auto mask = std::make_unique<Image>();
        mask->Create(kPictureSide, kPictureSide);
        mask->Fill(0);
        scene->SetMask(std::move(mask));
        scene->SetTool(kind == Moves::NoRing ? SelectRectTool::ClassId : DrawTool::ClassId);
        ScriptedInput input;
        for (int i = 0; i < 20; ++i)
            PumpWindowMessages();
        int step = 0, rings = 0;
        for (auto _ : state) {
            // Back and forth across the middle of the picture, 3 pixels a move.
            const int x = 340 + std::abs(step % 400 - 200) * 3;
            input.MoveTo(view, {x, 400 + (step % 7)});
            if (kind == Moves::RingWholeView)
                view->Invalidate();
            PumpWindowMessages();
            auto* tool = dynamic_cast<StrokeTool*>(scene->currentTool);
            rings += tool && !tool->lastOutline.IsEmpty();
            ++step;
        }
        state.counters["moves per second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        // The outline was drawn after (nearly) every move: the repaints did happen.
        state.counters["moves with the outline drawn"] = double(rings) / double(std::max<int64_t>(1, state.iterations()));
    }
    StringTable::LoadProgram("designer");
    // The window system goes before the program's statics do.
    StopWindowSystem();
}

void PointerMovesWithRing(benchmark::State& state) { PointerMoves(state, Moves::Ring); }
void PointerMovesWithoutRing(benchmark::State& state) { PointerMoves(state, Moves::NoRing); }
void PointerMovesWithRingWholeViewRepaint(benchmark::State& state) { PointerMoves(state, Moves::RingWholeView); }

// Half a second of the idle loop (pump, then sleep until an event or 100 ms): the CPU it took.
void IdleLoop(benchmark::State& state)
{
    StartWindowSystem();
    for (auto _ : state) {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (std::chrono::steady_clock::now() < end)
            if (!PumpWindowMessages())
                WaitForWindowMessage(100);
        getrusage(RUSAGE_SELF, &after);
        const double cpu = double(after.ru_utime.tv_sec - before.ru_utime.tv_sec) +
                           double(after.ru_utime.tv_usec - before.ru_utime.tv_usec) * 1e-6 +
                           double(after.ru_stime.tv_sec - before.ru_stime.tv_sec) +
                           double(after.ru_stime.tv_usec - before.ru_stime.tv_usec) * 1e-6;
        state.counters["cpu share"] = cpu / 0.5;
    }
    // The window system goes before the program's statics do, or its end crashes the run.
    StopWindowSystem();
}

} // namespace

BENCHMARK(PaintBareStretch)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintNoisySelection)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintNoisySelectionNewOutline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PointerMovesWithRing)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(PointerMovesWithoutRing)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(PointerMovesWithRingWholeViewRepaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(IdleLoop)->Unit(benchmark::kMillisecond)->Iterations(2);
