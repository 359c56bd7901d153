// A designer's session on a real X server (xvfb-run): a mulch region, a path, a fence, a slope
// and two plants (one on the slope's face) drawn with the mouse from their menu commands; then,
// with the select tool, a click on each where it is drawn selects it alone, from above and in
// perspective, and a click on the bare ground selects nothing. Last, the region's Height typed
// in its panel and committed: Ctrl+Z and Ctrl+Shift+Z in that field undo and redo the design's change,
// then, in Edit Points with Insert Points on (as the point menu turns it on), a click on the
// region's edge where it is drawn inserts a point there, one undo step. Last the design is saved,
// so that closing asks nothing.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/tests-gui/EmptyLot.h"
#include "app/tests-gui/ScreenColours.h"
#include "app/tests-gui/ViewPoints.h"
#include "core/Vec3.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "hardscape/regions/AddPathTool.h"
#include "hardscape/regions/AddRegionTool.h"
#include "hardscape/regions/Region.h"
#include "objects/ClassIds.h"
#include "hardscape/walls/AddFenceTool.h"
#include "plants/AddPlantTool.h"
#include "plants/Plant.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"
#include "tools/ToolMgr.h"
#include "ui/UIFloat.h"
#include "ui/UIFloatEdit.h"

#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr float kLot = 1200;

Object* OnlyOf(const Scene& scene, int classId)
{
    Object* found = nullptr;
    int count = 0;
    for (Object* o : scene.Objects())
        if (o->ClassId() == classId)
            found = o, ++count;
    return count == 1 ? found : nullptr;
}

std::vector<Object*> Selected(Scene& scene)
{
    std::vector<Object*> out;
    scene.GetSelectedObjects(out, false);
    return out;
}

} // namespace

TEST(SelectPickSession, EveryObjectIsPickedWhereItIsDrawnInPlanAndPerspective)
{
    Scene* scene = StartOnEmptyLot(kLot);
    ASSERT_NE(scene, nullptr);
    View* view = View::Current();
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    Settings::Current()->SnapEnabled = false;
    ScriptedInput input;
    auto command = [&](int id) {
        frame->SendMessage(WM_COMMAND, MakeWParam(id, 0), 0);
        RunFrames(200);
    };
    auto rightClick = [&](const Vec3& at) {
        const Point p = ToClient(*view, at);
        input.MoveTo(view->viewport, p);
        input.RightPress(view->viewport, p);
        input.RightRelease(view->viewport, p);
        RunFrames(500);
    };

    // The region: a 240-inch square; the path and the fence: straight runs along x.
    command(AddRegionTool::kCommandId);
    for (const Vec3& at : {Vec3{120, 0, 120}, Vec3{360, 0, 120}, Vec3{360, 0, 360}, Vec3{120, 0, 360}})
        ClickOnGround(input, *view, at);
    rightClick({120, 0, 360});
    command(AddPathTool::kCommandId);
    ClickOnGround(input, *view, {120, 0, 600});
    ClickOnGround(input, *view, {480, 0, 600});
    rightClick({480, 0, 600});
    command(AddFenceTool::kCommandId);
    ClickOnGround(input, *view, {120, 0, 960});
    ClickOnGround(input, *view, {480, 0, 960});
    rightClick({480, 0, 960});
    // The slope climbs 120 inches from x = 700 to x = 820, along the whole lot.
    command(1533);
    ClickOnGround(input, *view, {700, 0, 600});
    ClickOnGround(input, *view, {820, 0, 600});
    RunFrames(300);
    // One plant on the flat ground, one on the slope's face.
    for (const Vec3& at : {Vec3{560, 0, 300}, Vec3{760, 0, 300}}) {
        command(AddPlantTool::kCommandId);
        ClickOnGround(input, *view, at);
        RunFrames(200);
    }
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    RunFrames(400);

    Object* region = OnlyOf(*scene, ClassIds::Region);
    Object* path = OnlyOf(*scene, ClassIds::Path);
    Object* fence = OnlyOf(*scene, ClassIds::Fence);
    Object* slope = OnlyOf(*scene, ClassIds::Slope);
    ASSERT_NE(region, nullptr);
    ASSERT_NE(path, nullptr);
    ASSERT_NE(fence, nullptr);
    ASSERT_NE(slope, nullptr);
    std::vector<Plant*> plants;
    for (Object* o : scene->Objects())
        if (o->ClassId() == ClassIds::Plant)
            plants.push_back(static_cast<Plant*>(o));
    ASSERT_EQ(plants.size(), 2u);
    Plant* flatPlant = plants[0]->Pos.x < plants[1]->Pos.x ? plants[0] : plants[1];
    Plant* slopePlant = flatPlant == plants[0] ? plants[1] : plants[0];

    Terrain* terrain = scene->GetTerrain();
    auto ground = [&](float x, float z) { return Vec3{x, terrain->GetGridHeightAt({x, 0, z}), z}; };
    struct Case
    {
        const char* what;
        Vec3 at; // the design point clicked (its height where it is drawn)
        Object* picked;
    };
    const float fenceMiddle = 30; // half way up the boards
    const std::vector<Case> cases{
        {"inside the region", ground(240, 240), region},
        {"on the region's edge", ground(240, 120), region},
        {"on the path", ground(300, 600), path},
        {"on the fence", {300, ground(300, 960).y + fenceMiddle, 960}, fence},
        {"on the plant on flat ground", flatPlant->Pos + Vec3{0, 12, 0}, flatPlant},
        {"on the plant on the slope", slopePlant->Pos + Vec3{0, 12, 0}, slopePlant},
        {"on the slope's face", ground(760, 1100), slope},
        {"on the bare ground", ground(600, 1100), nullptr},
    };
    struct Look
    {
        int kind;
        Vec3 eye, target;
    };
    for (const Look& look : {Look{0, {kLot / 2, kLot * 2 / 3, kLot / 2}, {kLot / 2, 0, kLot / 2}},
                             Look{2, {450, 700, -500}, {450, 0, 650}}}) {
        LookFrom(*view, look.kind, look.eye, look.target);
        for (const Case& c : cases) {
            scene->ClearSelection();
            RunFrames(100);
            ClickOnGround(input, *view, c.at);
            RunFrames(100);
            const std::vector<Object*> want = c.picked ? std::vector<Object*>{c.picked} : std::vector<Object*>{};
            const std::vector<Object*> got = Selected(*scene);
            EXPECT_EQ(got, want) << c.what << (look.kind == 0 ? " from above" : " in perspective") << ": "
                                 << (got.empty() ? std::string("nothing") : std::to_string(got[0]->ClassId()));
        }
    }

    // The region's Height, typed and committed with Enter in its panel; then, with the field
    // still holding the focus, the undo keys are the design's.
    LookFrom(*view, 0, {kLot / 2, kLot * 2 / 3, kLot / 2}, {kLot / 2, 0, kLot / 2});
    scene->ClearSelection();
    RunFrames(100);
    constexpr int kHeightRow = 36;
    auto* height = dynamic_cast<UIFloat*>(ClickToPanelRow(input, *scene, *view, ground(240, 240), region, kHeightRow));
    ASSERT_NE(height, nullptr);
    ASSERT_NE(height->edit, nullptr);
    height->edit->SetFocus();
    RunFrames(50);
    QWidget* field = QApplication::focusWidget();
    ASSERT_EQ(field, height->edit->Widget());
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, "12");
    QTest::keyClick(field, Qt::Key_Return);
    RunFrames(300);
    auto* raised = static_cast<Region*>(region);
    constexpr float kTwelveFeet = 144; // a plain number in a length field is feet
    EXPECT_FLOAT_EQ(raised->TopologyHeight, kTwelveFeet);
    height = dynamic_cast<UIFloat*>(AppWin::Current()->GetPropertyPanel()->FindControl(kHeightRow));
    ASSERT_NE(height, nullptr);
    height->edit->SetFocus();
    RunFrames(50);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    RunFrames(300);
    EXPECT_FLOAT_EQ(raised->TopologyHeight, 0.0f) << "Ctrl+Z undoes the design's change";
    if (QApplication::focusWidget())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    RunFrames(300);
    EXPECT_FLOAT_EQ(raised->TopologyHeight, kTwelveFeet) << "Ctrl+Shift+Z does it again";

    // The panel's Edit Points switch, then Insert Points as the point menu sends it; a click on the drawn edge, on
    // the sampled outline nearest the middle of the square's first side, adds a fifth point.
    scene->ClearSelection();
    RunFrames(100);
    ClickOnGround(input, *view, ground(240, 240));
    RunFrames(200);
    ASSERT_EQ(Selected(*scene), std::vector<Object*>{region});
    constexpr int kEditPointsRow = 39;
    UIControl* editPoints = frame->GetPropertyPanel() ? frame->GetPropertyPanel()->FindControl(kEditPointsRow) : nullptr;
    ASSERT_NE(editPoints, nullptr);
    ASSERT_NE(editPoints->GetWnd(), nullptr);
    input.Click(editPoints->GetWnd(), editPoints->GetWnd()->GetClientRect().CenterPoint());
    RunFrames(300);
    ASSERT_TRUE(scene->editPointsMode);
    command(1084);
    ASSERT_TRUE(scene->InsertPointsMode);
    ASSERT_EQ(region->CountShapePoints(), 4);
    Vec3 onEdge = raised->GetOutline().points.front();
    for (const Vec3& p : raised->GetOutline().points)
        if (Length(p - Vec3{240, p.y, 120}) < Length(onEdge - Vec3{240, onEdge.y, 120}))
            onEdge = p;
    ClickOnGround(input, *view, onEdge);
    RunFrames(300);
    EXPECT_EQ(region->CountShapePoints(), 5) << "a click on the drawn edge inserts a point";
    App::UndoCommand();
    RunFrames(200);
    EXPECT_EQ(region->CountShapePoints(), 4) << "the insertion is one undo step";

    const std::filesystem::path folder = PictureFolderInHome("select-pick");
    ASSERT_TRUE(scene->Save(FromNativePath((folder / "picked.swd").string()), false, false, false, false));
    EXPECT_FALSE(scene->modified);
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
