// Frames a second of movie making on this machine: whole frames of a 1920 x 1080 H.264 movie and
// of a 4096 x 2048 360-degree movie, and a 1080p frame split into its render, read-back,
// conversion and encoding, beside the encoder alone taking the same raw frames. Each reports
// the process's peak memory.
#include "app/App.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/gpu/GpuContext.h"
#include "platform/media/MovieWriter.h"
#include "render/Device.h"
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

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// The writer's steps, one at a time.
class StepMovie final : public CreateMf
{
public:
    using CreateMovie::RenderPathFrame;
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

} // namespace
