// One plant label picture cache (render, alpha, square, resample, sharpen, DDS) beside the render
// of the plant alone.
#include "app/App.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "plan/objects/CadPlantLabel.h"
#include "plan/objects/RenderModelPreviewImage.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/bench/BenchProgramDevice.h"
#include "render/shaders/CreateAllShaders.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The plant in the benchmark's program folder, as a shipped plant is named.
std::wstring PlantPath() { return L"data\\plant\\Maple.bfm"; }

struct PictureScene
{
    BenchProgramFolder folder{"sodwick-plant-picture-bench"};
    Device device;
    bool Create()
    {
        // The plant and the lighting's fallback maps beside the shaders, read through the
        // program's file system as the program reads them.
        folder.CopyData({"plant", "default", "sky"});
        return StartBenchDevice(folder, device);
    }
    ~PictureScene()
    {
        device.Release();
        SuperFileMgr::Destroy();
    }
};

void BM_CreatePictureCache(benchmark::State& state)
{
    App::SetShuttingDown(true);
    PictureScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    CadPlantLabel label;
    label.Path = PlantPath();
    const std::wstring cache = CustomDataFolder() + L"plant_label\\cache\\Maple.dds";
    for (auto _ : state)
        if (!label.CreatePictureCache(cache))
            state.SkipWithError("the plant did not render");
}
BENCHMARK(BM_CreatePictureCache)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlantRenderAlone(benchmark::State& state)
{
    App::SetShuttingDown(true);
    PictureScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    const std::wstring path = PlantPath();
    for (auto _ : state)
        if (!RenderModelPreviewImage(path, nullptr, 0.2f, 2048, 2048, 0, 0x400))
            state.SkipWithError("the plant did not render");
}
BENCHMARK(BM_PlantRenderAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
