// The photo program's accumulated still render at 1920 x 1080 (32 samples, each moving the view
// by a share of a pixel) beside as many plain renders of the same lot of 100 boxes.
#include "app/App.h"
#include "core/MathConst.h"
#include "platform/gpu/GpuContext.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/bench/BenchProgramFolder.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/tests/LotScene.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int kPhotoWidth = 1920, kPhotoHeight = 1080;
// The accumulated render's sample count.
constexpr int kPhotoSamples = 32;

// Holds everything one render needs. The destructor also runs after a failed Create, when the
// scene and the view are still null.
struct PhotoScene
{
    BenchProgramFolder folder{"sodwick-photo-bench"};
    Device device;
    RenderTarget target;
    std::unique_ptr<LotScene> scene;
    std::unique_ptr<RenderContext> view;
    LightingRecord lighting;

    bool Create()
    {
        App::SetDevelopment(true);
        device.Create(nullptr);
        // Success is read from the global device pointer, and the shaders are created only once it
        // is set.
        if (!g_D3DDevice)
            return false;
        CreateAllShaders();
        const int32_t size[2] = {kPhotoWidth, kPhotoHeight};
        target.Create(size, nullptr, false);
        // No window was given to the device, so the finished picture goes into the target's own
        // texture.
        target.outputView = target.ldrA.target;
        scene = std::make_unique<LotScene>(1200);
        // Ten rows of ten boxes, 200 apart: box 37 lands at -900 + 7 * 200 = 500 and -900 + 3 *
        // 200 = -300.
        for (int i = 0; i < 100; ++i)
            scene->AddBox(-900 + 200 * float(i % 10), -900 + 200 * float(i / 10), 30, 0.7f);
        Camera camera;
        camera.SetView({0, 700, -1900}, 0, 0.4f);
        Mat4 projection;
        Mat4PerspectiveFov(projection, kPi / 3, float(kPhotoWidth) / kPhotoHeight, 6, 48000);
        lighting.hour = 10;
        lighting.sunAzimuth = kPi / 2;
        lighting.sunElevation = 0.7f;
        // Purpose 2, a still render: the one that accumulates.
        view = std::make_unique<RenderContext>(2, 2, &target, nullptr, camera, projection, kPi / 3, 6, 48000, 0,
                                               &lighting, true);
        RenderContext::Activate(view.get());
        return true;
    }
    ~PhotoScene()
    {
        // The context is deactivated before it is destroyed, and the device goes last because the
        // other objects were made while it existed.
        RenderContext::Activate(nullptr);
        view.reset();
        scene.reset();
        target.Release();
        device.Release();
    }
};

void RunPhotoRenders(benchmark::State& state, bool accumulated)
{
    App::SetShuttingDown(true); // no log file for the benchmark
    PhotoScene photo;
    if (!photo.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    // The scene and the view are the same for both variants; this flag alone decides whether a
    // render accumulates.
    photo.device.noAccumulation = !accumulated;
    for (auto _ : state) {
        // One accumulated call stands against 32 plain calls, so an iteration covers 32 samples
        // either way.
        for (int i = 0; i < (accumulated ? 1 : kPhotoSamples); ++i)
            photo.device.Render(photo.scene.get(), 0xFF000000u, nullptr);
        g_D3DContext->Finish();
    }
}

void BM_PhotoAccumulatedRender1080p(benchmark::State& state) { RunPhotoRenders(state, true); }
void BM_PhotoPlainRenders32x1080p(benchmark::State& state) { RunPhotoRenders(state, false); }

} // namespace

// Real time includes the wait in Finish, which CPU time can leave out. Two fixed iterations limit
// each benchmark to 64 samples.
BENCHMARK(BM_PhotoAccumulatedRender1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_PhotoPlainRenders32x1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
