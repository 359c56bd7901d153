// What the photo program's plan meshes pay for keeping their camera: 1,000 items set up with
// the camera kept, each drawn with its own per-view block (built, uploaded, the current one
// uploaded again), beside 1,000 set up as the 3D program sets them up and drawn with the
// context's block as it stands. And what its plan light costs: a plan context's constants
// (the fixed plan light, then the design's preset written over it) beside the preset alone.
#include "app/App.h"
#include "core/MathConst.h"
#include "platform/gpu/GpuContext.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/bench/BenchProgramDevice.h"
#include "render/shaders/PlanMeshShaderBase.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kPhotoPlanMeshItems = 1000;

// Fills the items under one context and prepares their constants under another, without issuing a
// draw call, so the two variants differ by the cost of keeping the camera and not by mesh drawing.
void RunPhotoPlanMeshes(benchmark::State& state, bool captured)
{
    App::SetShuttingDown(true); // no log file for the benchmark
    BenchProgramFolder folder{"sodwick-photo-planmesh-bench"};
    Device device;
    if (!StartBenchDevice(folder, device)) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    RenderTarget target;
    {
        // This inner scope destroys the items and both contexts before the target they were given
        // and the device are released below.
        const int32_t size[2] = {64, 64};
        target.Create(size, nullptr, false);
        Camera camera;
        camera.SetView({600, 800, 100}, 0, 1.5f);
        Mat4 projection;
        Mat4PerspectiveFov(projection, kPi / 3, 1.5f, 6, 48000);
        LightingRecord lighting;
        RenderContext queued(0, 1, &target, nullptr, camera, projection, kPi / 3, 6, 48000, 0, &lighting, true);
        // The camera moves before the second context is made, so the items are filled under one
        // view and drawn under another, the situation in which a kept camera matters.
        camera.SetView({100, 300, -900}, 0, 0.3f);
        RenderContext drawn(0, 1, &target, nullptr, camera, projection, kPi / 3, 6, 48000, 1, &lighting, true);
        // The vector is sized once and its items are refilled in each iteration, which keeps its
        // allocation out of the timing.
        std::vector<PlanMeshItem> items(kPhotoPlanMeshItems);
        gpu::Context* c = g_D3DContext;
        gpu::Buffer* viewConstants = device.viewConstants;
        alignas(16) uint8_t block[kRenderConstantsSize];
        for (auto _ : state) {
            // Fill takes no context argument, so the context whose camera the items are to keep
            // has to be active before they are filled.
            RenderContext::Activate(&queued);
            for (PlanMeshItem& item : items) {
                // The qualified call in the other branch runs the base class's Fill on the same
                // item, so both variants touch the same type and memory.
                if (captured)
                    item.Fill(86, nullptr, nullptr, nullptr, nullptr, 0.0f, kIdentityMatrix);
                else
                    item.MeshItem::Fill(86, nullptr, nullptr, nullptr, nullptr, 0.0f, kIdentityMatrix);
            }
            RenderContext::Activate(&drawn);
            if (captured && c && viewConstants) {
                for (const PlanMeshItem& item : items) {
                    item.CapturedViewConstants(drawn, block);
                    c->UpdateBuffer(viewConstants, block, 0, kRenderConstantsSize);
                    // The items share one constant buffer, so the context's own block goes back
                    // after each of them; otherwise whatever is drawn next would use this item's
                    // view. For 1,000 items that makes 2,000 uploads an iteration.
                    c->UpdateBuffer(viewConstants, drawn.constants, 0, kRenderConstantsSize);
                }
            }
            // Finishing inside the timed loop charges the uploads to the iteration that issued
            // them.
            if (c)
                c->Finish();
            benchmark::DoNotOptimize(items.data());
        }
        // The active context is a local of this scope, so it is deactivated before it is
        // destroyed.
        RenderContext::Activate(nullptr);
    }
    target.Release();
    device.Release();
}

// Both variants write into the same context's constants; the difference between their times is
// what the full update adds to the preset light.
void RunPhotoPlanLight(benchmark::State& state, bool presetOnly)
{
    App::SetShuttingDown(true);
    BenchProgramFolder folder{"sodwick-photo-planlight-bench"};
    Device device;
    if (!StartBenchDevice(folder, device)) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    RenderTarget target;
    {
        // Declared ahead of the context, the settings are destroyed after it.
        auto settings = std::make_unique<Settings>();
        settings->ZezavTimeOfDay = 1;
        const int32_t size[2] = {64, 64};
        target.Create(size, nullptr, false);
        Camera camera;
        camera.SetView({600, 800, 100}, 0, 1.5f);
        Mat4 projection;
        Mat4PerspectiveFov(projection, kPi / 3, 1.5f, 6, 48000);
        LightingRecord lighting;
        RenderContext plan(0, 1, &target, nullptr, camera, projection, kPi / 3, 6, 48000, 0, &lighting, true);
        for (auto _ : state) {
            if (presetOnly)
                plan.SetPresetPlanLight(DesignSettings());
            else
                plan.UpdateConstants(&lighting);
            // Nothing else in the loop reads the constants, so this keeps the writes from being
            // optimised away.
            benchmark::DoNotOptimize(plan.constants);
        }
    }
    target.Release();
    device.Release();
}

void BM_PhotoPlanContextConstantsWithThePresetLight(benchmark::State& state) { RunPhotoPlanLight(state, false); }
void BM_PhotoPresetPlanLightAlone(benchmark::State& state) { RunPhotoPlanLight(state, true); }

void BM_PhotoPlanMeshesCapturedCamera(benchmark::State& state) { RunPhotoPlanMeshes(state, true); }
void BM_PlanMeshesAsTheDesignerQueuesThem(benchmark::State& state) { RunPhotoPlanMeshes(state, false); }

} // namespace

// An iteration covers all 1,000 items, so a reported 500 microseconds means 0.5 microseconds an
// item. The two light benchmarks below handle a single context in each iteration.
BENCHMARK(BM_PhotoPlanMeshesCapturedCamera)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanMeshesAsTheDesignerQueuesThem)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhotoPlanContextConstantsWithThePresetLight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhotoPresetPlanLightAlone)->Unit(benchmark::kMicrosecond);
