// The point tools on 50 selected outlines of 100 points each, every point selected: one drag
// step of the point move tool (pick, snap, moving all 5,000 points, rebuild) beside the bare
// point pick of the same outlines, the floor it is measured against.
#include "app/App.h"
#include "core/FrameTiming.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Vec3d.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "hardscape/buildings/Building.h"
#include "objects/ClassIds.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"
#include "shape/SnapEngine.h"
#include "shape/SubObjectId.h"
#include "terrain/Terrain.h"
#include "tools/SubObjectTransformRecord.h"
#include "tools/SubSelectTool.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Builds one shared design of circular outlines and times two things on it: a point pick that
// walks the outlines directly, and a drag step that repeats this pick, then snaps, moves the
// points and updates the scene. Both benchmarks take the design from ThePointDesign, so whichever
// runs first builds it and the other reuses it. The drag step therefore has to put the points back
// and end its edits before it returns, or the next run would start from moved outlines.
constexpr int kOutlines = 50;
constexpr int kPointsEach = 100;

struct PointDesign
{
    PointDesign()
    {
        viewport.Resize(800, 600);
        view.SetViewport(&viewport);
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        scene->GetTerrain()->SetLotSize(12000, 12000);
        // The grid is built from the terrain, so the lot size has to be set before this.
        scene->GetGrid()->Build(scene->GetTerrain(), &scene->GetObjectList());
        for (int k = 0; k < kOutlines; ++k) {
            // Ten outlines to a row, five rows: k = 23 is column 3 of row 2, centred at x 4000, z
            // 5000. With a radius of 400, neighbours in a row stay 200 apart.
            const float cx = 1000.0f + float(k % 10) * 1000.0f, cz = 1000.0f + float(k / 10) * 2000.0f;
            std::vector<Vec3> points;
            for (int i = 0; i < kPointsEach; ++i) {
                // The points are 3.6 degrees apart, about 25 units along the circle. i stops at
                // 99, so the first point is not repeated at the end.
                const float a = 6.2831853f * float(i) / kPointsEach;
                points.push_back({cx + 400 * std::cos(a), 0, cz + 400 * std::sin(a)});
            }
            auto* b = static_cast<Building*>(App::CreateControl(ClassIds::Building));
            b->GetShape()->SetFromPoints(kIdentityMatrix, points, std::vector<int>(kPointsEach, 0), true);
            scene->AddObject(b);
            b->Select(true);
            for (int i = 0; i < kPointsEach; ++i)
                b->ToggleSubObjectSelected(SubObjectId::Make(i, 0, 0), true);
            objects.push_back(b);
        }
        scene->editPointsMode = true;
        for (int frame = 0; frame < 3; ++frame) {
            // The count goes up before each Update, here as in the timed loop, so that every call
            // belongs to a new frame.
            ++FrameCount;
            scene->Update();
        }
        view.cameras[0].eye = {6000, 20000, 6000};
        view.cameras[0].target = {6000, 0, 6000};
        view.currentView = 0;
        view.UpdateCamera();
        SubSelectTool::BindViewState();
    }
    ~PointDesign()
    {
        // A default view state goes back in before the scene is dropped; the members below are
        // still alive at this point.
        ShapeViewState::Current() = ShapeViewState();
        App::SetScene(nullptr);
    }
    Settings settings;
    Viewport viewport;
    View view;
    Scene* scene;
    std::vector<Building*> objects;
};

PointDesign& ThePointDesign()
{
    static PointDesign design;
    return design;
}

// Passed to PickQuery::Init as its callback. It returns the query to "no hit" at the far limit, so
// an earlier hit's distance does not narrow the tests that follow.
void NoteHit(PickQuery& query)
{
    query.HitDist = 9999999.0f;
    query.Hit = false;
}

// The pick of the point tools' hover: every selected outline's points against the cursor ray.
int PickPoints(PointDesign& d, const int screen[2])
{
    Vec3 origin{}, farPoint{};
    d.view.GetPickRay(screen, origin, farPoint);
    PickQuery q;
    PickQuery::Init(q, origin, farPoint, 0, nullptr, &NoteHit);
    q.HitDist = 9999999.0f;
    // Walks the outlines itself instead of asking the scene, so no search for candidates is
    // counted in the floor.
    for (Building* b : d.objects)
        b->PickPoint(q);
    return q.Hit ? 1 : 0;
}

void BM_BarePointPick(benchmark::State& state)
{
    PointDesign& d = ThePointDesign();
    const int screen[2] = {400, 300};
    for (auto _ : state)
        benchmark::DoNotOptimize(PickPoints(d, screen));
}
BENCHMARK(BM_BarePointPick)->Unit(benchmark::kMicrosecond);

// Google Benchmark may call this function several times while it settles the iteration count, so
// each call opens its own edits and records and undoes them at the end.
void BM_PointDragStepOf5000(benchmark::State& state)
{
    PointDesign& d = ThePointDesign();
    std::vector<std::unique_ptr<SubObjectTransformRecord>> records;
    for (Building* b : d.objects) {
        b->BeginEdit();
        for (int i = 0; i < kPointsEach; ++i)
            records.push_back(std::make_unique<SubObjectTransformRecord>(b, SubObjectId::Make(i, 0, 0), false));
    }
    SnapEngine snap;
    const int screen[2] = {400, 300};
    float step = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PickPoints(d, screen));
        step += 1;
        const Vec3d snapped = snap.Snap({6000, 0, 6000}, {6000 + step, 0, 6000}, -1, 0xFFFFFFFFu, true);
        // The matrix holds the whole offset from 6000, not one step's share, and is applied to the
        // before record each time. If snapping leaves the third step at 6003, the points go 3 from
        // where they began, not 1 + 2 + 3.
        Mat4 m = kIdentityMatrix;
        Mat4Translate(m, float(snapped.x - 6000), 0, 0);
        for (const auto& r : records)
            if (Object* o = r->GetObject())
                o->MoveSubObject(m, *r->before, *r->after, false);
        ++FrameCount;
        d.scene->Update();
    }
    // Restores the points while the edits are still open; the records are the only copy of the
    // starting positions kept here.
    for (const auto& r : records)
        if (Object* o = r->GetObject())
            o->SetSubObjectInfo(*r->before);
    for (Building* b : d.objects)
        b->EndEdit();
}
BENCHMARK(BM_PointDragStepOf5000)->Unit(benchmark::kMicrosecond);

} // namespace
