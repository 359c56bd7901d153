// The program's own view of its default design, started as a user starts it (past the greeting
// windows, which would wait for a click): its first frame once, cold, then one navigation step
// (a wheel notch, in and out in turn) plus the frame, beside the frame alone of the same draws,
// both warm; and each of those beside its floor in one run, alternating, in processor time: the
// frame beside the same frame without the post chain (at most 1.5 times it), the navigation step
// with its frame beside the frame alone (at most 1.2 times it), both on whole frames; and the
// frames of an orbit as the program draws them while the camera moves beside the same orbit's
// whole frames (the moving frames at most half of them: twice the screen updates). Run it off
// screen (QT_QPA_PLATFORM=offscreen): the view then draws into its own target at 1280 x 720.
#include "app/App.h"
#include "app/tests-gui/SkipGreetings.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "render/shaders/Shader.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include <sys/resource.h>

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
    view->lowResolutionWhileMoving = false;
    for (auto _ : state) {
        if (Navigate) {
            view->Dolly(direction * 20 * -6, centre, view->Record().eye, view->Record().target);
            direction = -direction;
        }
        view->RenderFrame();
        g_D3DContext->Finish();
    }
    view->lowResolutionWhileMoving = true;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DefaultDesignNavigationStepAndFrame720p(benchmark::State& state) { RunDefaultDesign<true>(state); }
void BM_DefaultDesignFrame720p(benchmark::State& state) { RunDefaultDesign<false>(state); }

// The processor time of the whole process: the software rasteriser's threads with the program's.
double ProcessorMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// The post chain of the design's view on or off: fog, vignette and depth of field of the
// settings, the sun rays and the screen effects of the design's render flags, and the
// anti-aliasing slot (parked in smaa while off).
void SetPostChain(bool on, Shader*& smaa)
{
    constexpr uint32_t kPostFeatures = 0x40 | 0x10 | 0x800 | 0x400;
    struct Kept
    {
        bool fog, vignette, focus;
        uint32_t flags;
    };
    Settings* s = Settings::Current();
    if (!s || !g_Device)
        return;
    static const Kept saved{s->Fog, s->Vig, s->Dof, s->RP_Design};
    s->Fog = on && saved.fog;
    s->Vig = on && saved.vignette;
    s->Dof = on && saved.focus;
    s->RP_Design = on ? saved.flags : saved.flags & ~kPostFeatures;
    Shader*& slot = g_Device->shaders[70];
    if (on == (slot == nullptr))
        std::swap(slot, smaa);
}

// Two frames a turn, one of each kind, so that the load of a shared machine falls on both
// alike; the counters are the processor milliseconds of each, their ratio and its floor.
template <class First, class Second>
void RunBeside(benchmark::State& state, double floor, First first, Second second)
{
    View* view = StartedView();
    if (!view) {
        state.SkipWithError("the program did not start");
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto timed = [&](auto&& frame, double& processor) {
        const double processorStart = ProcessorMilliseconds();
        const Clock::time_point start = Clock::now();
        frame(*view);
        g_D3DContext->Finish();
        processor += ProcessorMilliseconds() - processorStart;
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    // The first frames of both kinds build what they still miss.
    double unused = 0;
    for (int i = 0; i < 2; ++i) {
        timed(first, unused);
        timed(second, unused);
    }
    double a = 0, b = 0;
    for (auto _ : state) {
        const double wall = timed(first, a);
        state.SetIterationTime(wall + timed(second, b));
    }
    const double n = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["processor_ms"] = a / n;
    state.counters["floor_processor_ms"] = b / n;
    state.counters["ratio"] = b > 0 ? a / b : 0;
    state.counters["at_most"] = floor;
}

void BM_DefaultDesignFrameBesideNoPostChain720p(benchmark::State& state)
{
    Shader* smaa = nullptr;
    RunBeside(
        state, 1.5,
        [&](View& view) {
            SetPostChain(true, smaa);
            view.RenderFrame();
        },
        [&](View& view) {
            SetPostChain(false, smaa);
            view.RenderFrame();
        });
    SetPostChain(true, smaa);
}

void BM_DefaultDesignNavigationStepBesideFrame720p(benchmark::State& state)
{
    const int centre[2] = {kWidth / 2, kHeight / 2};
    float direction = 1;
    RunBeside(
        state, 1.2,
        [&](View& view) {
            view.lowResolutionWhileMoving = false;
            view.Dolly(direction * 20 * -6, centre, view.Record().eye, view.Record().target);
            direction = -direction;
            view.RenderFrame();
        },
        [](View& view) { view.RenderFrame(); });
    if (View* view = View::Current())
        view->lowResolutionWhileMoving = true;
}

// An orbit's frames, the camera turned a little before each as a right-button drag turns it:
// as the program draws them while the camera moves, beside whole frames of the same orbit.
void BM_DefaultDesignOrbitFramesBesideWholeFrames720p(benchmark::State& state)
{
    int step = 0;
    auto orbit = [&step](View& view, bool low) {
        view.lowResolutionWhileMoving = low;
        int start[2] = {kWidth / 2, kHeight / 2};
        // Back and forth over twenty pixels a frame, as the program's drag sessions move.
        int cursor[2] = {start[0] + ((step++ / 8) % 2 == 0 ? 20 : -20), start[1]};
        const Vec3 eye = view.Record().eye;
        view.OrbitDrag(cursor, start, eye);
        view.RenderFrame();
    };
    RunBeside(
        state, 0.5, [&](View& view) { orbit(view, true); }, [&](View& view) { orbit(view, false); });
    if (View* view = View::Current())
        view->lowResolutionWhileMoving = true;
}

// Registered first: the cold frame must be the program's first.
BENCHMARK(BM_DefaultDesignFirstFrame720p)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_DefaultDesignNavigationStepAndFrame720p)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DefaultDesignFrame720p)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DefaultDesignFrameBesideNoPostChain720p)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4);
BENCHMARK(BM_DefaultDesignNavigationStepBesideFrame720p)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4);
BENCHMARK(BM_DefaultDesignOrbitFramesBesideWholeFrames720p)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4);

} // namespace
