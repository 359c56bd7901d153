// A linear dimension's end dragged in a design of 10,000 plan rectangles: its rebuild with the
// snap of the moved point beside one bare snap of the same point, the floor it is measured
// against. And 1,000 plan texts drawn in a plan zoomed out so far that each is below 2 pixels,
// beside the same frame's texts readable.
#include "app/App.h"
#include "core/FrameTiming.h"
#include "core/Mat4.h"
#include "core/Vec3d.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "plan/dimensions/CadDim.h"
#include "plan/objects/CadShape.h"
#include "plan/objects/CadText.h"
#include "render/DrawQueue.h"
#include "render/RText.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"
#include "shape/SnapEngine.h"
#include "shape/SnapKind.h"
#include "shape/SubObjectId.h"
#include "shape/tests/FakeShapeHost.h"
#include "shape/tests/PlanView.h"
#include "terrain/Terrain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRectangles = 10000;

// Snaps find the design's objects as the program offers them: every object of the scene.
struct DesignOffers : FakeShapeHost
{
    void OfferDesignObjects(SnapEngine& engine) override
    {
        Scene* scene = App::GetScene();
        if (!scene)
            return;
        // The lock is held for the whole walk over the object list.
        ObjectListLock lock(&scene->GetObjectList());
        for (Object* object : scene->Objects())
            engine.OfferObject(*object);
    }
};

// The scene both snap benchmarks work in. The offers member comes before offersHost, which is
// built from it, so it is also destroyed after it.
struct DimensionDesign
{
    DimensionDesign()
    {
        viewport.Resize(800, 600);
        view.SetViewport(&viewport);
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        scene->GetTerrain()->SetLotSize(24000, 24000);
        for (int k = 0; k < kRectangles; ++k) {
            // A grid of 100 columns: k = 101 is column 1, row 1, at (430, 430). The last rectangle
            // starts at 22970 and ends at 23070 in x, inside the 24000 lot.
            const float x = 200.0f + float(k % 100) * 230.0f, z = 200.0f + float(k / 100) * 230.0f;
            auto* rect = static_cast<CadShape*>(App::CreateControl(ClassIds::CadShape));
            rect->GetShape()->SetFromPoints(kIdentityMatrix, {{x, 0, z}, {x + 100, 0, z}, {x + 100, 0, z + 60}, {x, 0, z + 60}},
                                            std::vector<int>(4, 0), true);
            scene->AddObject(rect);
        }
        dim = static_cast<CadDim*>(App::CreateControl(ClassIds::CadDim));
        // The second point, the one dragged later, lies 20 beyond the z = 11530 edge of the
        // rectangle in column 49, row 49, so there is geometry close by to snap to.
        dim->Setup({{11500, 0, 11500}, {11500, 0, 11550}, {11700, 0, 11550}, {11700, 0, 11500}});
        scene->AddObject(dim);
        // FrameCount moves on before each update, so the three updates run as separate frames.
        for (int frame = 0; frame < 3; ++frame) {
            ++FrameCount;
            scene->Update();
        }
        // Eye and target share x and z, so the camera looks straight down near the dragged point.
        view.cameras[0].eye = {11600, 4000, 11600};
        view.cameras[0].target = {11600, 0, 11600};
        view.currentView = 0;
        view.UpdateCamera();
        settings.SnapEnabled = true;
    }
    ~DimensionDesign()
    {
        // The view state holds a raw pointer to this view's render context, so it is reset before
        // the view goes away.
        ShapeViewState::Current() = ShapeViewState();
        App::SetScene(nullptr);
    }
    Settings settings;
    DesignOffers offers;
    ScopedHost<ShapeHost> offersHost{offers};
    Viewport viewport;
    View view;
    Scene* scene;
    CadDim* dim = nullptr;
};

// Built on the first call and then shared, so the 10,000 rectangles are created once and outside
// the timed loops. Whatever a benchmark changes in it, the next one sees.
DimensionDesign& TheDesign()
{
    static DimensionDesign design;
    return design;
}

void BM_BareSnapAmong10000(benchmark::State& state)
{
    DimensionDesign& d = TheDesign();
    ShapeViewState::Current().view = d.view.Record().renderContext.get();
    ShapeViewState::Current().viewKind = 0;
    float step = 0;
    for (auto _ : state) {
        // Runs through 0 to 41 and starts again, so the point keeps moving but stays within the x
        // range of the nearby rectangle, 11470 to 11570.
        step = step > 40 ? 0 : step + 1;
        // A fresh engine for each pass carries nothing over from the last snap; its construction
        // is part of the time.
        SnapEngine snap;
        const Vec3d p{11500 + step, 0, 11550};
        benchmark::DoNotOptimize(snap.Snap(p, p, AxisLockNone, 0xFFFFFFFFu, true));
    }
}
BENCHMARK(BM_BareSnapAmong10000)->Unit(benchmark::kMicrosecond);

void BM_DraggedDimensionRebuildAmong10000(benchmark::State& state)
{
    DimensionDesign& d = TheDesign();
    ShapeViewState::Current().view = d.view.Record().renderContext.get();
    ShapeViewState::Current().viewKind = 0;
    ShapeViewState::Current().editPoints = true;
    // Selects a sub-object of the dimension while point editing is on, to put the rebuild in the
    // state of a drag. Both are undone after the loop because the design and the view state are
    // shared.
    d.dim->shape.selection = {SubObjectId::Make(1, 0, 0)};
    float step = 0;
    for (auto _ : state) {
        step = step > 40 ? 0 : step + 1;
        CurvePoint& p1 = d.dim->shape.curves[0]->points[1];
        // The position is set outright, not added to, so whatever the rebuild does to the point
        // cannot build up over the passes. Both handles move with it.
        p1.position = p1.inHandle = p1.outHandle = {11500 + step, 0, 11550};
        d.dim->Rebuild();
        benchmark::DoNotOptimize(d.dim->Lines.size());
    }
    ShapeViewState::Current().editPoints = false;
    d.dim->shape.selection.clear();
}
BENCHMARK(BM_DraggedDimensionRebuildAmong10000)->Unit(benchmark::kMicrosecond);

// A thousand texts in 40 columns and 25 rows, 300 apart. Each is rebuilt here once, which leaves
// only drawing for the timed loop.
struct Texts
{
    Texts()
    {
        for (int k = 0; k < 1000; ++k) {
            auto text = std::make_unique<CadText>();
            text->Setup({float(k % 40) * 300.0f, 0, float(k / 40) * 300.0f}, L"Plant bed", 0, 0, 0xFF000000u, 48, 0, 0,
                        1, 0);
            text->Rebuild();
            list.push_back(std::move(text));
        }
    }
    std::vector<std::unique_ptr<CadText>> list;
};

void DrawTexts(benchmark::State& state, float inchesPerPixel)
{
    // Shared by both zoom levels, so they draw the same texts and differ only in scale.
    static Texts texts;
    RenderContext view = OnePixelPlanView(inchesPerPixel);
    view.unitsPerPixel = inchesPerPixel;
    ActivatePlanView(view);
    for (auto _ : state) {
        for (const auto& text : texts.list)
            text->Draw();
        // Emptied on each pass so the queue does not grow with the iteration count. The benchmark
        // without texts times this call alone.
        DrawQueue::Clear();
    }
    // The view is a local of this function, so it must not stay active after the return; the shape
    // view state is reset with it.
    RenderContext::Activate(nullptr);
    ShapeViewState::Current() = ShapeViewState();
}

// 48 inch texts at 48 inches a pixel: one pixel tall, not drawn.
void BM_ThousandTextsBelowTwoPixels(benchmark::State& state) { DrawTexts(state, 48.0f); }
BENCHMARK(BM_ThousandTextsBelowTwoPixels)->Unit(benchmark::kMicrosecond);

// The same frame without them: nothing drawn at all.
void BM_FrameWithoutTexts(benchmark::State& state)
{
    RenderContext view = OnePixelPlanView(48.0f);
    ActivatePlanView(view);
    for (auto _ : state)
        DrawQueue::Clear();
    RenderContext::Activate(nullptr);
    ShapeViewState::Current() = ShapeViewState();
}
BENCHMARK(BM_FrameWithoutTexts)->Unit(benchmark::kMicrosecond);

// Readable at 2 inches a pixel: each text laid out and queued.
void BM_ThousandTextsReadable(benchmark::State& state) { DrawTexts(state, 2.0f); }
// At this scale a 48 inch text is 24 pixels tall, well above the 2 pixel limit.
BENCHMARK(BM_ThousandTextsReadable)->Unit(benchmark::kMicrosecond);

} // namespace
