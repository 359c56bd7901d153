// Fifty steps of a dragged slider on the Effects page (each written into the settings, the view
// rendered once when the input is quiet) beside one frame of the view on its own.
#include "app/App.h"
#include "document/PathUtils.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "render/Device.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "render/bench/BenchProgramFolder.h"
#include "render/shaders/CreateAllShaders.h"
#include "settings/GrSettings.h"
#include "settings/Settings.h"
#include "ui/Slider.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The device, settings and view that both benchmarks draw with. Create must return true before
// view is used; the destructor runs either way.
struct ViewScene
{
    // Declared first, so it is destroyed after the members that follow.
    BenchProgramFolder folder{"sodwick-settings-bench"};
    Device device;
    Viewport viewport;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<View> view;

    bool Create()
    {
        App::SetDevelopment(true);
        if (!StartWindowSystem())
            return false;
        SetProgramFolder(FromNativePath(folder.home.string()) + L"\\");
        device.Create(nullptr);
        if (!g_D3DDevice)
            return false;
        CreateAllShaders();
        settings = std::make_unique<Settings>();
        viewport.Resize(640, 360);
        view = std::make_unique<View>();
        view->SetViewport(&viewport);
        view->currentView = 2;
        view->UpdateCamera();
        return true;
    }
    ~ViewScene()
    {
        // The view goes first and the device last, the reverse of the order in Create.
        view.reset();
        settings.reset();
        device.Release();
    }
};

void BM_RenderFrame(benchmark::State& state)
{
    ViewScene scene;
    if (!scene.Create()) {
        // SkipWithError does not leave the function; the return keeps the unfinished scene from
        // being rendered.
        state.SkipWithError("no device");
        return;
    }
    // Timed warm: the first frames compile the programs and build the ground.
    for (int i = 0; i < 3; ++i)
        scene.view->RenderFrame();
    for (auto _ : state)
        scene.view->RenderFrame();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

void BM_FiftyEffectsSliderSteps(benchmark::State& state)
{
    ViewScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no device");
        return;
    }
    GrSettings dialog;
    // The timed loop needs the open dialog, so it sits in the hook, which must be set before
    // DoModal.
    SetModalHook([&](Dialog& d) {
        auto& host = static_cast<GrSettings&>(d);
        auto* amount = static_cast<Slider*>(host.effects.GetDlgItem(10379));
        for (auto _ : state) {
            // One iteration moves the slider from 20 to 69, so each step brings a new value, and
            // so does the return to 20.
            for (int i = 0; i < 50; ++i) {
                amount->SetValue(float(20 + i));
                host.effects.SendMessage(WM_HSCROLL, uintptr_t(10379) << 16, 0);
            }
            // Kept inside the timed loop so that the postponed render counts in each iteration.
            host.FlushRender();
        }
        host.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
    });
    dialog.DoModal();
    // Cleared because the lambda refers to this function's locals.
    SetModalHook({});
}
BENCHMARK(BM_FiftyEffectsSliderSteps)->Unit(benchmark::kMillisecond);

} // namespace
