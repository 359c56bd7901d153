// A frame through the whole shader table beside a bare pass of the same triangles: 100,000
// small triangles at 1280 x 720, the frame's clears, table walk, lighting and final copy against
// one draw of the mesh program into the G-buffer.
#include "app/App.h"
#include "core/MathConst.h"
#include "platform/gpu/GpuContext.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderItems.h"
#include "render/RenderTarget.h"
#include "render/bench/BareMeshPass.h"
#include "render/bench/BenchProgramFolder.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "render/shaders/MeshInstance.h"
#include "render/shaders/MeshItem.h"
#include "render/shaders/MeshParms.h"
#include "render/shaders/Shader.h"
#include "render/View.h"
#include "render/Viewport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>


namespace {
// Times three kinds of frame over one fixed scene, and a fourth run through View and Viewport.
// FrameScene builds the device, target, wall mesh and active view once; RunFrames then repeats
// either device.Render, with the wall or with nothing, or a single hand-bound draw of the same
// wall buffers. Full against bare gives the cost of the renderer around the draw, and the empty
// frame shows how much of that is fixed. Each pass ends in Finish, so that its work falls inside
// its own iteration.
constexpr int kWidth = 1280, kHeight = 720, kTriangles = 100000;

// Small triangles over a 400 x 225 inch wall facing the camera, as one model mesh.
ModelMesh* MakeWall()
{
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // Gives 317 columns, so the last triangle lands in row 99,999 / 317 = 315. Rows lie 400 / 317
    // * 0.5625, about 0.71 inches, apart; 0.5625 is 225 / 400, the same ratio as 720 / 1280.
    const int columns = int(std::sqrt(double(kTriangles))) + 1;
    const float d = 400.0f / float(columns);
    for (int i = 0; i < kTriangles; ++i) {
        const float x = -200 + d * float(i % columns), y = 112 - d * 0.5625f * float(i / columns);
        for (auto [px, py] : {std::pair{x, y}, {x + d, y}, {x, y - d * 0.5625f}}) {
            // No corner is shared, so the indices simply count up to 299,999, which needs more
            // than 16 bits.
            indices.push_back(uint32_t(vertices.size()));
            vertices.push_back({{px, py, 0}, {0, 0, -1}, 0, 0});
        }
    }
    Material material;
    // The same table entry that BeginBareMeshPass binds, so the full and the bare frame use one
    // mesh program.
    material.SetShader(8);
    return CreateModelMesh(material, indices, vertices, false);
}

// Hands the wall mesh to the renderer at the identity transform and adds no shadow draws. The mesh
// is borrowed and has to outlive every Draw.
class Wall final : public RenderItems
{
public:
    explicit Wall(const ModelMesh* mesh) : m_mesh(mesh) {}
    void Draw() override { m_mesh->Draw(nullptr, nullptr, nullptr, kIdentityMatrix, kAutoSortKey); }
    void DrawShadow() override {}
    // The corners reach from y = 112 down to about -112.3, so 113 holds them all; the wall is flat
    // at z = 0.
    Box3 GetBounds() override { return {-200, -113, 0, 200, 113, 0}; }

private:
    const ModelMesh* m_mesh;
};

struct FrameScene
{
    // Declared first on purpose of order: the copied shaders are below the current directory
    // before Create makes the programs, and the folder is removed only after the other members are
    // destroyed.
    BenchProgramFolder folder{"sodwick-frame-bench"};
    Device device;
    RenderTarget target;
    std::unique_ptr<ModelMesh, void (*)(ModelMesh*)> wall{nullptr, &DeleteModelMesh};
    std::unique_ptr<Wall> items;
    std::unique_ptr<RenderContext> view;

    bool Create()
    {
        App::SetDevelopment(true);
        device.Create(nullptr);
        if (!g_D3DDevice)
            return false;
        CreateAllShaders();
        const int32_t size[2] = {kWidth, kHeight};
        target.Create(size, nullptr, false);
        target.outputView = target.ldrA.target;
        wall.reset(MakeWall());
        items = std::make_unique<Wall>(wall.get());
        Camera camera;
        camera.SetView({0, 0, -300}, 0, 0);
        Mat4 projection;
        Mat4PerspectiveFov(projection, kPi / 3, float(kWidth) / kHeight, 6, 48000);
        LightingRecord lighting = LightingRecord::DeviceDefault();
        // The field of view and the 6 and 48000 planes repeat those given to the projection above;
        // change them together.
        view = std::make_unique<RenderContext>(2, 1, &target, nullptr, camera, projection, kPi / 3,
                                               6, 48000, 0, &lighting, true);
        RenderContext::Activate(view.get());
        return true;
    }
    ~FrameScene()
    {
        // The active view is cleared before it is destroyed, so that it is not left active with
        // its object gone. The mesh and target are released while the device is still up, and the
        // device goes last.
        RenderContext::Activate(nullptr);
        view.reset();
        wall.reset();
        target.Release();
        device.Release();
    }
    void BarePass()
    {
        BeginBareMeshPass(device, target);
        gpu::Context* c = g_D3DContext;
        const RenderGeom* geom = wall->data->gpu;
        // The second stream is the device's identity instance, which serves the one instance drawn
        // below.
        gpu::Buffer* buffers[2] = {geom->vertexBuffer, device.identityInstanceBuffer};
        const uint32_t strides[2] = {kMeshVertexStride, kMeshInstanceStride}, offsets[2] = {0, 0};
        c->SetVertexBuffers(0, 2, buffers, strides, offsets);
        c->SetIndexBuffer(geom->indexBuffer, gpu::Format::R32_Uint, 0);
        c->DrawIndexedInstanced(uint32_t(geom->indexCount), 1, 0, 0, 0);
        c->Finish();
    }
    void Frame(RenderItems* drawn)
    {
        device.Render(drawn, 0xFF806040u, nullptr);
        g_D3DContext->Finish();
    }
};

enum class FrameKind
{
    Full,
    Empty,
    Bare
};

template <FrameKind kKind> void RunFrames(benchmark::State& state)
{
    App::SetShuttingDown(true); // no log file for the benchmark
    FrameScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    // Timed warm: the first frames compile the programs and fill the buffers.
    for (int i = 0; i < 3; ++i)
        kKind == FrameKind::Bare ? scene.BarePass() : scene.Frame(kKind == FrameKind::Full ? scene.items.get() : nullptr);
    for (auto _ : state) {
        if constexpr (kKind == FrameKind::Full)
            scene.Frame(scene.items.get());
        else if constexpr (kKind == FrameKind::Empty)
            scene.Frame(nullptr);
        else
            scene.BarePass();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Frame100kTriangles720p(benchmark::State& state)
{
    RunFrames<FrameKind::Full>(state);
}
void BM_BarePass100kTriangles720p(benchmark::State& state)
{
    RunFrames<FrameKind::Bare>(state);
}
// The frame's fixed cost: clears, the table walk, lighting and the final copy, nothing drawn.
void BM_EmptyFrame720p(benchmark::State& state)
{
    RunFrames<FrameKind::Empty>(state);
}
// What the view adds to a frame: one wheel step of navigation (camera, matrices and context
// rebuilt) and the view's own frame of the same draws as the empty frame above.
void BM_ViewStepAndFrame720p(benchmark::State& state)
{
    App::SetShuttingDown(true);
    FrameScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    Viewport viewport;
    viewport.Resize(kWidth, kHeight);
    {
        // The view ends with this block, before the viewport's target is released below.
        View view;
        view.SetViewport(&viewport);
        view.cameras[2].eye = {1500, 100, 0};
        view.cameras[2].target = {1500, 100, 1500};
        view.SetView(2, true);
        const int centre[2] = {kWidth / 2, kHeight / 2};
        float direction = 1;
        for (int i = 0; i < 3; ++i)
            view.RenderFrame();
        g_D3DContext->Finish();
        for (auto _ : state) {
            // The steps alternate between -120 and +120, so the camera goes back and forth instead
            // of drifting away as iterations add up, and each pass still has a changed view to
            // rebuild.
            view.Dolly(direction * 20 * -6, centre, view.Record().eye, view.Record().target);
            direction = -direction;
            view.RenderFrame();
            g_D3DContext->Finish();
        }
    }
    viewport.ReleaseTarget();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ViewStepAndFrame720p)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame100kTriangles720p)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BarePass100kTriangles720p)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmptyFrame720p)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
