// The program's own view of its default design, started as a user starts it (past the greeting
// windows, which would wait for a click): its first frame once, cold, then one navigation step
// (a wheel notch, in and out in turn) plus the frame, beside the frame alone of the same draws,
// both warm. Run it off screen (QT_QPA_PLATFORM=offscreen): the view then draws into its own
// target at 1280 x 720.
#include "app/App.h"
#include "app/tests-gui/SkipGreetings.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/View.h"
#include "render/Viewport.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The program, started once for every case, with its view at the measured size.
View* StartedView()
{
    static bool started = [] {
        SkipGreetingWindows();
        return App::InitInstance({});
    }();
    View* view = View::Current();
    if (!started || !view || !view->viewport || !g_D3DContext)
        return nullptr;
    view->viewport->Resize(kWidth, kHeight);
    view->SetView(2, true);
    return view;
}

// The first frame of the started program: the ground's tiles built, the programs compiled. It
// happens once, so it is one iteration, timed by hand.
void BM_DefaultDesignFirstFrame720p(benchmark::State& state)
{
    for (auto _ : state) {
        View* view = StartedView();
        if (!view) {
            state.SkipWithError("the program did not start");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        view->RenderFrame();
        g_D3DContext->Finish();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

template <bool Navigate>
void RunDefaultDesign(benchmark::State& state)
{
    View* view = StartedView();
    if (!view) {
        state.SkipWithError("the program did not start");
        return;
    }
    const int centre[2] = {kWidth / 2, kHeight / 2};
    float direction = 1;
    // Timed warm: the first frames build what is still missing.
    for (int i = 0; i < 3; ++i)
        view->RenderFrame();
    g_D3DContext->Finish();
    for (auto _ : state) {
        if (Navigate) {
            view->Dolly(direction * 20 * -6, centre, view->Record().eye, view->Record().target);
            direction = -direction;
        }
        view->RenderFrame();
        g_D3DContext->Finish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DefaultDesignNavigationStepAndFrame720p(benchmark::State& state) { RunDefaultDesign<true>(state); }
void BM_DefaultDesignFrame720p(benchmark::State& state) { RunDefaultDesign<false>(state); }

// Registered first: the cold frame must be the program's first.
BENCHMARK(BM_DefaultDesignFirstFrame720p)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_DefaultDesignNavigationStepAndFrame720p)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DefaultDesignFrame720p)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
