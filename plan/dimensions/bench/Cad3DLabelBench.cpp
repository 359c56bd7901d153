// The 3D view label's picture at its three screen sizes (512, 1024 and 2048 pixels wide) beside
// a bare render of the design at that size: what the label adds is its target, the read-back
// and the picture it makes.
#include "app/App.h"
#include "core/MathConst.h"
#include "plan/dimensions/Cad3DLabel.h"
#include "platform/gpu/GpuContext.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/bench/BenchProgramFolder.h"
#include "render/shaders/CreateAllShaders.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Holds what a label benchmark needs around its device. The folder is declared before the device,
// so it is set up first and outlives it.
struct LabelScene
{
    BenchProgramFolder folder{"sodwick-label-bench"};
    Device device;

    // Returns false when no device came up, which the benchmarks report as skipped. Shaders are
    // created only once the device exists.
    bool Create()
    {
        App::SetDevelopment(true);
        device.Create(nullptr);
        if (!g_D3DDevice)
            return false;
        CreateAllShaders();
        return true;
    }
    ~LabelScene() { device.Release(); }
};

// Frames whose long side picks each size class: 240, 600 and 1200 in wide, 4 : 3.
float FrameWidth(int pixels) { return pixels == 512 ? 240.0f : pixels == 1024 ? 600.0f : 1200.0f; }

void BM_RenderView(benchmark::State& state)
{
    App::SetShuttingDown(true);
    LabelScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    Cad3DLabel label;
    label.FrameSize[0] = FrameWidth(int(state.range(0)));
    label.FrameSize[1] = label.FrameSize[0] * 0.75f;
    label.CameraPosition = {0, 72, 0};
    // One picture is made before the loop, so first-call work stays out of the measured time.
    label.RenderView();
    for (auto _ : state) {
        label.RenderView();
        // Waiting inside the loop counts the GPU's work as well, and UseRealTime below makes the
        // wait show, since it may use little CPU time.
        g_D3DContext->Finish();
    }
    state.SetLabel(std::to_string(label.LastPictureSize[0]) + " x " + std::to_string(label.LastPictureSize[1]));
}
BENCHMARK(BM_RenderView)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareRender(benchmark::State& state)
{
    App::SetShuttingDown(true);
    LabelScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    // Height is three quarters of the width: 512 gives 384, 2048 gives 1536.
    const int32_t size[2] = {int32_t(state.range(0)), int32_t(state.range(0) * 3 / 4)};
    RenderTarget target;
    target.Create(size, nullptr, true);
    target.outputView = target.ldrA.target;
    Camera camera;
    camera.SetView({0, 72, 0}, 0, 0);
    // Tangent of half the 60 degree vertical field of view. The horizontal scale also divides by
    // the 4 : 3 aspect, so it must follow the target's shape.
    const float t = std::tan(kPi / 6);
    Mat4 projection{};
    projection.m[0] = 1 / (t * 4.0f / 3.0f);
    projection.m[5] = 1 / t;
    // Maps view depth 6 to 0 and 48000 to 1 after the divide by w, which m[11] fills with the view
    // depth. The context below is given the same angle and range, so change them together.
    projection.m[10] = 48000.0f / (48000.0f - 6.0f);
    projection.m[11] = 1;
    projection.m[14] = 6.0f * 48000.0f / (6.0f - 48000.0f);
    LightingRecord lighting = LightingRecord::DeviceDefault();
    RenderContext context(2, 0x200, &target, nullptr, camera, projection, kPi / 3, 6, 48000, 0, &lighting, false);
    RenderContext::Activate(&context);
    scene.device.Render(nullptr, 0xFFFFFFFFu, nullptr);
    for (auto _ : state) {
        scene.device.Render(nullptr, 0xFFFFFFFFu, nullptr);
        g_D3DContext->Finish();
    }
    // The context and target are locals: the context is deactivated before it goes out of scope,
    // and the target is released while the scene's device still exists.
    RenderContext::Activate(nullptr);
    target.Release();
}
BENCHMARK(BM_BareRender)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
