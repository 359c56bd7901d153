// A plan frame of 10,000 outlines with their length labels at 1920 x 1080, beside the bare draw
// of the same edges as one line list (slot 65): what the plan's bands, labels and parent cost
// over the lines alone.
#include "app/App.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuResource.h"
#include "platform/window/WindowHandle.h"
#include "render/BufferMgr.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/DrawQueue.h"
#include "render/RenderContext.h"
#include "render/RenderItems.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"
#include "render/bench/BenchProgramFolder.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/LineListShader.h"
#include "settings/Settings.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {
constexpr int kPlanWidth = 1920, kPlanHeight = 1080, kOutlines = 10000;
constexpr int kBareLineSlot = 65;
// The line list draws at most this many vertices a call (whole lines: even).
constexpr size_t kBareBatch = 8192;

// Adapter that lets Device::Render draw the plan shapes through the RenderItems interface. It
// keeps a reference to the scene's vector rather than a copy, so the vector must outlive it.
class Outlines final : public RenderItems
{
public:
    explicit Outlines(std::vector<std::unique_ptr<Shape>>& shapes) : m_shapes(shapes) {}
    void Draw() override
    {
        DrawQueue::Clear();
        for (const auto& shape : m_shapes)
            shape->DrawPlan(false, true, 0, 0xFF000000u, 0.0f);
    }
    void DrawShadow() override {}
    // Flat box on the ground that just encloses the squares: corners start at no more than 2320
    // and 1270, and 80 more gives 2400 by 1350.
    Box3 GetBounds() override { return {0, 0, 0, 2400, 0, 1350}; }

private:
    std::vector<std::unique_ptr<Shape>>& m_shapes;
};

// Owns all that both benchmarks need: the same squares exist once as shapes for Frame and once as
// loose line vertices for BareLines. Members are destroyed in reverse order, so items goes before
// the shapes it refers to, and the program folder goes last.
struct PlanScene
{
    BenchProgramFolder folder{"sodwick-plan-bench"};
    Device device;
    RenderTarget target;
    std::unique_ptr<Settings> settings;
    std::vector<std::unique_ptr<Shape>> shapes;
    std::vector<LineVertex> edges;
    std::unique_ptr<Outlines> items;
    std::unique_ptr<RenderContext> view;

    // Builds the device first, then the view, then the shapes, which are rebuilt with the view
    // already current. On false the caller must not draw; the destructor still runs.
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
        settings->AutoDim = true;
        const int32_t size[2] = {kPlanWidth, kPlanHeight};
        target.Create(size, nullptr, false);
        // 1.25 inches a pixel over a 2400 x 1350 inch area: squares of 80 inches show 64-pixel
        // edges, long enough for their labels.
        Camera camera;
        // The eye hangs 1000 inches above the middle of the area (1200, 675) and is pitched a
        // quarter turn to look straight down.
        camera.SetView({1200, 1000, 675}, 0, kPi / 2);
        Mat4 projection;
        // Half the area's depth, 675, seen from 1000 away gives a vertical angle of about 68
        // degrees. The width follows from the aspect: 1350 * 1920 / 1080 = 2400.
        const float fov = 2 * std::atan(675.0f / 1000.0f);
        Mat4PerspectiveFov(projection, fov, float(kPlanWidth) / kPlanHeight, 1, 4000);
        view = std::make_unique<RenderContext>(0, 1, &target, nullptr, camera, projection, fov, 1,
                                               4000, 0, nullptr, true);
        RenderContext::Activate(view.get());
        // This state is shared beyond the scene and holds a plain pointer to the view, which is
        // why the destructor clears it before freeing the view.
        ShapeViewState& state = ShapeViewState::Current();
        state.view = view.get();
        state.viewKind = 0;
        // The fixed seed gives both benchmarks the same layout, so their times compare like with
        // like.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(0, 2320), z(0, 1270);
        for (int i = 0; i < kOutlines; ++i) {
            const float left = x(random), top = z(random);
            const std::vector<Vec3> corners = {
                {left, 0, top}, {left + 80, 0, top}, {left + 80, 0, top + 80}, {left, 0, top + 80}};
            auto shape = std::make_unique<Shape>();
            shape->SetFromPoints(kIdentityMatrix, corners, {0, 0, 0, 0}, true);
            shape->Rebuild(0, 0.0f);
            shape->alwaysShowLengths = true;
            shapes.push_back(std::move(shape));
            // Each square adds four edges as separate vertex pairs, the last wrapping round from
            // corner 3 to corner 0. The 10,000 squares make 80,000 vertices.
            for (int k = 0; k < 4; ++k) {
                const Vec3& a = corners[size_t(k)];
                const Vec3& b = corners[size_t((k + 1) % 4)];
                edges.push_back({a.x, a.y, a.z, 0xFF000000u});
                edges.push_back({b.x, b.y, b.z, 0xFF000000u});
            }
        }
        items = std::make_unique<Outlines>(shapes);
        return true;
    }
    // Undoes Create from the outside in: the shared pointers to the view are cleared before the
    // view is freed, and the device is released after the view and target that were made with it.
    ~PlanScene()
    {
        ShapeViewState::Current().view = nullptr;
        RenderContext::Activate(nullptr);
        view.reset();
        target.Release();
        device.Release();
        StopWindowSystem();
    }
    void Frame()
    {
        device.Render(items.get(), 0xFFFFFFFFu, nullptr);
        g_D3DContext->Finish();
    }
    // Draws the edges without Device::Render, so it has to queue, draw, flush and end the vertex
    // pool's frame itself.
    void BareLines()
    {
        auto* lines = dynamic_cast<LineListShader*>(device.GetShader(kBareLineSlot));
        // 80,000 vertices go out as nine full batches of 8192 and a last one of 6272. Both counts
        // are even, so no line is split between batches.
        for (size_t first = 0; first < edges.size(); first += kBareBatch) {
            const size_t count = std::min(kBareBatch, edges.size() - first);
            BufferRef slice = device.vertexPool->Append(edges.data() + first,
                                                        uint32_t(count * sizeof(LineVertex)));
            lines->AddLines(slice.buffer, slice.offset, uint32_t(count));
            // Pairs each Append with one release of the buffer reference it returned, so
            // references do not pile up over the batches.
            gpu::SafeRelease(slice.buffer);
        }
        lines->Draw();
        lines->Flush();
        // The pool's frame ends only after Draw, since the queued slices lie in its buffers.
        device.vertexPool->EndFrame();
        g_D3DContext->Finish();
    }
};

template <bool kBare> void RunPlan(benchmark::State& state)
{
    App::SetShuttingDown(true); // no log file for the benchmark
    PlanScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no OpenGL 4.5 context or window system");
        return;
    }
    // Timed warm: the first frame compiles the programs and lays out the labels.
    kBare ? scene.BareLines() : scene.Frame();
    for (auto _ : state) {
        // Settled at compile time, so the timed loop carries no branch between the two kinds of
        // frame.
        if constexpr (kBare)
            scene.BareLines();
        else
            scene.Frame();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PlanFrame10kOutlinesWithLabels1080p(benchmark::State& state)
{
    RunPlan<false>(state);
}
void BM_BareLineList10kOutlines1080p(benchmark::State& state)
{
    RunPlan<true>(state);
}
} // namespace

// The iteration counts are fixed, so the library does not repeat the costly scene setup to find
// one. Without UseRealTime the fps rate divides by processor time, not wall time.
BENCHMARK(BM_PlanFrame10kOutlinesWithLabels1080p)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareLineList10kOutlines1080p)->Unit(benchmark::kMillisecond)->Iterations(20);
