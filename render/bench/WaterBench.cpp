// The pool pass over a 1280 x 720 view (refraction copy, caustics, masks and their blur, one
// pool filling the view) beside its refraction copy alone; 500 particles written on the
// processor and uploaded beside a bare upload of the same bytes.
#include "app/App.h"
#include "core/MathConst.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "render/BufferMgr.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/ParticleSource.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/bench/BenchProgramFolder.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/ParticleItem.h"
#include "render/shaders/ParticleShader.h"
#include "render/shaders/WaterPoolShader.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
constexpr int kWaterWidth = 1280, kWaterHeight = 720;

// 500 particles in a sheet in front of the camera.
class SheetEmitter : public ParticleSource
{
public:
    int LiveParticleCount() const override { return 500; }
    gpu::TextureView* ParticleTexture() const override { return nullptr; }
    // Appends whole quads after the count already there and stops when fewer than four vertices
    // fit: with count 0 and capacity 10 it writes two quads and leaves count at 8.
    void AppendQuads(ParticleVertex* vertices, int& count, float alpha, int capacity) override
    {
        // White with alpha in the top byte: 1 gives 0xFFFFFFFF and 0.5 gives 127, so 0x7FFFFFFF.
        // Alpha must lie in 0 to 1 to fit the byte.
        const uint32_t colour = 0x00FFFFFFu | uint32_t(alpha * 255) << 24;
        for (int p = 0; p < 500 && count + 4 <= capacity; ++p) {
            // A grid of 25 columns by 20 rows, 8 apart and centred near the axis. Particle 26 is
            // column 1, row 1, at (-92, -72). The quads are 6 wide, which leaves gaps of 2.
            const float x = float(p % 25) * 8 - 100, y = float(p / 25) * 8 - 80;
            // Bit 0 of k picks the side in x and bit 1 the side in y, so the corners run (0,0),
            // (1,0), (0,1), (1,1), row by row and not round the edge.
            for (int k = 0; k < 4; ++k)
                vertices[count++] = {x + float(k & 1) * 6, y + float(k >> 1) * 6, 200, colour, float(k & 1),
                                     float(k >> 1)};
        }
    }
};

// One scene for all four benchmarks, although the upload benchmark uses only its device. The view
// keeps to the lifetime of target and device, so those are released after it.
struct WaterScene
{
    BenchProgramFolder folder{"sodwick-water-bench"};
    Device device;
    RenderTarget target;
    std::unique_ptr<RenderContext> view;
    std::unique_ptr<PlanShapeRenderGeom> pool;
    LightingRecord lighting;

    bool Create()
    {
        App::SetDevelopment(true);
        device.Create(nullptr);
        if (!g_D3DDevice)
            return false;
        CreateAllShaders();
        const int32_t size[2] = {kWaterWidth, kWaterHeight};
        target.Create(size, nullptr, false);
        Camera camera;
        // Looks straight down from 100 above the pool's plane. With a 60 degree angle it sees
        // about 58 to each side in height and 103 in width, well inside the pool's 500, so water
        // covers every pixel.
        camera.SetView({0, 100, 0}, 0, kPi / 2);
        Mat4 projection;
        Mat4PerspectiveFov(projection, kPi / 3, float(kWaterWidth) / kWaterHeight, 6, 48000);
        view = std::make_unique<RenderContext>(2, 1, &target, nullptr, camera, projection, kPi / 3, 6, 48000, 0,
                                               &lighting, true);
        RenderContext::Activate(view.get());
        const float v[4][5] = {{-500, 0, -500, 0, 0}, {500, 0, -500, 1, 0}, {500, 0, 500, 1, 1}, {-500, 0, 500, 0, 1}};
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
        pool = std::make_unique<PlanShapeRenderGeom>(v, 4, indices, 6);
        return true;
    }
    ~WaterScene()
    {
        // The shaders are flushed first, while the pool, view and device that queued work may
        // refer to still exist. Empty slots in the table are null and are skipped.
        for (Shader* s : device.shaders)
            if (s)
                s->Flush();
        RenderContext::Activate(nullptr);
        view.reset();
        pool.reset();
        target.Release();
        device.Release();
    }
};

void BM_PoolPass720p(benchmark::State& state)
{
    App::SetShuttingDown(true);
    WaterScene water;
    if (!water.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    auto* pools = static_cast<WaterPoolShader*>(water.device.GetShader(48));
    const float colour[4] = {0.2f, 0.4f, 0.7f, 1};
    for (auto _ : state) {
        // The pool is queued afresh for each pass and flushed after drawing, before the next is
        // added. The bounds passed here match the corners of the geometry made in Create.
        pools->AddPool(*water.pool, colour, {-500, 0, -500, 500, 0, 500}, 3, nullptr, 2);
        pools->Draw();
        pools->Flush();
        g_D3DContext->Finish();
    }
}

void BM_RefractionCopyAlone720p(benchmark::State& state)
{
    App::SetShuttingDown(true);
    WaterScene water;
    if (!water.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    Shader* copy = water.device.GetShader(128);
    for (auto _ : state) {
        // Copies the hdr picture into hdr2 at full target size, the one step of the pool pass
        // timed here.
        copy->DrawScreenQuad(water.target.hdr2.target, water.target.hdr.resource, water.target.size);
        g_D3DContext->Finish();
    }
}

void BM_Particles500WrittenAndUploaded(benchmark::State& state)
{
    App::SetShuttingDown(true);
    WaterScene water;
    if (!water.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    auto* particles = static_cast<ParticleShader*>(water.device.GetShader(119));
    SheetEmitter emitter;
    // Taken once, outside the loop, so the timing covers writing, uploading and drawing but not
    // fetching an item.
    auto* item = static_cast<ParticleItem*>(particles->TakeItem());
    const float white[3] = {1, 1, 1};
    item->Set(&emitter, white, 1, 1, 200);
    // DrawItem is called directly and not through Device::Render, so the targets have to be bound
    // here.
    water.target.BindGBuffer();
    for (auto _ : state) {
        particles->Begin();
        particles->DrawItem(item);
        // For the same reason the vertex pool's frame is ended by hand in each iteration.
        water.device.vertexPool->EndFrame();
        g_D3DContext->Finish();
    }
    // Hands the item back to the shader's free list before the scene is torn down.
    particles->freeItems.InsertBefore(item, nullptr);
    state.SetItemsProcessed(int64_t(state.iterations()) * 500);
}

void BM_BareUpload500Quads(benchmark::State& state)
{
    App::SetShuttingDown(true);
    WaterScene water;
    if (!water.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    // 500 quads of four vertices, the same byte count as the emitter writes. They are filled
    // before the loop, so only the upload is timed.
    const std::vector<ParticleVertex> vertices(2000, ParticleVertex{0, 0, 0, 0, 0, 0});
    for (auto _ : state) {
        BufferRef ref = water.device.vertexPool->Append(vertices.data(), uint32_t(vertices.size() * sizeof(ParticleVertex)));
        // Nothing draws from the slice, so its reference is dropped straight after the upload.
        gpu::SafeRelease(ref.buffer);
        water.device.vertexPool->EndFrame();
        g_D3DContext->Finish();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 500);
}
} // namespace

BENCHMARK(BM_PoolPass720p)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefractionCopyAlone720p)->Unit(benchmark::kMillisecond);
// The particle pair reports in microseconds and the pool pair in milliseconds; each benchmark
// shares its unit with its baseline.
BENCHMARK(BM_Particles500WrittenAndUploaded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareUpload500Quads)->Unit(benchmark::kMicrosecond);
