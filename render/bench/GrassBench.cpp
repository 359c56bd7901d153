// The 3D grass on the device beside the plainest way to draw as many blades: each iteration of
// the first regenerates the blades over the visible map (up to 10,000 strips and 200,000 quads),
// turns the counts into indirect arguments and draws both kinds into the G-buffer; the second is
// one instanced draw of 200,000 quads of the same program, its arguments made on the processor.
#include "app/App.h"
#include "core/CheckDx.h"
#include "core/Host.h"
#include "core/MathConst.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/GrassMap.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/RenderTarget.h"
#include "render/bench/BenchProgramFolder.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/GrassInstShader.h"
#include "render/shaders/GrassMapTileShader.h"
#include "render/tests/GrassGround.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {
constexpr int kGrassFrameWidth = 640, kGrassFrameHeight = 360;

struct GrassScene
{
    BenchProgramFolder folder{"sodwick-grass-bench"};
    Device device;
    RenderTarget target;
    std::unique_ptr<GrassGround> ground;
    std::unique_ptr<ScopedHost<RenderHost>> guard;
    Mat4 projection;
    LightingRecord lighting = LightingRecord::DeviceDefault();
    float heading = 0;

    bool Create()
    {
        App::SetDevelopment(true);
        device.Create(nullptr);
        if (!g_D3DDevice || device.deviceClass != 2)
            return false;
        CreateAllShaders();
        GrassMap::Current = new GrassMap();
        const int32_t size[2] = {kGrassFrameWidth, kGrassFrameHeight};
        target.Create(size, nullptr, false);
        target.outputView = target.ldrA.target;
        Mat4PerspectiveFov(projection, kPi / 3, float(kGrassFrameWidth) / kGrassFrameHeight, 6, 48000);
        // The whole map painted with the tallest, thickest grass.
        ground = std::make_unique<GrassGround>(3000.0f);
        guard = std::make_unique<ScopedHost<RenderHost>>(*ground);
        return true;
    }
    ~GrassScene()
    {
        RenderContext::Activate(nullptr);
        guard.reset();
        delete std::exchange(GrassMap::Current, nullptr);
        ground.reset();
        target.Release();
        device.Release();
    }
    // A view that differs from the last one: the blades are generated again.
    void WithNextView(const std::function<void()>& fn)
    {
        heading = heading > 0.005f ? 0 : 0.01f;
        Camera camera;
        camera.SetView({0, 30, 0}, heading, 0.15f);
        RenderContext view(2, 1, &target, nullptr, camera, projection, kPi / 3, 6, 48000, 0, &lighting, false);
        RenderContext::Activate(&view);
        target.BindGBuffer();
        fn();
        RenderContext::Activate(nullptr);
    }
    GrassInstShader& Inst() { return *static_cast<GrassInstShader*>(device.GetShader(16)); }
};

void BM_GrassGenerateAndDraw(benchmark::State& state)
{
    App::SetShuttingDown(true);
    GrassScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no Direct3D 11 class OpenGL 4.5 context");
        return;
    }
    auto pass = [&] {
        scene.WithNextView([&] {
            scene.Inst().PrepareFrame();
            scene.Inst().Draw();
        });
        g_D3DContext->Finish();
    };
    for (int i = 0; i < 3; ++i)
        pass();
    for (auto _ : state)
        pass();
    uint32_t strips[5] = {}, quads[5] = {};
    g_D3DContext->ReadBuffer(scene.Inst().arguments[0], 0, 20, strips);
    g_D3DContext->ReadBuffer(scene.Inst().arguments[1], 0, 20, quads);
    state.counters["strips"] = double(strips[1]);
    state.counters["quads"] = double(quads[1]);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The far blades' program over a full buffer of 200,000 quads, drawn with arguments the
// processor gives: no generation, no counting, no indirect draw.
void BM_InstancedQuads200kCpuArguments(benchmark::State& state)
{
    App::SetShuttingDown(true);
    GrassScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no Direct3D 11 class OpenGL 4.5 context");
        return;
    }
    GrassMap& map = *GrassMap::Current;
    // 200,000 blades on a 450 x 450 grid in front of the camera, 9 inches tall.
    std::vector<float> blades(size_t(GrassMap::kQuadBlades) * 8, 0.0f);
    for (uint32_t i = 0; i < GrassMap::kQuadBlades; ++i) {
        float* b = &blades[size_t(i) * 8];
        b[0] = -900 + 4.0f * float(i % 450);
        b[2] = 20 + 4.0f * float(i / 450);
        b[3] = 9;
        b[4] = 1;
        b[6] = 0.45f;
    }
    g_D3DContext->UpdateBuffer(map.quadBlades, blades.data(), 0, uint32_t(blades.size() * 4));
    GrassInstShader& inst = scene.Inst();
    auto* texture = g_Device->neutralTextures[0];
    auto pass = [&] {
        scene.WithNextView([&] {
            gpu::Context* c = g_D3DContext;
            c->SetInputLayout(nullptr);
            c->SetTopology(gpu::Topology::TriangleList);
            c->SetShader(gpu::ShaderStage::Vertex, inst.kindVertex[1]);
            c->SetShader(gpu::ShaderStage::Pixel, inst.kindPixel[1]);
            c->SetShaderResourceBuffers(gpu::ShaderStage::Vertex, 0, 1, &map.quadBlades);
            c->SetShaderResources(gpu::ShaderStage::Pixel, 1, 1, &texture);
            c->SetIndexBuffer(map.quadIndices, gpu::Format::R32_Uint, 0);
            c->DrawIndexedInstanced(GrassMap::kQuadIndicesPerBlade, GrassMap::kQuadBlades, 0, 0, 0);
            c->SetShaderResourceBuffers(gpu::ShaderStage::Vertex, 0, 1, nullptr);
        });
        g_D3DContext->Finish();
    };
    for (int i = 0; i < 3; ++i)
        pass();
    for (auto _ : state)
        pass();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_GrassGenerateAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InstancedQuads200kCpuArguments)->Unit(benchmark::kMillisecond)->UseRealTime();
