// One frame of the free walk over a design of 2,000 patios (the walker holding the Up arrow and
// turning), beside its floor: the one pick ray for the ground that each frame makes. The frame
// should cost little more than the ray and allocate nothing.
#include "app/App.h"
#include "core/PickQuery.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "hardscape/regions/Patio.h"
#include "objects/ClassIds.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "render/tests/FakeRenderHost.h"
#include "settings/Settings.h"
#include "shape/Shape.h"
#include "tools/ToolMgr.h"
#include "walkthrough/RoamviewTool.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

namespace {

std::atomic<long> g_roamviewUpdateBenchAllocations{0};

struct RoamviewUpdateBenchClock : FakeRenderHost
{
    double now = 1;
    double ProgramTime() override { return now; }
    float FrameStep() override { return 1.0f / 60; }
};

struct RoamviewUpdateBenchDesign : FakeDesignHost
{
    Scene* scene = nullptr;
    Scene* OpenDesign() override { return scene; }
};

// 2,000 patios of 100 inches, 150 inches apart on a grid of 50 by 40, each 24 inches high.
struct RoamviewUpdateBenchGarden
{
    RoamviewUpdateBenchGarden()
    {
        App::SetShuttingDown(true); // no log file for the benchmark
        App::SetDevelopment(true);
        SetProgramFolder(FromNativePath(std::filesystem::current_path().string()));
        settings = std::make_unique<Settings>();
        renderScope = std::make_unique<ScopedHost<RenderHost>>(clock);
        designScope = std::make_unique<ScopedHost<DesignHost>>(design);
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->ResetDesign();
        design.scene = scene;
        for (int i = 0; i < 2000; ++i) {
            const float x = 150.0f * float(i % 50), z = 150.0f * float(i / 50);
            auto* patio = static_cast<Patio*>(App::CreateControl(ClassIds::Patio));
            patio->GetShape()->SetFromPoints(kIdentityMatrix,
                                             {{x, 0, z}, {x + 100, 0, z}, {x + 100, 0, z + 100}, {x, 0, z + 100}},
                                             {0, 0, 0, 0}, true);
            patio->Height = 24;
            scene->AddObject(patio);
        }
        for (int k = 0; k < 3; ++k)
            scene->RebuildChanged();
        viewport.Resize(800, 600);
        view = std::make_unique<View>();
        view->SetViewport(&viewport);
        view->cameras[2].eye = {3000, 60, 100};
        view->cameras[2].target = {3000, 60, 400};
        view->currentView = 2;
        view->UpdateCamera();
        tools = std::make_unique<ToolMgr>(ObjectHandle{1, 1});
        ToolMgr::SetCurrent(tools.get());
        tools->SetTool(RoamviewTool::kToolIndex, 0);
    }
    ~RoamviewUpdateBenchGarden()
    {
        tools->SetTool(ToolMgr::kSelectTool, 0);
        ToolMgr::SetCurrent(nullptr);
        tools.reset();
        view.reset();
        App::SetScene(nullptr);
    }

    RoamviewUpdateBenchClock clock;
    RoamviewUpdateBenchDesign design;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<ScopedHost<RenderHost>> renderScope;
    std::unique_ptr<ScopedHost<DesignHost>> designScope;
    Scene* scene = nullptr;
    Viewport viewport;
    std::unique_ptr<View> view;
    std::unique_ptr<ToolMgr> tools;
};

void BM_RoamviewToolUpdate(benchmark::State& state)
{
    RoamviewUpdateBenchGarden garden;
    auto* tool = dynamic_cast<RoamviewTool*>(garden.tools->CurrentTool());
    if (!tool) {
        state.SkipWithError("no walkthrough tool");
        return;
    }
    tool->OnKeyDown(VK_UP);
    tool->OnKeyDown(VK_RIGHT);
    // Settled: the first frames take the entry time and the hint.
    for (int i = 0; i < 10; ++i) {
        garden.clock.now += 1.0 / 60;
        garden.tools->Update();
    }
    const long before = g_roamviewUpdateBenchAllocations.load();
    long frames = 0;
    for (auto _ : state) {
        garden.clock.now += 1.0 / 60;
        garden.tools->Update();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        frames ? double(g_roamviewUpdateBenchAllocations.load() - before) / double(frames) : 0.0;
    tool->OnKeyUp(VK_UP);
    tool->OnKeyUp(VK_RIGHT);
}
BENCHMARK(BM_RoamviewToolUpdate)->Unit(benchmark::kMicrosecond);

// The floor: the ground ray of one frame, straight down through the same garden.
void BM_RoamviewGroundPickRay(benchmark::State& state)
{
    RoamviewUpdateBenchGarden garden;
    float x = 0;
    for (auto _ : state) {
        PickQuery query;
        PickQuery::Init(query, {x, 100000, 3000}, {x, -100000, 3000}, PickQuery::FilteredObjects | PickQuery::Terrain,
                        nullptr, nullptr, nullptr, 2);
        garden.scene->PickRay(query);
        benchmark::DoNotOptimize(query.Hit);
        x = x < 7500 ? x + 7 : 0;
    }
}
BENCHMARK(BM_RoamviewGroundPickRay)->Unit(benchmark::kMicrosecond);

} // namespace

// Counts the allocations made while the walk's frames run; the library's own delete frees with
// free(), as its new allocates with malloc().
[[gnu::noinline]] void* operator new(std::size_t size)
{
    ++g_roamviewUpdateBenchAllocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
