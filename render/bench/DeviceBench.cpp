// Figures of the GPU path on this machine: compiling a shader, and frames of clearing, drawing
// 100,000 triangles and reading back a 1920 x 1080 target.
#include "app/App.h"
#include "core/TextConv.h"
#include "platform/gpu/GpuBlob.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuHlslCompiler.h"
#include "platform/gpu/GpuInputLayout.h"
#include "platform/gpu/GpuShader.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/TextureViews.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
// Measures the compile of a vertex and pixel program pair, and frames that clear, draw to and read
// back one off-screen target. The compile benchmark loads its sources ahead of the timed loop,
// while the frame benchmarks compile the same sources once inside Scene::Create. RunFrames keeps
// one Scene for the whole run, so set-up is never timed, and repeats Scene::Frame with the
// triangle count and read-back choice of the benchmark. Create has to succeed before Frame is
// called.
std::filesystem::path ShaderFolder()
{
    if (const char* dir = std::getenv("SODWICK_SOURCE_DIR"); dir && *dir)
        return std::filesystem::path(dir) / "data/shader";
    // Relative, so without the variable the benchmark has to be started from the folder that holds
    // data/shader.
    return "data/shader";
}

gpu::HlslSource Source(const char* entry, const char* target)
{
    gpu::HlslSource s;
    s.path = (ShaderFolder() / "testmesh.s").string();
    std::ifstream in(s.path);
    // Takes the whole file, white space included. A file that does not open gives an empty text,
    // which only shows once the compile is tried.
    s.text.assign(std::istreambuf_iterator<char>(in), {});
    s.entryPoint = entry;
    s.target = target;
    return s;
}

void BM_CompileShader(benchmark::State& state)
{
    const gpu::HlslSource vs = Source("VS", "vs_4_0"), ps = Source("PS", "ps_4_0");
    std::string messages;
    for (auto _ : state) {
        gpu::Blob *a = nullptr, *b = nullptr;
        gpu::CompileHlsl(vs, &a, &messages);
        gpu::CompileHlsl(ps, &b, &messages);
        if (!a || !b)
            state.SkipWithError(messages.c_str());
        gpu::SafeRelease(a);
        gpu::SafeRelease(b);
    }
    state.SetLabel("HLSL VS + PS to SPIR-V");
}
BENCHMARK(BM_CompileShader)->Unit(benchmark::kMillisecond);

struct Scene
{
    Device device;
    gpu::Texture2D* target = nullptr;
    gpu::TextureView* rtv = nullptr;
    gpu::Shader* vs = nullptr;
    gpu::Shader* ps = nullptr;
    gpu::InputLayout* layout = nullptr;
    gpu::Buffer* constants = nullptr;
    gpu::Buffer* mesh = nullptr;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(1920 * 1080);

    bool Create(int triangles)
    {
        device.Create(nullptr);
        if (!g_D3DDevice)
            return false;
        CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm, 1920, 1080, &target, &rtv, nullptr, nullptr);
        std::string messages;
        // Each row carries the address of the member to fill, so one body makes both stages. A
        // failed compile leaves by the early return, and the destructor releases whatever was made
        // before it.
        for (auto [entry, profile, stage, out] :
             {std::tuple{"VS", "vs_4_0", gpu::ShaderStage::Vertex, &vs}, {"PS", "ps_4_0", gpu::ShaderStage::Pixel, &ps}}) {
            gpu::Blob* blob = nullptr;
            gpu::CompileHlsl(Source(entry, profile), &blob, &messages);
            if (!blob)
                return false;
            g_D3DDevice->CreateShader(stage, blob->Data(), blob->Size(), entry, out);
            blob->Release();
        }
        // Three floats of position take 12 bytes, so the colour starts at 12 and a vertex ends at
        // 28. The order of the floats pushed below and the stride in Frame have to agree with
        // this.
        const gpu::InputElement elements[] = {{"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0},
                                              {"COLOR", 0, gpu::Format::R32G32B32A32_Float, 0, 12}};
        g_D3DDevice->CreateInputLayout(elements, 2, vs, &layout);
        float c[24] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0.5f, 0};
        gpu::BufferDesc cd;
        cd.byteWidth = sizeof c;
        cd.bindFlags = gpu::kBindConstantBuffer;
        g_D3DDevice->CreateBuffer(cd, c, &constants);
        // Small triangles spread over the screen, as a scene's many meshes are.
        std::vector<float> v;
        // The added one makes the square grid large enough: for 100,000 triangles the root is
        // 316.2, columns is 317 and there are 317 * 317 = 100,489 cells. A step is 2 / 317 of clip
        // space, about 6 pixels across and 3.4 down.
        const int columns = int(std::sqrt(double(triangles))) + 1;
        for (int i = 0; i < triangles; ++i) {
            const float x = -1 + 2.0f * (i % columns) / columns, y = 1 - 2.0f * (i / columns) / columns;
            const float d = 2.0f / columns;
            for (auto [px, py] : {std::pair{x, y}, {x + d, y}, {x, y - d}})
                v.insert(v.end(), {px, py, 0, float(i % 7) / 7, 0.5f, 1, 1});
        }
        gpu::BufferDesc vd;
        vd.byteWidth = uint32_t(v.size() * sizeof(float));
        vd.usage = gpu::Usage::Immutable;
        vd.bindFlags = gpu::kBindVertexBuffer;
        g_D3DDevice->CreateBuffer(vd, v.data(), &mesh);
        return vs && ps && layout && mesh;
    }
    ~Scene()
    {
        // Create can stop halfway, so some of these may be null. This body runs before the members
        // are destroyed, so the device object still exists during the releases.
        for (gpu::Resource* r : std::initializer_list<gpu::Resource*>{target, rtv, vs, ps, layout, constants, mesh})
            if (r)
                r->Release();
    }
    void Frame(int triangles, bool readBack)
    {
        gpu::Context* c = g_D3DContext;
        const float sky[4] = {0.3f, 0.5f, 0.8f, 1};
        c->ClearRenderTarget(rtv, sky);
        if (triangles > 0) {
            c->SetRenderTargets(1, &rtv, nullptr);
            c->SetViewport({0, 0, 1920, 1080, 0, 1});
            c->SetInputLayout(layout);
            c->SetShader(gpu::ShaderStage::Vertex, vs);
            c->SetShader(gpu::ShaderStage::Pixel, ps);
            c->SetConstantBuffers(gpu::ShaderStage::Vertex, 0, 1, &constants);
            c->SetConstantBuffers(gpu::ShaderStage::Pixel, 0, 1, &constants);
            const uint32_t stride = 28, offset = 0;
            c->SetVertexBuffers(0, 1, &mesh, &stride, &offset);
            c->Draw(uint32_t(triangles) * 3, 0);
        }
        if (readBack)
            c->ReadTexture(target, pixels.data(), 1920 * 4);
        else
            c->Finish();
    }
};

void RunFrames(benchmark::State& state, int triangles, bool readBack)
{
    App::SetShuttingDown(true); // no log file for the benchmark
    Scene scene;
    // The buffer holds 100,000 triangles whatever is drawn, so set-up is the same for all three
    // benchmarks, and the triangles argument must not exceed that count.
    if (!scene.Create(100000)) {
        state.SkipWithError("no OpenGL 4.5 context or shader");
        return;
    }
    for (auto _ : state)
        scene.Frame(triangles, readBack);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Clear1080p(benchmark::State& state) { RunFrames(state, 0, false); }
void BM_Draw100kTriangles1080p(benchmark::State& state) { RunFrames(state, 100000, false); }
void BM_ClearDrawReadBack1080p(benchmark::State& state) { RunFrames(state, 100000, true); }
// Wall-clock time sets the iteration count and the fps rate, as processor time would miss time
// spent waiting for the GPU.
BENCHMARK(BM_Clear1080p)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Draw100kTriangles1080p)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClearDrawReadBack1080p)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
