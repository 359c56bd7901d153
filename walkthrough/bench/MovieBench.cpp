// Frames a second of movie making on this machine: whole frames of a 1920 x 1080 H.264 movie and
// of a 4096 x 2048 360-degree movie, and a 1080p frame split into its render, read-back,
// conversion and encoding, beside the encoder alone taking the same raw frames. Each reports
// the process's peak memory. And a movie frame of a lot with boxes at 640 x 480 against the plain
// frame of the same view and size, the gap split into the movie's own passes.
#include "app/App.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/gpu/GpuContext.h"
#include "platform/media/MovieWriter.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/GI.h"
#include "render/RenderHost.h"
#include "render/tests/FakeRenderHost.h"
#include "render/tests/LotScene.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/bench/BenchProgramFolder.h"
#include "render/shaders/CreateAllShaders.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "walkthrough/CreateMf.h"
#include "walkthrough/PathFrameTarget.h"
#include "walkthrough/RoamCam.h"

#include "core/Host.h"
#include "core/Mat4.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The writer's steps, one at a time.
class StepMovie final : public CreateMf
{
public:
    using CreateMovie::RenderPathFrame;
};

// The design of the frames: a lot with boxes, which the path's frames queue as the program's
// design would be.
struct LotHost final : FakeRenderHost
{
    LotScene* lot = nullptr;
    void QueueFrame() override
    {
        if (lot)
            lot->Draw();
    }
};

struct MovieScene
{
    BenchProgramFolder folder{"sodwick-movie-bench"};
    Device device;
    std::unique_ptr<Settings> settings;
    RoamCam* path = nullptr;

    bool Create()
    {
        App::SetDevelopment(true);
        SetProgramFolder(FromNativePath(std::filesystem::current_path().string()));
        device.Create(nullptr);
        if (!g_D3DDevice)
            return false;
        CreateAllShaders();
        settings = std::make_unique<Settings>();
        settings->SoundVolume = 0;
        path = static_cast<RoamCam*>(App::CreateControl(RoamCam::kClassId));
        // A walk of 20 feet: long enough for every benchmark's frames.
        path->InitFromPoints({{0, 0, 0}, {240, 0, 0}}, {0, 0}, false);
        path->Rebuild();
        return path->SamplePoses(30) > 0;
    }
    ~MovieScene()
    {
        delete path;
        settings.reset();
        RenderContext::Activate(nullptr);
        device.Release();
    }
    std::wstring Target(const char* name) const { return FromNativePath((folder.home / name).string()); }
};

void PeakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_MovieFrame(benchmark::State& state)
{
    App::SetShuttingDown(true); // no log file for the benchmark
    MovieScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no device");
        return;
    }
    const int type = int(state.range(0));
    const int size[2] = {type == 1 ? 4096 : 1920, type == 1 ? 2048 : 1080};
    CreateMf writer;
    if (!writer.Begin(nullptr, scene.path, scene.Target("bench.mp4"), 0, type, 0, size, 30)) {
        state.SkipWithError("the movie did not start");
        return;
    }
    writer.frameIndex = 0;
    for (auto _ : state) {
        writer.RenderNextFrame();
        writer.frameIndex = (writer.frameIndex + 1) % writer.frameCount;
        if (writer.failed) {
            state.SkipWithError("a frame failed");
            break;
        }
    }
    writer.Finish();
    state.SetLabel(type == 1 ? "4096 x 2048 360-degree H.264" : "1920 x 1080 H.264");
    state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    PeakMemory(state);
}
BENCHMARK(BM_MovieFrame)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_MovieFrame)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// One part of a 1080p frame: 0 render, 1 read-back, 2 conversion, 3 encoding, 4 the encoder
// alone on raw frames (no writer around it).
void BM_MovieFramePart(benchmark::State& state)
{
    App::SetShuttingDown(true);
    MovieScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no device");
        return;
    }
    const int part = int(state.range(0));
    const int size[2] = {1920, 1080};
    StepMovie writer;
    if (!writer.Begin(nullptr, scene.path, scene.Target("part.mp4"), 0, 0, 0, size, 30)) {
        state.SkipWithError("the movie did not start");
        return;
    }
    std::vector<uint32_t> picture(size_t(1920) * 1080, 0xFF336699u);
    media::MovieWriter alone;
    if (part == 4) {
        media::VideoStreamFormat video{0, 1920, 1080, 30, int64_t(writer.bitRate) * 1000};
        if (!alone.Create((scene.folder.home / "alone.mp4").string()) || !alone.AddVideoStream(video) ||
            !alone.BeginWriting()) {
            state.SkipWithError("the encoder did not start");
            return;
        }
    }
    writer.RenderPathFrame();
    int frame = 0;
    for (auto _ : state) {
        switch (part) {
        case 0:
            writer.frameIndex = frame % writer.frameCount;
            writer.RenderPathFrame();
            g_D3DContext->Finish();
            break;
        case 1:
            g_D3DContext->ReadTexture(writer.frameTarget->renderTarget->ldrA.texture, picture.data(), 1920 * 4);
            break;
        case 2:
            CreateMovie::ConvertPixels(reinterpret_cast<const uint8_t*>(picture.data()), 1920 * 4, 1920, 1080,
                                       writer.pixelBuffer.data());
            benchmark::DoNotOptimize(writer.pixelBuffer.data());
            break;
        case 3:
            writer.frameIndex = frame;
            writer.WriteFrame();
            break;
        default:
            alone.WriteVideoSample(picture.data(), int64_t(frame) * 333333);
            break;
        }
        ++frame;
    }
    if (part == 4)
        alone.Finalize();
    writer.failed = true; // nothing to copy
    writer.Finish();
    static const char* const kParts[] = {"render", "read-back", "conversion", "encode (writer)",
                                         "encode (FFmpeg alone, same raw frames)"};
    state.SetLabel(kParts[part]);
    state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    PeakMemory(state);
}
BENCHMARK(BM_MovieFramePart)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

double MillisecondsOf(const std::function<void()>& work, int times)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i)
        work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / times;
}

// A movie frame (the writer's whole frame: the design step, the accumulated render, the read-back,
// the conversion and the encoder) against the plain frame of the same view and size: the view's own
// one-pass frame of the camera path's pose with the movie's render features, drawn as the
// walkthrough draws it. Counters, in milliseconds a frame: plain, movie, the light of a movie frame
// (global illumination with all its directions: one offline sample with its light made again less
// one without; 0 where the device has none, as the software rasteriser has not) and the read-back
// with the encoder (the movie less its render). explained = 32 samples x plain + light + read-back
// and encoder: what the movie's passes cost; unexplained = movie - explained, what it costs beyond
// them (below 0 as the sun's shadows and the probes are made once a frame, not once a sample).
void BM_MovieFrameAgainstPlainFrame(benchmark::State& state)
{
    App::SetShuttingDown(true);
    LotHost host;
    ScopedHost<RenderHost> hostGuard{host};
    MovieScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no device");
        return;
    }
    LotScene lot(1200);
    for (int i = 0; i < 25; ++i)
        lot.AddBox(400 + 200 * float(i / 5), -400 + 200 * float(i % 5), 30, 0.7f); // ahead of the walk
    host.lot = &lot;
    const int size[2] = {640, 480};
    StepMovie writer;
    if (!writer.Begin(nullptr, scene.path, scene.Target("against.mp4"), 0, 0, 0, size, 10)) {
        state.SkipWithError("the movie did not start");
        return;
    }
    const uint32_t movieFeatures = scene.settings->RP_Movie;
    const auto plainFrame = [&] {
        Mat4 projection;
        Mat4PerspectiveFov(projection, 1.0471976f, 640.0f / 480.0f, 6, 48000);
        LightingRecord lighting = LightingRecord::DeviceDefault();
        lighting.featureFlags = movieFeatures;
        Camera camera;
        RenderContext view(2, 1, writer.frameTarget->renderTarget, nullptr, camera, projection, 1.0471976f, 6, 48000,
                           TheRenderHost().NextId(), &lighting, true);
        RenderContext* previous = RenderContext::Current();
        RenderContext::Activate(&view);
        scene.path->RenderFrame(*writer.frameTarget, writer.frameIndex, false, nullptr, writer.frameRate);
        RenderContext::Activate(previous);
        g_D3DContext->Finish();
    };
    const auto movieRender = [&] {
        writer.RenderPathFrame();
        g_D3DContext->Finish();
    };
    const auto movieFrame = [&] {
        writer.RenderNextFrame();
        writer.frameIndex = (writer.frameIndex + 1) % writer.frameCount;
    };
    // One sample with the frame's light: the light made again, as every movie frame makes it.
    const auto litSample = [&] {
        if (g_Device->gi)
            g_Device->gi->Reset();
        movieRender();
    };
    plainFrame(); // the programs compiled, the targets made
    movieRender();
    for (auto _ : state) {
        const double plain = MillisecondsOf(plainFrame, 3);
        const double movie = MillisecondsOf(movieFrame, 2);
        const double render = MillisecondsOf(movieRender, 2);
        g_Device->noAccumulation = true;
        const double lit = MillisecondsOf(litSample, 2);
        scene.settings->RP_Movie = movieFeatures & ~0x80u;
        const double sample = MillisecondsOf(movieRender, 2);
        scene.settings->RP_Movie = movieFeatures;
        g_Device->noAccumulation = false;
        const double light = std::max(0.0, lit - sample);
        const double encode = std::max(0.0, movie - render);
        const double explained = 32 * plain + light + encode;
        state.counters["plain_ms"] = plain;
        state.counters["movie_ms"] = movie;
        state.counters["movie_per_plain"] = movie / std::max(plain, 1e-3);
        state.counters["samples"] = 32;
        state.counters["light_ms"] = light;
        state.counters["light_directions"] =
            GI::DirectionCount(scene.settings->GIQual, 2);
        state.counters["readback_encode_ms"] = encode;
        state.counters["explained_ms"] = explained;
        state.counters["unexplained_ms"] = movie - explained;
        if (writer.failed) {
            state.SkipWithError("a frame failed");
            break;
        }
    }
    writer.failed = true; // nothing to copy
    writer.Finish();
    state.SetLabel("640 x 480, 25 boxes on a lot, the design's movie features");
    PeakMemory(state);
}
BENCHMARK(BM_MovieFrameAgainstPlainFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
