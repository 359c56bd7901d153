// A 360-degree movie frame (six faces of 256 pixels and the resolve into a 1024 x 512 picture)
// beside six plain renders of one face's size: the cube's own cost is the difference.
#include "app/App.h"
#include "core/MathConst.h"
#include "platform/gpu/GpuContext.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/SceneCube.h"
#include "render/bench/BenchProgramDevice.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The picture is four faces wide (4 * 256 = 1024) and half as high, the 2:1 shape of a full turn
// by a half turn.
constexpr int kSceneCubeBenchFace = 256, kSceneCubeBenchWidth = 1024, kSceneCubeBenchHeight = 512;

// Device, square target and view shared by both benchmarks. The view is given the address of
// lighting, which is declared before it and so outlives it.
struct SceneCubeBenchScene
{
    BenchProgramFolder folder{"sodwick-cube-bench"};
    Device device;
    RenderTarget target;
    LightingRecord lighting = LightingRecord::DeviceDefault();
    std::unique_ptr<RenderContext> view;

    bool Create()
    {
        if (!StartBenchDevice(folder, device))
            return false;
        const int32_t size[2] = {kSceneCubeBenchFace, kSceneCubeBenchFace};
        target.Create(size, nullptr, true);
        target.outputView = target.ldrA.target;
        Camera camera;
        camera.SetView({0, 60, -300}, 0, 0);
        Mat4 projection;
        // A quarter turn at aspect 1 is the view of one cube face, so the plain renders cover the
        // same angle and pixel count as a face does.
        Mat4PerspectiveFov(projection, kHalfPi, 1, 6, 48000);
        view = std::make_unique<RenderContext>(2, 2, &target, nullptr, camera, projection, kHalfPi,
                                               6, 48000, 0, &lighting, false);
        RenderContext::Activate(view.get());
        return true;
    }
    ~SceneCubeBenchScene()
    {
        // The active view is cleared before it is freed, and the device goes last.
        RenderContext::Activate(nullptr);
        view.reset();
        target.Release();
        device.Release();
    }
};

void BM_PanoramaFrameSixFacesAndResolve(benchmark::State& state)
{
    App::SetShuttingDown(true); // no log file for the benchmark
    SceneCubeBenchScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    SceneCube cube(kSceneCubeBenchFace);
    std::vector<uint32_t> picture;
    // One untimed render keeps first-use work out of the figures.
    cube.Render(*scene.view, nullptr);
    for (auto _ : state) {
        cube.Render(*scene.view, nullptr);
        cube.Resolve(kSceneCubeBenchWidth, kSceneCubeBenchHeight, picture);
        benchmark::DoNotOptimize(picture.data());
    }
    // The cube is released by hand here, while the device is still alive; the scene's destructor
    // releases the device at the end of the function.
    cube.Release();
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The baseline draws no items: the null scene leaves only the cost of a frame itself.
void BM_SixPlainFramesOfAFacesSize(benchmark::State& state)
{
    App::SetShuttingDown(true);
    SceneCubeBenchScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    scene.device.Render(nullptr, 0xFF806040u, nullptr);
    g_D3DContext->Finish();
    for (auto _ : state) {
        for (int face = 0; face < 6; ++face)
            scene.device.Render(nullptr, 0xFF806040u, nullptr);
        // One Finish serves all six renders, so an iteration stands for one panorama frame and the
        // two fps counters compare directly.
        g_D3DContext->Finish();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_PanoramaFrameSixFacesAndResolve)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SixPlainFramesOfAFacesSize)->Unit(benchmark::kMillisecond)->UseRealTime();
