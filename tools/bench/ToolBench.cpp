// The tools on a design of 10,000 outlines, 500 of them selected: one drag step of the move
// tool (pick, snap, apply, rebuild) and a rubber band over the whole view, beside the bare ray
// pick and the walk over the objects' view rectangles, the floors they are measured against.
#include "app/App.h"
#include "core/FrameTiming.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Vec3d.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "hardscape/buildings/Building.h"
#include "objects/ClassIds.h"
#include "objects/TransformObj.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "shape/Shape.h"
#include "shape/SnapEngine.h"
#include "terrain/Terrain.h"
#include "tools/SelectTool.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Fills one shared design with small square outlines, selects an even spread of them, and times
// picking, walking and dragging on it. The benchmarks get the design from TheDesign, which builds
// it on the first call, so the setup is paid for once and stays outside the timed loops. Three of
// them only read the design. The drag step moves the selected outlines, so it restores them and
// ends their edits before returning.
constexpr int kObjects = 10000;
constexpr int kSelected = 500;

struct Design
{
    Design()
    {
        viewport.Resize(800, 600);
        view.SetViewport(&viewport);
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        scene->GetTerrain()->SetLotSize(12000, 12000);
        scene->GetGrid()->Build(scene->GetTerrain(), &scene->GetObjectList());
        for (int k = 0; k < kObjects; ++k) {
            // Scatters the outlines without a random source, so each run gets the same layout: k =
            // 1 lands at x 7929, z 9539 and k = 2 at x 3948, z 7168. The remainder is at most
            // 11899, so the far side of a square reaches 11949 at most, within 12000. The largest
            // product, 9999 * 104729, still fits a 32-bit int; a much larger kObjects would
            // overflow it.
            const float x = float(k * 7919 % 11900) + 10.0f, z = float(k * 104729 % 11900) + 10.0f;
            auto* b = static_cast<Building*>(App::CreateControl(ClassIds::Building));
            b->GetShape()->SetFromPoints(kIdentityMatrix, {{x, 0, z}, {x + 40, 0, z}, {x + 40, 0, z + 40}, {x, 0, z + 40}},
                                         {0, 0, 0, 0}, true);
            scene->AddObject(b);
            objects.push_back(b);
        }
        for (int frame = 0; frame < 3; ++frame) {
            ++FrameCount;
            scene->Update();
        }
        // Takes every 20th outline, 0 to 9980. BM_DragStepOf500 repeats this index formula to find
        // the selected ones, so the two must change together.
        for (int k = 0; k < kSelected; ++k)
            objects[size_t(k * (kObjects / kSelected))]->Select(true);
        // The whole lot in a plan view.
        view.cameras[0].eye = {6000, 20000, 6000};
        view.cameras[0].target = {6000, 0, 6000};
        view.currentView = 0;
        view.UpdateCamera();
    }
    ~Design()
    {
        // Runs before the members are destroyed, so App lets go of the scene while the settings
        // and the view still exist.
        App::SetScene(nullptr);
    }
    Settings settings;
    Viewport viewport;
    View view;
    Scene* scene;
    std::vector<Building*> objects;
};

Design& TheDesign()
{
    static Design design;
    return design;
}

void BM_BarePick(benchmark::State& state)
{
    Design& d = TheDesign();
    const int screen[2] = {400, 300};
    for (auto _ : state) {
        Vec3 origin{}, farPoint{};
        d.view.GetPickRay(screen, origin, farPoint);
        // The query carries its hit from test to test, so each iteration starts a new one.
        PickQuery q;
        PickQuery::Init(q, origin, farPoint, PickQuery::SkipHidden | PickQuery::FilteredObjects);
        d.scene->PickRay(q);
        benchmark::DoNotOptimize(q.Hit);
    }
}
BENCHMARK(BM_BarePick)->Unit(benchmark::kMicrosecond);

void BM_ViewRectWalk(benchmark::State& state)
{
    Design& d = TheDesign();
    for (auto _ : state) {
        float area = 0;
        for (Object* o : d.scene->Objects()) {
            const Rect2 r = o->GetViewRect();
            // Only the widths are added up; the sum gives the loop a result that depends on every
            // rectangle, so the reads can't be optimized away.
            area += r.maxX - r.minX;
        }
        benchmark::DoNotOptimize(area);
    }
}
BENCHMARK(BM_ViewRectWalk)->Unit(benchmark::kMicrosecond);

void BM_RubberBandOverAll(benchmark::State& state)
{
    Design& d = TheDesign();
    // The corner pixels of the 800 by 600 viewport, so the band covers the whole view.
    const int rect[4] = {0, 0, 799, 599};
    for (auto _ : state) {
        // A new vector each time, so growing the result list is part of the measured time.
        std::vector<Object*> found;
        d.scene->GetObjectsInRect(0, rect, found);
        benchmark::DoNotOptimize(found.size());
    }
}
BENCHMARK(BM_RubberBandOverAll)->Unit(benchmark::kMicrosecond);

void BM_DragStepOf500(benchmark::State& state)
{
    Design& d = TheDesign();
    std::vector<std::unique_ptr<TranslateObj>> records;
    for (int k = 0; k < kSelected; ++k) {
        Object* o = d.objects[size_t(k * (kObjects / kSelected))];
        // Each edit opened here is closed after the loop, and the record is taken once the edit is
        // open.
        o->BeginEdit();
        records.push_back(o->NewTranslateObj());
    }
    SnapEngine snap;
    const int screen[2] = {400, 300};
    float step = 0;
    for (auto _ : state) {
        std::vector<ObjectPickHit> hits;
        SelectTool::SelectionPick(screen[0], screen[1], hits);
        step += 1;
        const Vec3d snapped = snap.Snap({6000, 0, 6000}, {6000 + step, 0, 6000}, -1, 0xFFFFFFFFu, true);
        for (auto& r : records) {
            // Assigned, not added to: step grows by 1 per iteration and the offset is the full
            // distance from 6000. If snapping leaves the point alone, the third iteration sets 3.
            r->offset = {float(snapped.x - 6000), 0, 0};
            r->Apply();
        }
        ++FrameCount;
        d.scene->Update();
        benchmark::DoNotOptimize(hits.size());
    }
    for (auto& r : records) {
        // Puts the outline back before its edit ends, so later runs on the shared design find it
        // where it was built.
        r->Restore();
        if (Object* o = r->GetObject())
            o->EndEdit();
    }
}
BENCHMARK(BM_DragStepOf500)->Unit(benchmark::kMicrosecond);

} // namespace
