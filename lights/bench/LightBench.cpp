// 1,000 landscape lights of four spot emitters each on a lot, seen at night: the lights' draw
// call per frame (marker parts, colour, glass glow, the frustum test, the shadow budget and the
// queueing) beside queueing their 4,000 prepared emitters alone, the floor of that work. The
// shadow maps each frame hands out and their sizes are reported as counters.
#include "app/App.h"
#include "core/MathConst.h"
#include "lights/LightComponent.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/bench/BenchProgramFolder.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/Shader.h"
#include "render/shaders/SpotLightGeomShader.h"
#include "settings/TimeOfDay.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kLights = 1000;
// The slots Drop flushes. A slot the lights queue into belongs here, or its lights would pile up
// from one iteration to the next.
constexpr int kSlots[] = {32, 33, 34, 35, 38, 39};

// A post with a four-way emitter part under its head, at the place.
std::unique_ptr<Model> Fixture(float x, float z)
{
    auto model = std::make_unique<Model>(L"data\\light\\bench.bfm");
    model->ResetParts();
    auto* part = new Part(L"fx_lt_point", model.get());
    // The place is baked into the vertices: a small triangle at height 30 with its normals
    // pointing down.
    std::vector<MeshVertex> vertices = {{{x, 30, z}, {0, -1, 0}, 0, 0},
                                        {{x + 0.5f, 30, z}, {0, -1, 0}, 0, 0},
                                        {{x, 30, z + 0.5f}, {0, -1, 0}, 0, 0}};
    std::vector<uint32_t> indices = {0, 1, 2};
    part->AddMeshes({CreateModelMesh(Material(), indices, vertices, true)});
    model->Root()->AddChild(part);
    model->MarkChanged();
    return model;
}

// The scene both benchmarks share. The view is given pointers to the target and the lighting
// record beside it, so the lot must stay at one address and both must outlive the view.
struct NightLot
{
    BenchProgramFolder folder{"sodwick-light-bench"};
    Device device;
    RenderTarget target;
    std::unique_ptr<RenderContext> view;
    LightingRecord lighting;
    std::vector<std::unique_ptr<Model>> models;
    std::vector<std::unique_ptr<LightComponent>> lights;

    bool Create()
    {
        App::SetDevelopment(true);
        App::SetShuttingDown(true); // no log file for the benchmark
        BuildColorTemperatureTable();
        device.Create(nullptr);
        // The shaders and the render target need a device; without one Create gives up here and
        // the benchmarks are skipped with an error.
        if (!g_D3DDevice)
            return false;
        CreateAllShaders();
        const int32_t size[2] = {640, 360};
        target.Create(size, nullptr, false);
        target.outputView = target.ldrA.target;
        Camera camera;
        camera.SetView({0, 900, -2600}, 0, 0.45f);
        Mat4 projection;
        // The angle and the near and far distances are passed again to the render context below
        // and must stay equal to these.
        Mat4PerspectiveFov(projection, kPi / 3, 640.0f / 360, 6, 48000);
        lighting.hour = 21;
        lighting.featureFlags = 0x100;
        view = std::make_unique<RenderContext>(2, 1, &target, nullptr, camera, projection, kPi / 3, 6, 48000, 0,
                                               &lighting, true);
        RenderContext::Activate(view.get());
        for (int k = 0; k < kLights; ++k) {
            // Forty posts to a row, 90 apart, in 25 rows: k = 41 stands at x -1710, z -1010.
            models.push_back(Fixture(float(k % 40) * 90 - 1800, float(k / 40) * 90 - 1100));
            lights.push_back(std::make_unique<LightComponent>());
            // One light in four casts shadows, 250 of the 1,000.
            lights.back()->CastShadows = k % 4 == 0;
            lights.back()->PlaceModel(models.back().get(), {1, 1, 1}, {0, 0, 0});
        }
        return true;
    }
    // The queued lights go back to their shaders, as the end of a render sends them.
    void Drop()
    {
        for (int slot : kSlots)
            if (Shader* s = device.GetShader(slot))
                s->Flush();
    }
    ~NightLot()
    {
        // The queues are emptied while the lights still exist, since emitters are queued by
        // pointer. The context is deactivated before it is destroyed, the lights go before the
        // models they were placed with, and the device goes last.
        Drop();
        RenderContext::Activate(nullptr);
        view.reset();
        lights.clear();
        models.clear();
        target.Release();
        device.Release();
    }
};

NightLot* Lot()
{
    // Built once, on first use, and kept for the rest of the run. A failed build is remembered as
    // null, so each benchmark reports an error instead of trying again.
    static NightLot* lot = [] {
        auto* made = new NightLot();
        if (!made->Create()) {
            delete made;
            return static_cast<NightLot*>(nullptr);
        }
        return made;
    }();
    return lot;
}

void BM_LightComponentDraw1000Fixtures(benchmark::State& state)
{
    NightLot* lot = Lot();
    if (!lot) {
        state.SkipWithError("no device");
        return;
    }
    int queued = 0, shadowed = 0;
    std::map<int, int> sizes;
    for (auto _ : state) {
        // No full frame is rendered here, so the number is advanced by hand to make each iteration
        // a frame of its own.
        ++g_Device->frameNumber;
        // Reset each time, so the counters report the last frame and not the sum of all 20.
        queued = shadowed = 0;
        for (size_t k = 0; k < lot->lights.size(); ++k) {
            lot->lights[k]->Draw(nullptr, true, false);
            queued += lot->lights[k]->QueuedEmitters;
            shadowed += lot->lights[k]->ShadowedEmitters;
        }
        // Emptying the queues is no part of the draw call, so the clock stops for it.
        state.PauseTiming();
        lot->Drop();
        state.ResumeTiming();
    }
    for (const auto& light : lot->lights)
        for (const auto& e : light->Emitters)
            if (e->CastShadows)
                ++sizes[LightShadowMapSize(e->BeamAngle, e->ShadowRange)];
    state.counters["emitters_queued"] = queued;
    state.counters["shadow_maps_per_frame"] = shadowed;
    for (const auto& [size, count] : sizes)
        state.counters["shadow_maps_" + std::to_string(size)] = count;
}

void BM_Queue4000PreparedEmittersAlone(benchmark::State& state)
{
    NightLot* lot = Lot();
    if (!lot) {
        state.SkipWithError("no device");
        return;
    }
    auto* spot = dynamic_cast<SpotLightGeomShader*>(lot->device.GetShader(32));
    if (!spot) {
        state.SkipWithError("no spot light shader");
        return;
    }
    // Collected before the loop so that only the queueing is timed.
    std::vector<const LightEmitter*> emitters;
    for (const auto& light : lot->lights)
        for (const auto& e : light->Emitters)
            emitters.push_back(e.get());
    for (auto _ : state) {
        for (const LightEmitter* e : emitters)
            spot->QueueLight(e, false);
        state.PauseTiming();
        lot->Drop();
        state.ResumeTiming();
    }
    state.counters["emitters_queued"] = double(emitters.size());
}

} // namespace

BENCHMARK(BM_LightComponentDraw1000Fixtures)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Queue4000PreparedEmittersAlone)->Unit(benchmark::kMillisecond)->Iterations(20);
