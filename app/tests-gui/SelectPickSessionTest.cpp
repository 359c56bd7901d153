// A designer's session on a real X server (xvfb-run): a mulch region, a path, a fence, a slope
// and two plants (one on the slope's face) drawn with the mouse from their menu commands; then,
// with the select tool, a click on each where it is drawn selects it alone, from above and in
// perspective, and a click on the bare ground selects nothing. Last, the region's Height typed
// in its panel and committed: Ctrl+Z and Ctrl+Shift+Z in that field undo and redo the design's
// change, then, in Edit Points with Insert Points on (as the point menu turns it on), a click on
// the region's edge where it is drawn inserts a point there, one undo step. Last the design is
// saved, so that closing asks nothing.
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
#include "hardscape/walls/AddFenceTool.h"
#include "objects/ClassIds.h"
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

// What a start of the session drew, and where.
struct Drawn
{
    Scene* scene = nullptr;
    View* view = nullptr;
    AppWin* frame = nullptr;
    Object* region = nullptr;
    Object* path = nullptr;
    Object* fence = nullptr;
    Object* slope = nullptr;
    Plant* flatPlant = nullptr;
    Plant* slopePlant = nullptr;

    Vec3 Ground(float x, float z) const
    {
        Terrain* terrain = scene->GetTerrain();
        return {x, terrain->GetGridHeightAt({x, 0, z}), z};
    }
};

// The program started on the empty lot, snapping off; the region drawn with the mouse and, with
// everything, the path, the fence, the slope and the two plants; then the select tool.
void StartAndDraw(ScriptedInput& input, bool everything, Drawn& d)
{
    d.scene = StartOnEmptyLot(kLot);
    ASSERT_NE(d.scene, nullptr);
    d.view = View::Current();
    d.frame = AppWin::Current();
    ASSERT_NE(d.frame, nullptr);
    Settings::Current()->SnapEnabled = false;
    const View& view = *d.view;

    // The region: a 240-inch square; the path and the fence: straight runs along x.
    SendCommand(*d.frame, AddRegionTool::kCommandId);
    for (const Vec3& at :
         {Vec3{120, 0, 120}, Vec3{360, 0, 120}, Vec3{360, 0, 360}, Vec3{120, 0, 360}})
        ClickOnGround(input, view, at);
    RightClickOnGround(input, view, {120, 0, 360}, 500);
    if (everything) {
        SendCommand(*d.frame, AddPathTool::kCommandId);
        ClickOnGround(input, view, {120, 0, 600});
        ClickOnGround(input, view, {480, 0, 600});
        RightClickOnGround(input, view, {480, 0, 600}, 500);
        SendCommand(*d.frame, AddFenceTool::kCommandId);
        ClickOnGround(input, view, {120, 0, 960});
        ClickOnGround(input, view, {480, 0, 960});
        RightClickOnGround(input, view, {480, 0, 960}, 500);
        // The slope climbs 120 inches from x = 700 to x = 820, along the whole lot.
        SendCommand(*d.frame, 1533);
        ClickOnGround(input, view, {700, 0, 600});
        ClickOnGround(input, view, {820, 0, 600});
        RunFrames(300);
        // One plant on the flat ground, one on the slope's face.
        for (const Vec3& at : {Vec3{560, 0, 300}, Vec3{760, 0, 300}}) {
            SendCommand(*d.frame, AddPlantTool::kCommandId);
            ClickOnGround(input, view, at);
            RunFrames(200);
        }
    }
    ToolMgr::Current()->SetTool(ToolMgr::kSelectTool);
    RunFrames(400);

    d.region = OnlyOf(*d.scene, ClassIds::Region);
    ASSERT_NE(d.region, nullptr);
    if (!everything)
        return;
    d.path = OnlyOf(*d.scene, ClassIds::Path);
    d.fence = OnlyOf(*d.scene, ClassIds::Fence);
    d.slope = OnlyOf(*d.scene, ClassIds::Slope);
    ASSERT_NE(d.path, nullptr);
    ASSERT_NE(d.fence, nullptr);
    ASSERT_NE(d.slope, nullptr);
    std::vector<Plant*> plants;
    for (Object* o : d.scene->Objects())
        if (o->ClassId() == ClassIds::Plant)
            plants.push_back(static_cast<Plant*>(o));
    ASSERT_EQ(plants.size(), 2u);
    d.flatPlant = plants[0]->Pos.x < plants[1]->Pos.x ? plants[0] : plants[1];
    d.slopePlant = d.flatPlant == plants[0] ? plants[1] : plants[0];
}

// From the camera of the view kind (0 plan, 2 perspective), a click on each object where it is
// drawn selects it alone, and one on the bare ground nothing: the cases from first, count of
// them (a perspective frame is slow on a software renderer: its cases take three starts).
void ExpectEachPickedWhereDrawn(ScriptedInput& input, const Drawn& d, int kind, size_t first = 0,
                                size_t count = 8)
{
    struct Case
    {
        const char* what;
        Vec3 at; // the design point clicked (its height where it is drawn)
        Object* picked;
    };
    const float fenceMiddle = 30; // half way up the boards
    const std::vector<Case> cases{
        {"inside the region", d.Ground(240, 240), d.region},
        {"on the region's edge", d.Ground(240, 120), d.region},
        {"on the path", d.Ground(300, 600), d.path},
        {"on the fence", {300, d.Ground(300, 960).y + fenceMiddle, 960}, d.fence},
        {"on the plant on flat ground", d.flatPlant->Pos + Vec3{0, 12, 0}, d.flatPlant},
        {"on the plant on the slope", d.slopePlant->Pos + Vec3{0, 12, 0}, d.slopePlant},
        {"on the slope's face", d.Ground(760, 1100), d.slope},
        {"on the bare ground", d.Ground(600, 1100), nullptr},
    };
    if (kind == 0)
        LookFrom(*d.view, 0, {kLot / 2, kLot * 2 / 3, kLot / 2}, {kLot / 2, 0, kLot / 2});
    else
        LookFrom(*d.view, 2, {450, 700, -500}, {450, 0, 650});
    for (size_t i = first; i < cases.size() && i < first + count; ++i) {
        const Case& c = cases[i];
        d.scene->ClearSelection();
        RunFrames(100);
        ClickOnGround(input, *d.view, c.at);
        RunFrames(100);
        const std::vector<Object*> want =
            c.picked ? std::vector<Object*>{c.picked} : std::vector<Object*>{};
        const std::vector<Object*> got = Selected(*d.scene);
        EXPECT_EQ(got, want) << c.what << (kind == 0 ? " from above" : " in perspective") << ": "
                             << (got.empty() ? std::string("nothing")
                                             : std::to_string(got[0]->ClassId()));
    }
}

// The design saved, so that closing asks nothing; then the program closed.
void SaveAndClose(Scene& scene, const char* name)
{
    const std::filesystem::path folder = PictureFolderInHome("select-pick");
    ASSERT_TRUE(scene.Save(FromNativePath((folder / name).string()), false, false, false, false));
    EXPECT_FALSE(scene.modified);
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}

// One start: everything drawn, the picks of the cases from first (count of them) from the view
// kind's camera, the design saved as name and the program closed.
void PicksInOneStart(int kind, size_t first, size_t count, const char* name)
{
    ScriptedInput input;
    Drawn d;
    ASSERT_NO_FATAL_FAILURE(StartAndDraw(input, true, d));
    ExpectEachPickedWhereDrawn(input, d, kind, first, count);
    SaveAndClose(*d.scene, name);
}

} // namespace

TEST(SelectPickSession, EveryObjectIsPickedWhereItIsDrawnFromAbove)
{
    PicksInOneStart(0, 0, 8, "picked-above.swd");
}

TEST(SelectPickSession, TheRegionAndThePathArePickedWhereDrawnInPerspective)
{
    PicksInOneStart(2, 0, 3, "picked-perspective-region.swd");
}

TEST(SelectPickSession, TheFenceAndThePlantsArePickedWhereDrawnInPerspective)
{
    PicksInOneStart(2, 3, 3, "picked-perspective-plants.swd");
}

TEST(SelectPickSession, TheSlopeAndTheBareGroundArePickedAsDrawnInPerspective)
{
    PicksInOneStart(2, 6, 2, "picked-perspective-slope.swd");
}

TEST(SelectPickSession, ACommittedFieldsUndoKeysAndAnInsertedPointAreTheDesigns)
{
    ScriptedInput input;
    Drawn d;
    ASSERT_NO_FATAL_FAILURE(StartAndDraw(input, false, d));
    Scene* scene = d.scene;
    View* view = d.view;
    AppWin* frame = d.frame;
    Object* region = d.region;

    // The region's Height, typed and committed with Enter in its panel; then, with the field
    // still holding the focus, the undo keys are the design's.
    LookFrom(*view, 0, {kLot / 2, kLot * 2 / 3, kLot / 2}, {kLot / 2, 0, kLot / 2});
    scene->ClearSelection();
    RunFrames(100);
    constexpr int kHeightRow = 36;
    auto* height = dynamic_cast<UIFloat*>(
        ClickToPanelRow(input, *scene, *view, d.Ground(240, 240), region, kHeightRow));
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
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z,
                        Qt::ControlModifier | Qt::ShiftModifier);
    RunFrames(300);
    EXPECT_FLOAT_EQ(raised->TopologyHeight, kTwelveFeet) << "Ctrl+Shift+Z does it again";

    // The panel's Edit Points switch, then Insert Points as the point menu sends it; a click on the
    // drawn edge, on the sampled outline nearest the middle of the square's first side, adds a
    // fifth point.
    scene->ClearSelection();
    RunFrames(100);
    ClickOnGround(input, *view, d.Ground(240, 240));
    RunFrames(200);
    ASSERT_EQ(Selected(*scene), std::vector<Object*>{region});
    constexpr int kEditPointsRow = 39;
    UIControl* editPoints = frame->GetPropertyPanel()
                                ? frame->GetPropertyPanel()->FindControl(kEditPointsRow)
                                : nullptr;
    ASSERT_NE(editPoints, nullptr);
    ASSERT_NE(editPoints->GetWnd(), nullptr);
    input.Click(editPoints->GetWnd(), editPoints->GetWnd()->GetClientRect().CenterPoint());
    RunFrames(300);
    ASSERT_TRUE(scene->editPointsMode);
    SendCommand(*frame, 1084);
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

    SaveAndClose(*scene, "picked.swd");
}
