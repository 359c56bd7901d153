// What the global illumination and the camera probe cost: a 512 x 512 frame that traces eight
// GI directions beside the plain frame, and a whole probe capture (six faces, mips, prefilter)
// beside six plain renders of the same size.
#include "app/App.h"
#include "core/MathConst.h"
#include "platform/gpu/GpuContext.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/GI.h"
#include "render/ProbeMgr.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/RenderTarget.h"
#include "render/bench/BenchProgramFolder.h"
#include "render/shaders/CreateAllShaders.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
// Times a GI frame against a plain one, and a probe capture against six plain renders. Each
// benchmark builds its own GIScene, whose Create sets up the device, target and active view, and
// is skipped if that fails or if the compute support it needs is absent. The frames are given no
// items to draw, so the renderer's own passes are what is measured. The GI and probe loops reset
// their state on every pass, so that each iteration has the full work to do again.
constexpr int kSize = 512;

struct GIScene
{
    BenchProgramFolder folder{"sodwick-gi-bench"};
    Device device;
    RenderTarget target;
    std::unique_ptr<RenderContext> view;

    bool Create()
    {
        App::SetDevelopment(true);
        device.Create(nullptr);
        if (!g_D3DDevice)
            return false;
        // Measured on whatever device runs the benchmark, the software rasteriser included.
        device.softwareRasterizer = false;
        CreateAllShaders();
        const int32_t size[2] = {kSize, kSize};
        target.Create(size, nullptr, false);
        target.outputView = target.ldrA.target;
        Camera camera;
        camera.SetView({0, 60, -300}, 0, 0);
        Mat4 projection;
        Mat4PerspectiveFov(projection, kPi / 3, 1, 6, 48000);
        LightingRecord lighting = LightingRecord::DeviceDefault();
        // Sets every feature bit. A benchmark that wants fewer clears them in the view's lighting
        // after Create, as the six plain renders do.
        lighting.featureFlags = 0xFFFFFFFFu;
        view = std::make_unique<RenderContext>(2, 1, &target, nullptr, camera, projection, kPi / 3, 6, 48000, 0,
                                               &lighting, true);
        RenderContext::Activate(view.get());
        return true;
    }
    ~GIScene()
    {
        // Deactivated first, as the context is destroyed on the next line; the target is released
        // while the device is still up.
        RenderContext::Activate(nullptr);
        view.reset();
        target.Release();
        device.Release();
    }
    void Frame()
    {
        device.Render(nullptr, 0xFF806040u, nullptr);
        g_D3DContext->Finish();
    }
};

void BM_FrameWithEightGIRays512(benchmark::State& state)
{
    App::SetShuttingDown(true);
    GIScene scene;
    // The order of the tests counts: the device's field is read only once Create has succeeded.
    if (!scene.Create() || !scene.device.computeShaders) {
        state.SkipWithError("no OpenGL 4.5 context with compute programs");
        return;
    }
    if (!scene.device.gi)
        scene.device.gi = new GI();
    GI& gi = *scene.device.gi;
    scene.Frame();
    for (auto _ : state) {
        // Settled and still: every frame traces its eight directions.
        gi.samplesDone = 0;
        // A snapshot equal to the current view, with the reset time set 2 back from the program
        // time, stands for a camera that has been still for a while.
        gi.viewSnapshot = scene.view->view;
        gi.resetTime = float(TheRenderHost().ProgramTime() - 2);
        ++scene.device.frameNumber;
        scene.Frame();
    }
    state.counters["rays"] = double(gi.lastBatchTraced);
}

void BM_PlainFrame512(benchmark::State& state)
{
    App::SetShuttingDown(true);
    GIScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    scene.Frame();
    for (auto _ : state)
        scene.Frame();
}

void BM_ProbeCapture(benchmark::State& state)
{
    App::SetShuttingDown(true);
    GIScene scene;
    if (!scene.Create() || !ProbeMgr::ComputeAvailable()) {
        state.SkipWithError("no OpenGL 4.5 context with compute programs");
        return;
    }
    ProbeMgr& probes = *scene.device.probes;
    for (auto _ : state) {
        // Released: the next update captures all six faces, the mips and the prefilter.
        probes.Release();
        probes.Update();
        g_D3DContext->Finish();
    }
    state.counters["faces"] = double(probes.facesRendered);
}

void BM_SixPlainRenders512(benchmark::State& state)
{
    App::SetShuttingDown(true);
    GIScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    // Create set all the bits, so this leaves 0xFFFFFFDF. It has to follow Create, which makes the
    // view, and precede the first frame.
    scene.view->lighting.featureFlags &= ~0x20u; // no probe capture inside
    scene.Frame();
    // One iteration is six frames, so its time compares with one probe capture without scaling.
    for (auto _ : state)
        for (int face = 0; face < 6; ++face)
            scene.Frame();
}
} // namespace

// The iteration counts are fixed, so each reported time is the mean of just three passes here, or
// two for the probe pair.
BENCHMARK(BM_FrameWithEightGIRays512)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainFrame512)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProbeCapture)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SixPlainRenders512)->Unit(benchmark::kMillisecond)->Iterations(2);
