// A lit, shadowed frame of 100 boxes on a lot of 2 x 2 tiles at 1280 x 720 (sky, four sun
// cascades, shadow mask, ambient occlusion, sun light, bloom and tone mapping) beside the
// geometry block of the same scene alone.
#include "app/App.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "core/MathConst.h"
#include "platform/gpu/GpuContext.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/bench/BenchProgramFolder.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/Shader.h"
#include "render/tests/LotScene.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "settings/TimeOfDay.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include <sys/resource.h>


namespace {
constexpr int kLitWidth = 1280, kLitHeight = 720;

double ProcessorMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}
constexpr float kLitTile = 1200; // inches across one terrain tile

struct LitScene
{
    BenchProgramFolder folder{"sodwick-lit-bench"};
    Device device;
    RenderTarget target;
    std::unique_ptr<LotScene> scene;
    std::unique_ptr<RenderContext> view;
    LightingRecord lighting;

    bool Create()
    {
        App::SetDevelopment(true);
        device.Create(nullptr);
        if (!g_D3DDevice)
            return false;
        CreateAllShaders();
        const int32_t size[2] = {kLitWidth, kLitHeight};
        target.Create(size, nullptr, false);
        target.outputView = target.ldrA.target;
        scene = std::make_unique<LotScene>(kLitTile);
        for (int i = 0; i < 100; ++i)
            scene->AddBox(-900 + 200 * float(i % 10), -900 + 200 * float(i / 10), 30, 0.7f);
        Camera camera;
        camera.SetView({0, 700, -1900}, 0, 0.4f);
        Mat4 projection;
        Mat4PerspectiveFov(projection, kPi / 3, float(kLitWidth) / kLitHeight, 6, 48000);
        lighting.hour = 10;
        lighting.sunAzimuth = kPi / 2;
        lighting.sunElevation = 0.7f;
        for (int k = 0; k < 3; ++k) {
            // In the units of the hourly presets, which carry pi with their intensities.
            lighting.sunColour[k] = 2.5f * kPi;
            lighting.ambientColour[k] = 0.5f * kPi;
        }
        view = std::make_unique<RenderContext>(2, 1, &target, nullptr, camera, projection, kPi / 3, 6, 48000, 0,
                                               &lighting, true);
        RenderContext::Activate(view.get());
        device.noAccumulation = true;
        return true;
    }
    ~LitScene()
    {
        RenderContext::Activate(nullptr);
        view.reset();
        scene.reset();
        target.Release();
        device.Release();
    }
};

// geometryOnly: the lighting, post-processing and shadow slots leave the table for the run.
void RunLitFrames(benchmark::State& state, bool geometryOnly)
{
    App::SetShuttingDown(true); // no log file for the benchmark
    LitScene lit;
    if (!lit.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    std::vector<std::pair<int, Shader*>> parked;
    if (geometryOnly)
        for (int slot = 28; slot <= 127; ++slot)
            if (slot <= 70 || slot == 127) {
                parked.emplace_back(slot, lit.device.shaders[size_t(slot)]);
                lit.device.shaders[size_t(slot)] = nullptr;
            }
    uint32_t frame = 0;
    for (auto _ : state) {
        // A still camera: the far cascades follow the pattern of the frame counter.
        lit.device.frameNumber = frame++;
        lit.device.Render(lit.scene.get(), 0xFF000000u, nullptr);
        g_D3DContext->Finish();
    }
    for (auto& [slot, shader] : parked)
        lit.device.shaders[size_t(slot)] = shader;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LitShadowedFrame100Boxes720p(benchmark::State& state)
{
    RunLitFrames(state, false);
}
void BM_GeometryBlock100Boxes720p(benchmark::State& state)
{
    RunLitFrames(state, true);
}
// The exposure metering and adaptation alone over the lit frame's light target: the 1024 x 1024
// luminance pass, both compute reductions and the adaptation step.
void BM_ExposureMetering720p(benchmark::State& state)
{
    App::SetShuttingDown(true);
    LitScene lit;
    if (!lit.Create() || !lit.device.GetShader(43) || !lit.device.GetShader(44)) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    lit.device.Render(lit.scene.get(), 0xFF000000u, nullptr);
    Shader* metering = lit.device.GetShader(43);
    Shader* adaptation = lit.device.GetShader(44);
    for (auto _ : state) {
        metering->Draw();
        adaptation->Draw();
        g_D3DContext->Finish();
    }
}

// The same lit frame with fog, depth of field, vignette, sun rays and anti-aliasing on, beside
// it with those five off. Anti-aliasing runs whenever the program's setting allows: the frame
// without effects parks its slot in smaa, and the frame with them puts it back.
void SetPostChain(LitScene& lit, bool effects, Shader*& smaa)
{
    constexpr uint32_t kPostFeatures = 0x40 | 0x10 | 0x800 | 0x400;
    LightingRecord l = lit.lighting;
    l.featureFlags = effects ? (l.featureFlags | kPostFeatures) : (l.featureFlags & ~kPostFeatures);
    l.fogStart = 4800;
    l.fogDensity = 1.0f / 7200;
    l.fogAmount = effects ? 0.2f : 0;
    l.fogHeight = 600;
    l.fogColour[0] = 0.56f;
    l.fogColour[1] = 0.75f;
    l.fogColour[2] = 0.82f;
    l.vignetteSize = effects ? 0.5f : 0;
    l.vignetteIntensity = 0.5f;
    l.focusRange = 240;
    l.focusBlur = effects ? 0.5f : 0;
    lit.view->SetLighting(l);
    Shader*& slot = lit.device.shaders[70];
    if (effects == (slot == nullptr))
        std::swap(slot, smaa);
}

void RunPostFrames(benchmark::State& state, bool effects)
{
    App::SetShuttingDown(true);
    LitScene lit;
    if (!lit.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    Shader* parked = nullptr;
    SetPostChain(lit, effects, parked);
    uint32_t frame = 0;
    for (auto _ : state) {
        lit.device.frameNumber = frame++;
        lit.device.Render(lit.scene.get(), 0xFF000000u, nullptr);
        g_D3DContext->Finish();
    }
    SetPostChain(lit, true, parked);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// One run times both frames, alternating, so that the load of a shared machine falls on the two
// alike: each iteration is one frame with the whole post chain and one without it. The counters
// are the mean milliseconds of each and their ratio, which the post chain keeps at 1.5 or below.
void BM_PostChainBesideBareFrame720p(benchmark::State& state)
{
    App::SetShuttingDown(true);
    LitScene lit;
    if (!lit.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Shader* parked = nullptr;
    uint32_t frame = 0;
    // Beside the wall time, the processor time of the whole process (the software rasteriser's
    // threads with it), which the machine's other work disturbs less.
    double processorMs = 0;
    auto timedFrame = [&](bool effects) {
        SetPostChain(lit, effects, parked);
        lit.device.frameNumber = frame++;
        const double processorStart = ProcessorMilliseconds();
        const Clock::time_point start = Clock::now();
        lit.device.Render(lit.scene.get(), 0xFF000000u, nullptr);
        g_D3DContext->Finish();
        processorMs = ProcessorMilliseconds() - processorStart;
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    // The first frames build the programs and the shadow maps of both settings.
    timedFrame(true);
    timedFrame(false);
    double withChain = 0, without = 0, withChainProcessor = 0, withoutProcessor = 0;
    for (auto _ : state) {
        const double a = timedFrame(true);
        withChainProcessor += processorMs;
        const double b = timedFrame(false);
        withoutProcessor += processorMs;
        withChain += a;
        without += b;
        state.SetIterationTime((a + b) / 1000);
    }
    SetPostChain(lit, true, parked);
    const double n = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["post_chain_ms"] = withChain / n;
    state.counters["without_ms"] = without / n;
    state.counters["ratio"] = without > 0 ? withChain / without : 0;
    state.counters["processor_ratio"] = withoutProcessor > 0 ? withChainProcessor / withoutProcessor : 0;
}

void BM_PostEffectsFrame100Boxes720p(benchmark::State& state)
{
    RunPostFrames(state, true);
}
void BM_WithoutPostEffectsFrame100Boxes720p(benchmark::State& state)
{
    RunPostFrames(state, false);
}

// Orbit updates per second: the view turns about its target as a drag of the orbit tool does,
// 8 pixels an update, and every update draws the lot of 100 boxes the way the view sets the frame
// up for the design's defaults at its default hour: sun shadows, ambient occlusion, fog, bloom,
// tone mapping, vignette and anti-aliasing (depth of field and sun rays are off by default).
void BM_OrbitUpdatesDefaultPostChain720p(benchmark::State& state)
{
    App::SetShuttingDown(true);
    LitScene lit;
    if (!lit.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    // The sky's pictures, the lighting's maps and the hourly presets the program ships.
    const std::filesystem::path data = BenchProgramFolder::SourceShaders().parent_path();
    for (const char* folder : {"sky", "default", "skyline"})
        if (std::filesystem::exists(data / folder))
            std::filesystem::copy(data / folder, lit.folder.home / "data" / folder,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
    SetProgramFolder(FromNativePath(lit.folder.home.string()));
    SuperFileMgr::Create();
    {
        Settings settings;
        BuildColorTemperatureTable();
        Settings::LoadTimeOfDay();
        Viewport viewport;
        viewport.Resize(kLitWidth, kLitHeight);
        {
            View view;
            view.SetViewport(&viewport);
            view.cameras[2].eye = {0, 700, -1900};
            view.cameras[2].target = {0, 0, 0};
            view.SetView(2, true);
            int start[2] = {kLitWidth / 2, kLitHeight / 2};
            auto update = [&]() {
                int cursor[2] = {start[0] + 8, start[1]};
                const Vec3 startEye = view.Record().eye;
                view.OrbitDrag(cursor, start, startEye);
                view.UpdateRenderContext(2);
                RenderContext* rc = view.cameras[2].renderContext.get();
                RenderContext::Activate(rc);
                lit.device.Render(lit.scene.get(), 0, nullptr);
                g_D3DContext->Finish();
            };
            update(); // builds the programs
            for (auto _ : state)
                update();
        }
        RenderContext::Activate(lit.view.get());
        viewport.ReleaseTarget();
        TimeOfDayPresets() = {};
    }
    SuperFileMgr::Destroy();
    state.counters["updates_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_PostChainBesideBareFrame720p)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4);
BENCHMARK(BM_PostEffectsFrame100Boxes720p)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WithoutPostEffectsFrame100Boxes720p)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LitShadowedFrame100Boxes720p)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GeometryBlock100Boxes720p)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExposureMetering720p)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OrbitUpdatesDefaultPostChain720p)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
} // namespace
