// One print tile of 2048 x 2048 pixels as plan printing makes it: the render of its 2052-pixel
// target, the read-back, the grey conversion and the tile picture; beside the bare render of
// the same tile into the same target. A plan of 400 outlined squares fills the tile.
// The PDF export of a small design (the squares on a 25-inch drawing at 150 dpi: four tiles)
// beside its floor, four renders and read-backs of a tile of the squares: the export's own cost
// is the PDF (its pictures encoded on workers while the next tile renders).
#include "app/App.h"
#include "core/Mat4.h"
#include "platform/gpu/GpuContext.h"
#include "platform/window/WindowHandle.h"
#include "plan/print/DevicePrintState.h"
#include "plan/print/PrintPlan.h"
#include "plan/print/PrintPlanToPdf.h"
#include "render/RenderProgress.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/DrawQueue.h"
#include "render/RenderContext.h"
#include "render/RenderItems.h"
#include "render/RenderTarget.h"
#include "render/bench/BenchProgramFolder.h"
#include "render/shaders/CreateAllShaders.h"
#include "settings/Settings.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class PrintTileSquares final : public RenderItems
{
public:
    explicit PrintTileSquares(std::vector<std::unique_ptr<Shape>>& shapes) : m_shapes(shapes) {}
    void Draw() override
    {
        DrawQueue::Clear();
        for (const auto& shape : m_shapes)
            shape->DrawPlan(false, false, 0, 0xFF000000u, 0.0f);
    }
    void DrawShadow() override {}
    Box3 GetBounds() override { return {0, 0, 0, 400, 0, 400}; }

private:
    std::vector<std::unique_ptr<Shape>>& m_shapes;
};

struct PrintTileScene
{
    BenchProgramFolder folder{"sodwick-print-tile-bench"};
    Device device;
    std::unique_ptr<Settings> settings;
    std::vector<std::unique_ptr<Shape>> shapes;
    std::unique_ptr<PrintTileSquares> items;
    Camera camera;
    Mat4 projection;
    std::unique_ptr<DevicePrintState> printMode;

    bool Create()
    {
        if (!StartWindowSystem())
            return false;
        App::SetDevelopment(true);
        device.Create(nullptr);
        if (!g_D3DDevice)
            return false;
        CreateAllShaders();
        settings = std::make_unique<Settings>();
        settings->PrintBW = true;
        settings->DrawingSize[0] = settings->DrawingSize[1] = 25;
        // The first tile of a 600 dpi sheet at 120 world inches an inch: 0.2 in a pixel.
        PrintSheetLayout layout;
        print::DeviceMetrics page{4800, 6300, 600, 600, 150, 150, 5100, 6600};
        settings->PrinterOutput = 0;
        ComputePrintSheetLayout(page, *settings, layout);
        PrintTileView(layout, 0, 0, 0, 0, camera.view, projection);
        camera.world = camera.view;
        Mat4Invert(camera.world);
        for (int i = 0; i < 400; ++i) {
            const float left = float(i % 20) * 20 + 40, top = float(i / 20) * 20 + 2500;
            const std::vector<Vec3> corners = {
                {left, 0, top}, {left + 12, 0, top}, {left + 12, 0, top + 12}, {left, 0, top + 12}};
            auto shape = std::make_unique<Shape>();
            shape->SetFromPoints(kIdentityMatrix, corners, {0, 0, 0, 0}, true);
            shape->Rebuild(0, 0.0f);
            shapes.push_back(std::move(shape));
        }
        items = std::make_unique<PrintTileSquares>(shapes);
        // Print mode, as the print renders its tiles: single pass at 600 dpi.
        printMode = std::make_unique<DevicePrintState>(true, 600);
        return true;
    }
    ~PrintTileScene()
    {
        printMode.reset();
        ShapeViewState::Current().view = nullptr;
        RenderContext::Activate(nullptr);
        settings.reset();
        device.Release();
        StopWindowSystem();
    }
};

void BM_PrintTile2048RenderReadBackGreyPicture(benchmark::State& state)
{
    App::SetShuttingDown(true); // no log file for the benchmark
    PrintTileScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no OpenGL 4.5 context or window system");
        return;
    }
    PrintPlan plan(nullptr);
    plan.items = scene.items.get();
    plan.RenderTile(scene.camera, scene.projection); // compiles the programs
    for (auto _ : state)
        benchmark::DoNotOptimize(plan.RenderTile(scene.camera, scene.projection));
}

void BM_BareRenderOfThePrintTile(benchmark::State& state)
{
    App::SetShuttingDown(true);
    PrintTileScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no OpenGL 4.5 context or window system");
        return;
    }
    RenderTarget target;
    const int32_t size[2] = {2052, 2052};
    target.Create(size, nullptr, true);
    target.outputView = target.ldrA.target;
    {
        RenderContext context(0, 2, &target, nullptr, scene.camera, scene.projection, 1.5707964f, -57600.0f, 57600.0f,
                              0, nullptr, false);
        RenderContext::Activate(&context);
        scene.device.Render(scene.items.get(), 0xFFFFFFFFu, nullptr);
        g_D3DContext->Finish();
        for (auto _ : state) {
            scene.device.Render(scene.items.get(), 0xFFFFFFFFu, nullptr);
            g_D3DContext->Finish();
        }
        RenderContext::Activate(nullptr);
    }
    target.Release();
}

// Runs to the end: no window, no Cancel.
class PdfBenchProgress final : public RenderProgress
{
public:
    bool IsCancelled() const override { return false; }
    void SetText(const std::wstring&) override {}
    void SetPos(int) override {}
    bool Continue() override { return true; }
};

// The scene on a 25-inch drawing at 150 dpi: 3750 pixels a side, four tiles, the squares in the
// first. False (the run skipped) without a device.
bool PdfBenchScene(benchmark::State& state, PrintTileScene& scene)
{
    App::SetShuttingDown(true); // no log file for the benchmark
    if (!scene.Create()) {
        state.SkipWithError("no OpenGL 4.5 context or window system");
        return false;
    }
    Settings& settings = *scene.settings;
    settings.PrintBW = false;
    settings.DrawingSize[0] = settings.DrawingSize[1] = 25;
    settings.PrintScaleWorld = 120;
    settings.PrintScalePaper = 1;
    settings.RenderToPdfQuality = 0;
    return true;
}

void BM_PdfExportOfASmallDesign(benchmark::State& state)
{
    PrintTileScene scene;
    if (!PdfBenchScene(state, scene))
        return;
    const std::wstring path = (scene.folder.home / "plan.pdf").wstring();
    PdfBenchProgress progress;
    auto save = [&] {
        PrintPlanToPdf pdf;
        pdf.items = scene.items.get();
        pdf.progress = &progress;
        return pdf.Save(path);
    };
    save(); // compiles the programs
    for (auto _ : state)
        if (!save())
            state.SkipWithError("the PDF was not written");
    std::error_code ec;
    state.counters["bytes"] = double(std::filesystem::file_size(scene.folder.home / "plan.pdf", ec));
}

// Four renders and read-backs of a full tile of the squares: what the export cannot do without.
void BM_PdfExportFloorTheRendersOfItsTiles(benchmark::State& state)
{
    PrintTileScene scene;
    if (!PdfBenchScene(state, scene))
        return;
    PrintPlan plan(nullptr);
    plan.items = scene.items.get();
    plan.RenderTile(scene.camera, scene.projection);
    for (auto _ : state)
        for (int tile = 0; tile < 4; ++tile)
            benchmark::DoNotOptimize(plan.RenderTile(scene.camera, scene.projection));
}

} // namespace

BENCHMARK(BM_PdfExportOfASmallDesign)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PdfExportFloorTheRendersOfItsTiles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintTile2048RenderReadBackGreyPicture)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareRenderOfThePrintTile)->Unit(benchmark::kMillisecond)->Iterations(5);
