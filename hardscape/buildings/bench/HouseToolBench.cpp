// The house tools under the pointer: one move of the door tool over a house wall (the preview
// moved to the cursor and placed on the wall it finds) beside what a move cannot do without, a
// private copy of the door model and one ray through the design's grid; and the roof type
// tool's hover over a 40-wall house beside the house's bare ray pick. A move should take well
// under a sixtieth of a second.
#include "app/App.h"
#include "core/FrameTiming.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "document/SuperFileMgr.h"
#include "hardscape/buildings/AddWallObjectTool.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/buildings/Door.h"
#include "hardscape/buildings/RoofTypeTool.h"
#include "objects/ClassIds.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Model.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"
#include "tools/tests/FakeToolHost.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The program's own models from the source tree, each copy read afresh as the model manager's
// copy would be made from its loaded original.
struct HouseToolBenchHost : FakeDesignHost
{
    std::vector<std::unique_ptr<Model>> made;
    Scene* OpenDesign() override { return App::GetScene(); }
    uint32_t FrameNumber() override { return FrameCount; }
    Model* LoadModelCopy(const std::wstring& path) override
    {
        // Only the newest copies can still be in use: the preview holds the one it took last.
        if (made.size() > 4096)
            made.erase(made.begin(), made.end() - 2);
        made.push_back(std::make_unique<Model>(path));
        made.back()->Load();
        return made.back().get();
    }
};

struct HouseToolBenchDesign
{
    explicit HouseToolBenchDesign(int walls)
    {
        // The data the models come from: the source tree's, as the tests read it.
        if (const char* source = std::getenv("SODWICK_SOURCE_DIR"))
            SetProgramFolder(FromNativePath(source));
        SuperFileMgr::Create();
        App::InitDefaultFolders();
        viewport.Resize(400, 200);
        view.SetViewport(&viewport);
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        scene->GetTerrain()->SetLotSize(3000, 3000);
        // A 240 x 120 house, or a round one of the walls, in the lot's middle.
        std::vector<Vec3> points;
        if (walls == 4) {
            points = {{1380, 0, 1440}, {1620, 0, 1440}, {1620, 0, 1560}, {1380, 0, 1560}};
        } else {
            for (int i = 0; i < walls; ++i) {
                const float t = -float(i) / float(walls) * 2.0f * kPi;
                points.push_back({1500.0f + 300.0f * std::cos(t), 0.0f, 1500.0f + 300.0f * std::sin(t)});
            }
        }
        house = static_cast<Building*>(App::CreateControl(Building::kClassId));
        house->InitFromPoints(points);
        scene->AddObject(house);
        for (int k = 0; k < 3; ++k) {
            ++FrameCount;
            scene->Update();
        }
        scene->GetGrid()->Build(scene->GetTerrain(), &scene->GetObjectList());
    }
    ~HouseToolBenchDesign() { App::SetScene(nullptr); }
    // The view looking down on the point from high above: its middle pixel sees the point.
    void LookDownAt(const Vec3& point)
    {
        view.cameras[2].eye = {point.x, point.y + 2400, point.z + 1};
        view.cameras[2].target = point;
        view.currentView = 2;
        view.UpdateCamera();
    }
    static constexpr int kMiddle[2] = {200, 100};

    HouseToolBenchHost host;
    ScopedHost<DesignHost> hostGuard{host};
    TableToolHost tools;
    ScopedHost<ToolHost> toolGuard{tools};
    Settings settings;
    Viewport viewport;
    View view;
    Scene* scene = nullptr;
    Building* house = nullptr;
};

constexpr const wchar_t* kHouseToolBenchDoor = L"data\\building\\door\\door152.bfm";

void BM_DoorToolMove(benchmark::State& state)
{
    HouseToolBenchDesign d(4);
    Door::InitDefaultProps();
    AddDoorTool tool;
    if (!tool.Activate()) {
        state.SkipWithError("the door tool found no house");
        return;
    }
    // Along the south wall, just outside it, one pixel at a time.
    d.LookDownAt({1500, 0, 1436});
    tool.OnMouseMove(HouseToolBenchDesign::kMiddle[0], HouseToolBenchDesign::kMiddle[1]);
    if (!tool.preview || !tool.preview->GetHostBuilding()) {
        state.SkipWithError("no preview on the house wall");
        return;
    }
    // Each move takes the defaults afresh and places the preview (the move's own placing step).
    int x = 150;
    for (auto _ : state) {
        x = x == 250 ? 150 : x + 1;
        tool.MovePreview(x, HouseToolBenchDesign::kMiddle[1]);
        benchmark::DoNotOptimize(tool.preview->Host.Dist);
    }
    tool.Deactivate();
}
BENCHMARK(BM_DoorToolMove)->Unit(benchmark::kMillisecond);

void BM_DoorModelCopyAndOneRay(benchmark::State& state)
{
    HouseToolBenchDesign d(4);
    d.LookDownAt({1500, 0, 1436});
    const int screen[2] = {HouseToolBenchDesign::kMiddle[0], HouseToolBenchDesign::kMiddle[1]};
    for (auto _ : state) {
        Model* copy = d.host.LoadModelCopy(kHouseToolBenchDoor);
        Vec3 origin, farPoint;
        d.view.GetPickRay(screen, origin, farPoint);
        PickQuery query;
        PickQuery::Init(query, origin, farPoint, 0);
        d.scene->GetGrid()->RayCast(query);
        benchmark::DoNotOptimize(copy);
        benchmark::DoNotOptimize(query.Hit);
    }
}
BENCHMARK(BM_DoorModelCopyAndOneRay)->Unit(benchmark::kMillisecond);

void BM_RoofTypeHover40(benchmark::State& state)
{
    HouseToolBenchDesign d(40);
    d.scene->SetSelection({d.house});
    RoofTypeTool tool;
    tool.Activate();
    // Over the roof just inside the east wall, one pixel at a time across it.
    d.LookDownAt({1790, 0, 1500});
    tool.UpdateHover(HouseToolBenchDesign::kMiddle[0], HouseToolBenchDesign::kMiddle[1]);
    if (!(tool.hoverObject == d.house->Handle())) {
        state.SkipWithError("the hover found no wall of the house");
        return;
    }
    int y = 80;
    for (auto _ : state) {
        y = y == 120 ? 80 : y + 1;
        tool.UpdateHover(HouseToolBenchDesign::kMiddle[0], y);
        benchmark::DoNotOptimize(tool.hoverEdge);
    }
    tool.Deactivate();
}
BENCHMARK(BM_RoofTypeHover40)->Unit(benchmark::kMicrosecond);

void BM_BuildingRayPick40(benchmark::State& state)
{
    HouseToolBenchDesign d(40);
    d.LookDownAt({1790, 0, 1500});
    int y = 80;
    for (auto _ : state) {
        y = y == 120 ? 80 : y + 1;
        const int screen[2] = {HouseToolBenchDesign::kMiddle[0], y};
        Vec3 origin, farPoint;
        d.view.GetPickRay(screen, origin, farPoint);
        PickQuery query;
        PickQuery::Init(query, origin, farPoint, 0);
        d.house->IntersectRay(query);
        benchmark::DoNotOptimize(query.Hit);
    }
}
BENCHMARK(BM_BuildingRayPick40)->Unit(benchmark::kMicrosecond);

} // namespace
