// One pointer move of the pool drawing tool over a 50-point outline (the cursor pick and snap,
// then the preview outline rebuilt as it is drawn), beside the rebuild of those points alone.
#include "app/App.h"
#include "core/CurvePoint.h"
#include "core/Mat4.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "objects/ClassIds.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "shape/Shape.h"
#include "terrain/Terrain.h"
#include "water/features/AddPoolTool.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kPoolBenchPoints = 50;

struct PoolBenchDesign
{
    PoolBenchDesign()
    {
        viewport.Resize(800, 600);
        view.SetViewport(&viewport);
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        scene->GetTerrain()->SetLotSize(1200, 1200);
        scene->GetGrid()->Build(scene->GetTerrain(), &scene->GetObjectList());
        view.cameras[0].eye = {600, 2000, 600};
        view.cameras[0].target = {600, 0, 600};
        view.currentView = 0;
        view.UpdateCamera();
        // A round outline of 50 points, 200 in across.
        for (int k = 0; k < kPoolBenchPoints; ++k) {
            const float a = 6.2831853f * float(k) / kPoolBenchPoints;
            points.push_back({600 + 200 * std::cos(a), 0, 600 + 200 * std::sin(a)});
        }
        types.assign(points.size(), CurvePoint::Line);
    }
    ~PoolBenchDesign() { App::SetScene(nullptr); }
    Settings settings;
    Viewport viewport;
    View view;
    Scene* scene;
    std::vector<Vec3> points;
    std::vector<int> types;
};

PoolBenchDesign& ThePoolBenchDesign()
{
    static PoolBenchDesign design;
    return design;
}

void BM_PoolToolMouseMove50(benchmark::State& state)
{
    PoolBenchDesign& d = ThePoolBenchDesign();
    AddPoolTool tool;
    tool.points = d.points;
    tool.pointValues = d.types;
    int x = 300;
    for (auto _ : state) {
        x = x == 500 ? 300 : x + 1;
        tool.OnMouseMove(x, 300);
        // The preview as the overlay draws it: the points with the cursor point last.
        std::vector<Vec3> pts = tool.points;
        std::vector<int> values = tool.pointValues;
        pts.push_back(tool.cursorPoint);
        values.push_back(tool.GetPointValue());
        Shape preview;
        tool.BuildShape(preview, pts, values);
        benchmark::DoNotOptimize(preview.poly.points.size());
    }
}
BENCHMARK(BM_PoolToolMouseMove50)->Unit(benchmark::kMicrosecond);

void BM_ShapeRebuild50(benchmark::State& state)
{
    PoolBenchDesign& d = ThePoolBenchDesign();
    for (auto _ : state) {
        Shape shape;
        shape.SetFromPoints(kIdentityMatrix, d.points, d.types, false);
        shape.Rebuild(AddPoolTool::kElevationMode, 0.0f);
        benchmark::DoNotOptimize(shape.poly.points.size());
    }
}
BENCHMARK(BM_ShapeRebuild50)->Unit(benchmark::kMicrosecond);

} // namespace
