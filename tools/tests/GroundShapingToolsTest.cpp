/*
 * Drives the ground-shaping tools with mouse and key events and checks what they make, refuse and
 * draw. An accepted gesture makes the tool ask its host for an object, which Made() then owns,
 * while the add command is counted and dropped without running. The base fixture is enough for the
 * geometry cases; the next one adds a scene for refusals, selection and update priority, and the
 * last one the window system for a typed direction. The list and the counters are shared by the
 * cases, so SetUp resets the counters and TearDown empties the list.
 */
#include "app/App.h"
#include "core/ConstrainPlanDirection.h"
#include "core/ScreenScale.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "document/Cmd.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "platform/window/MessageBox.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/WindowHandle.h"
#include "render/DrawQueue.h"
#include "shape/Curve.h"
#include "terrain/AreaGrader.h"
#include "terrain/HeightGrid.h"
#include "terrain/HeightMap.h"
#include "terrain/PathGrader.h"
#include "terrain/Slope.h"
#include "tools/AddAreaGraderTool.h"
#include "tools/AddHeightGridTool.h"
#include "tools/AddPathGraderTool.h"
#include "tools/AddSlopeTool.h"
#include "tools/AngleDistDlg.h"
#include "tools/ToolScreen.h"
#include "tools/tests/ToolFixture.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Objects the tools make, and the add commands they hand over, kept by the case.
std::vector<std::unique_ptr<Control>>& Made()
{
    // Built on first use and kept for the whole run, so objects stay in it until a case or
    // TearDown clears it. Clearing it deletes them, and pointers from Last() are dead after that.
    static std::vector<std::unique_ptr<Control>> made;
    return made;
}
int g_addCommands = 0;
unsigned g_shaperKeys = 0;
// String ids of the captured warnings in the order they were shown; the argument is not kept, and
// a loop has to clear the list between tools.
std::vector<int> g_shaperRefusals;

class GroundShapingTools : public ToolFixture
{
protected:
    // The add commands are counted, not done; the refusals' warning boxes are kept.
    struct Counted : Design
    {
        // A null command does not count, and a real one is destroyed here unexecuted, so nothing
        // reaches a scene through it.
        void DoCommand(std::unique_ptr<Cmd> command) override { g_addCommands += command ? 1 : 0; }
        int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t type, WindowHandle owner) override
        {
            if (type != (MB_OK | MB_ICONWARNING))
                return Design::MessageBoxRes(stringId, argument, type, owner);
            g_shaperRefusals.push_back(stringId);
            return IDOK;
        }
    };
    // The case's keys; the ground shapers are made into the case's list.
    struct Shapers : FakeToolHost
    {
        bool KeyHeld(unsigned modifier) override { return (g_shaperKeys & modifier) != 0; }
        Object* CreateObject(int classId) override
        {
            // Stays null for a class outside the switch; the list is then left alone and the tool
            // gets no object.
            Object* made = nullptr;
            switch (classId) {
            case HeightGrid::kClassId: made = new HeightGrid(); break;
            case HeightMap::kClassId: made = new HeightMap(); break;
            case AreaGrader::kClassId: made = new AreaGrader(); break;
            case Slope::kClassId: made = new Slope(); break;
            case PathGrader::kClassId: made = new PathGrader(); break;
            }
            // The list takes ownership, and the tool receives a borrowed pointer.
            if (made)
                Made().emplace_back(made);
            return made;
        }
    };
    Counted m_counted;
    Shapers m_shapers;

    void SetUp() override
    {
        ToolFixture::SetUp();
        UseHost(m_counted);
        UseHost(m_shapers);
        g_addCommands = 0;
        g_shaperKeys = 0;
        g_shaperRefusals.clear();
        // Looking straight down on the middle of a 1200-inch lot.
        Plan({600, 0, 600}, 1000);
    }
    void TearDown() override
    {
        Made().clear();
        ToolFixture::TearDown();
    }
    void Use(int tool) { m_tools->SetTool(tool, 0); }
    void Click(int x, int y)
    {
        // The events go straight to the tool, not through the tool manager's handlers. Current()
        // is asked again for each one, so if the press ends the tool, the release reaches the one
        // that took its place.
        Current().OnMouseMove(x, y);
        Current().OnLButtonDown(x, y);
        Current().OnLButtonUp(x, y);
    }
    void RightClick(int x, int y)
    {
        Current().OnMouseMove(x, y);
        Current().OnRButtonDown(x, y);
        Current().OnRButtonUp(x, y);
    }
    void Key(int key)
    {
        Current().OnKeyDown(key);
        Current().OnKeyUp(key);
    }
    template <class T>
    T* Last()
    {
        // Gives null both for an empty list and for an object of another class, so one ASSERT_NE
        // in a case catches either.
        return Made().empty() ? nullptr : dynamic_cast<T*>(Made().back().get());
    }
};

}  // namespace

// A click 20 pixels from the first corner is refused but leaves the rectangle open with both
// corners, so the click at 30 pixels can still finish it. Making the object hands over one command
// and returns to the select tool.
TEST_F(GroundShapingTools, RectangleCornersCloserThanTwicePickDistanceMakeNothing)
{
    for (int tool : {64, 65}) {
        Use(tool);
        ASSERT_EQ(Current().Index(), tool);
        Click(400, 300);
        Click(420, 300);  // 20 px: the corners stay
        EXPECT_TRUE(Made().empty());
        EXPECT_EQ(static_cast<HeightRectTool&>(Current()).corners.size(), 2u);
        Current().OnMouseMove(430, 300);
        Click(430, 300);  // 30 px: made
        ASSERT_EQ(Made().size(), 1u) << tool;
        EXPECT_EQ(Made().back()->ClassId(), tool == 64 ? HeightGrid::kClassId : HeightMap::kClassId);
        EXPECT_EQ(g_addCommands, 1);
        EXPECT_EQ(m_tools->CurrentTool()->Index(), ToolMgr::kSelectTool);
        // The second round expects exactly one object and one command again, so both have to be
        // reset.
        Made().clear();
        g_addCommands = 0;
    }
}

TEST_F(GroundShapingTools, HeightGridSidesAreSquaredAndLimitedWhileDragging)
{
    // The sizes as dragged, not moved onto the grid by snapping.
    m_settings->SnapEnabled = false;
    Use(64);
    auto& tool = static_cast<HeightRectTool&>(Current());
    // The drag is set up by hand from (100, 100). Each move works out the second corner from the
    // first one and the cursor, so the rows do not build on each other.
    tool.corners = {{100, 0, 100}, {100, 0, 100}};
    struct Case {
        Vec3 cursor;
        bool shift;
        Vec3 expect;
    };
    // In the last row the x side is 50 long to the left, so it grows to 60 in that direction and
    // ends at 40; the z side of 400 is already long enough and stays.
    const Case cases[] = {
        {{200, 0, 500}, true, {500, 0, 500}},     // 100 x 400 squared to 400 x 400
        {{7100, 0, 500}, false, {6100, 0, 500}},  // 7000 wide limited to 6000
        {{130, 0, 120}, false, {160, 0, 160}},    // short sides grow to 60
        {{50, 0, -300}, false, {40, 0, -300}},    // leftwards and down
    };
    for (const Case& c : cases) {
        g_shaperKeys = c.shift ? MK_SHIFT : 0;
        int screen[2];
        // At this height a pixel covers about 3.3 inches, so the cursor lands only near the wanted
        // point. The 2-inch tolerance below allows for that.
        ASSERT_TRUE(ToolScreenPoint(c.cursor, screen));
        tool.OnMouseMove(screen[0], screen[1]);
        EXPECT_NEAR(tool.corners[1].x, c.expect.x, 2.0f) << c.cursor.x << "," << c.cursor.z;
        EXPECT_NEAR(tool.corners[1].z, c.expect.z, 2.0f) << c.cursor.x << "," << c.cursor.z;
    }
}

TEST_F(GroundShapingTools, HeightMapKeepsItsDraggedSizeAndSquaresWithShift)
{
    // From 1000 inches up the view would end well short of x = 7100; from 20000 the whole drag
    // fits on the screen.
    Plan({3600, 0, 600}, 20000);
    Use(65);
    auto& tool = static_cast<HeightRectTool&>(Current());
    int a[2], b[2];
    ASSERT_TRUE(ToolScreenPoint({100, 0, 400}, a));
    ASSERT_TRUE(ToolScreenPoint({7100, 0, 800}, b));
    Click(a[0], a[1]);
    tool.OnMouseMove(b[0], b[1]);
    // Lengths are measured from the corner the click really gave, which can be off from 100
    // because a pixel is some 67 inches wide here.
    const Vec3 first = tool.corners[0];
    // A height grid would stop at 6000; the height map keeps the full 7000.
    EXPECT_NEAR(tool.corners[1].x - first.x, 7000.0f, 30.0f);
    Click(b[0], b[1]);
    auto* map = Last<HeightMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_NEAR(map->Width, 7000.0f, 30.0f);

    // Making the map ended the tool, so it has to be chosen again for the second drag.
    Use(65);
    auto& again = static_cast<HeightRectTool&>(Current());
    g_shaperKeys = MK_SHIFT;
    Click(a[0], a[1]);
    again.OnMouseMove(b[0], b[1]);
    // Shift stretches the short side to the long one: a drag of about 7000 by 400 becomes 7000 by
    // 7000.
    EXPECT_NEAR(again.corners[1].z - again.corners[0].z, again.corners[1].x - again.corners[0].x, 1e-3f);
}

TEST_F(GroundShapingTools, TheRubberBandShowsTheLengthsOfItsPlusXAndPlusZSidesWithAutomaticDimensions)
{
    Plan({600, 0, 600}, 2400);
    for (int toolIndex : {64, 65, 66}) {
        SCOPED_TRACE(toolIndex);
        Use(toolIndex);
        auto& tool = static_cast<HeightRectTool&>(Current());
        // The sides are 700 - 100 = 600 along x and 1100 - 200 = 900 along z, different lengths so
        // that the two labels can be told apart.
        tool.corners = {{100, 0, 200}, {700, 0, 1100}};
        // Counts the queued texts that match the formatted length. The queue gathers items until
        // it is cleared, so it is emptied before each draw; otherwise the labels drawn with
        // AutoDim on would be counted again with it off.
        auto labels = [](float length) {
            int count = 0;
            for (const DrawQueue::Item& item : DrawQueue::Items())
                count += item.kind == DrawQueue::Kind::Text && item.text == FormatValue(kValueLength, length, 1);
            return count;
        };
        m_settings->AutoDim = true;
        DrawQueue::Clear();
        tool.DrawOverlay(1);
        EXPECT_GT(labels(600), 0);
        EXPECT_GT(labels(900), 0);
        m_settings->AutoDim = false;
        DrawQueue::Clear();
        tool.DrawOverlay(1);
        EXPECT_EQ(labels(600) + labels(900), 0);
        DrawQueue::Clear();
        m_settings->AutoDim = true;
    }
}

TEST_F(GroundShapingTools, BackspaceForgetsTheRectangleAndNavigationRightClicksDoNotFinish)
{
    Perspective({600, 800, -200}, {600, 0, 600});
    Use(64);
    auto& tool = static_cast<HeightRectTool&>(Current());
    Click(300, 300);
    // Backspace drops the whole rectangle, both corners at once, not just the one being dragged.
    Key(VK_BACK);
    EXPECT_TRUE(tool.corners.empty());
    Click(300, 300);
    m_tools->OnMouseMove(500, 400);
    // A right drag orbits: the rectangle is not finished by its release.
    m_tools->OnRButtonDown(500, 400);
    m_tools->OnMouseMove(600, 400);
    EXPECT_EQ(tool.navMode, Tool::kNavOrbit);
    EXPECT_TRUE(m_tools->OnRButtonUp(600, 400));
    EXPECT_TRUE(Made().empty());
    EXPECT_EQ(tool.corners.size(), 2u);
    // The rectangle has come through the orbit with its two corners, and Enter finishes it without
    // another click.
    Key(VK_RETURN);
    EXPECT_EQ(Made().size(), 1u);
}

// The distance has to be more than 28 pixels, so 28 itself is refused. Ignored clicks leave the
// first point in place, and the next click is measured from that point again.
TEST_F(GroundShapingTools, SlopeNeedsASecondPointMoreThan28PixelsAway)
{
    // The points where they are clicked, not moved onto the grid by snapping.
    m_settings->SnapEnabled = false;
    Use(63);
    auto& tool = static_cast<AddSlopeTool&>(Current());
    Click(400, 300);
    Click(427, 300);  // 27 px: ignored
    EXPECT_TRUE(Made().empty());
    EXPECT_EQ(tool.points.size(), 1u);
    Click(400, 328);  // 28 px: still too close
    EXPECT_TRUE(Made().empty());
    Click(429, 300);  // 29 px
    auto* slope = Last<Slope>();
    ASSERT_NE(slope, nullptr);
    EXPECT_TRUE(tool.points.empty());
    EXPECT_EQ(g_addCommands, 1);
}

TEST_F(GroundShapingTools, SlopeShiftSnapsTheDirectionTo45Degrees)
{
    struct Case {
        Vec3 to;
        Vec3 expect;
    };
    // The short leg drops to zero up to half of the long one and is otherwise stretched to match
    // it: 30 against 100 gives 0, while 60 gives 100. Signs are kept, as the third row shows.
    const Case cases[] = {
        {{100, 0, 30}, {100, 0, 0}},    // |dx| >= 2 |dz|: along x
        {{100, 0, 60}, {100, 0, 100}},  // diagonal
        {{-60, 0, -100}, {-100, 0, -100}},
        {{20, 5, 100}, {0, 5, 100}},  // along z, the height kept
    };
    for (const Case& c : cases) {
        const Vec3 got = ConstrainPlanDirection({0, 0, 0}, c.to);
        EXPECT_EQ(got.x, c.expect.x) << c.to.x << "," << c.to.z;
        EXPECT_EQ(got.y, c.expect.y);
        EXPECT_EQ(got.z, c.expect.z) << c.to.x << "," << c.to.z;
    }
}

// A right click first adds its point and then tries to close, which takes three points. The second
// point therefore only stays in the list, and the third one makes the grader.
TEST_F(GroundShapingTools, AreaGraderRightClicksAddPointsAndCloseFromThree)
{
    Use(67);
    auto& tool = static_cast<AddAreaGraderTool&>(Current());
    Click(300, 200);
    RightClick(500, 200);  // a 2nd point, too few to close
    EXPECT_EQ(tool.points.size(), 2u);
    EXPECT_TRUE(Made().empty());
    RightClick(500, 400);  // a 3rd, and the grader is made
    auto* grader = Last<AreaGrader>();
    ASSERT_NE(grader, nullptr);
    EXPECT_TRUE(tool.points.empty());
    EXPECT_EQ(g_addCommands, 1);

    Use(67);
    auto& again = static_cast<AddAreaGraderTool&>(Current());
    Click(300, 200);
    Click(500, 200);
    Click(500, 400);
    // Unlike in the rectangle tools, Backspace takes just the last point, from three to two.
    Key(VK_BACK);
    EXPECT_EQ(again.points.size(), 2u);
    Click(500, 400);
    // Under 4 pixels from the first point, so the click closes the outline instead of adding a
    // fourth point.
    Click(302, 203);  // back on the first point: closed with three
    EXPECT_EQ(Made().size(), 2u);
    EXPECT_TRUE(again.points.empty());
}

TEST_F(GroundShapingTools, PathGraderStripIsTheDefaultWidthAroundTheCentreLine)
{
    Use(68);
    auto& tool = static_cast<AddPathGraderTool&>(Current());
    EXPECT_EQ(tool.GetWidth(), 60.0f);
    // A straight line of 100 inches along x with the default width of 60: the strip reaches 30 to
    // either side, so its corners lie at z -30 and 30 at both ends.
    tool.points = {{0, 0, 0}, {100, 0, 0}};
    // One value for each point. The strip's corners still come out as type 0, although the line's
    // points carry 1.
    tool.pointValues = {1, 1};
    auto* grader = static_cast<PathGrader*>(tool.MakeObject());
    ASSERT_NE(grader, nullptr);
    ASSERT_EQ(grader->outline.curves.size(), 1u);
    const Curve& strip = *grader->outline.curves[0];
    EXPECT_TRUE(strip.closed);
    ASSERT_EQ(strip.points.size(), 4u);
    std::vector<std::pair<float, float>> corners;
    for (const CurvePoint& p : strip.points) {
        corners.emplace_back(p.position.x, p.position.z);
        EXPECT_EQ(p.type, 0);
    }
    // Sorted, so the check does not depend on the corner the strip starts from or the way round it
    // runs.
    std::sort(corners.begin(), corners.end());
    const std::vector<std::pair<float, float>> expected{{0, -30}, {0, 30}, {100, -30}, {100, 30}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].first, expected[i].first, 1e-4f);
        EXPECT_NEAR(corners[i].second, expected[i].second, 1e-4f);
    }
    ASSERT_EQ(grader->centreLine.curves.size(), 1u);
    EXPECT_FALSE(grader->centreLine.curves[0]->closed);
    EXPECT_EQ(grader->centreLine.curves[0]->points[1].data[0], 0.0f);
    EXPECT_EQ(grader->taper, 80.0f);

    // One point, or a right click on it, makes nothing.
    tool.points = {{0, 0, 0}};
    tool.pointValues = {1};
    tool.FinishOutline(false);
    // Still zero after both parts, so MakeObject on its own hands over no command either.
    EXPECT_EQ(g_addCommands, 0);
}

namespace {

// The tools over an open design: what the creation base does with its classes and layers.
class GroundShapingInDesign : public GroundShapingTools
{
protected:
    void SetUp() override
    {
        GroundShapingTools::SetUp();
        StringTable::LoadProgram("designer");
        m_scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(m_scene);
        m_scene->ResetDesign();
        s_scene = m_scene;
    }
    void TearDown() override
    {
        // A hook may refer to locals of the case that has just ended, so it goes first. The
        // shapers are deleted next, while the scene is still set.
        SetModalHook({});
        GroundShapingTools::TearDown();
        App::SetScene(nullptr);
    }
    Scene* m_scene = nullptr;
};

struct ToolClass {
    int tool, classId;
};
// Pairs each tool with the class it makes, so the filters can be built from the class id. A row
// added here is covered by both the refusal case and the selection case.
constexpr ToolClass kToolClasses[] = {{63, Slope::kClassId},
                                      {64, HeightGrid::kClassId},
                                      {65, HeightMap::kClassId},
                                      {67, AreaGrader::kClassId}};

}  // namespace

TEST_F(GroundShapingInDesign, ALockedOrHiddenClassOrLayerRefusesTheTool)
{
    const int site = m_scene->layers.AddLayer(L"Site");
    for (const ToolClass& c : kToolClasses) {
        g_shaperRefusals.clear();
        // Replaces the whole filter list with one entry, so only the class under test is
        // restricted and the single expected refusal has one possible cause.
        m_scene->GetObjectList().Filters() = {uint32_t(c.classId) | CreateTool::kFilterLocked};
        Use(c.tool);
        EXPECT_EQ(m_tools->GetCurrentTool(), ToolMgr::kSelectTool) << c.tool;
        EXPECT_EQ(g_shaperRefusals, std::vector<int>{CreateTool::kTypeLocked}) << c.tool;

        g_shaperRefusals.clear();
        m_scene->GetObjectList().Filters() = {uint32_t(c.classId) | CreateTool::kFilterHidden};
        Use(c.tool);
        EXPECT_EQ(g_shaperRefusals, std::vector<int>{CreateTool::kTypeHidden}) << c.tool;

        g_shaperRefusals.clear();
        // The type's state is reported ahead of the layer's, so the filter has to go before the
        // layer's warning can show.
        m_scene->GetObjectList().Filters().clear();
        m_scene->layers.current = site;
        m_scene->layers.layers[site].hidden = true;
        Use(c.tool);
        EXPECT_EQ(g_shaperRefusals, std::vector<int>{CreateTool::kLayerHidden}) << c.tool;
        // With the layer shown again the same tool opens, which ties the refusal to that flag
        // alone.
        m_scene->layers.layers[site].hidden = false;
        Use(c.tool);
        EXPECT_EQ(m_tools->GetCurrentTool(), c.tool);
        // Leaves the tool so that the next row starts from the select tool, as its first check
        // expects.
        Use(ToolMgr::kSelectTool);
    }
}

// A point is placed before Esc here, so the selection has to come back from a started gesture too,
// with the point dropped and no object made.
TEST_F(GroundShapingInDesign, TheSelectionStepsAsideAndComesBackWhenNothingIsMade)
{
    auto* selected = static_cast<Object*>(App::CreateControl(ClassIds::RoamCam));
    m_scene->AddObject(selected);
    for (const ToolClass& c : kToolClasses) {
        selected->Select(true);
        Use(c.tool);
        std::vector<Object*> now;
        m_scene->GetSelectedObjects(now, false);
        EXPECT_TRUE(now.empty()) << c.tool;
        Click(300, 300);
        Key(VK_ESCAPE);
        EXPECT_EQ(m_tools->GetCurrentTool(), ToolMgr::kSelectTool) << c.tool;
        m_scene->GetSelectedObjects(now, false);
        EXPECT_EQ(now, std::vector<Object*>{selected}) << c.tool;
        EXPECT_TRUE(Made().empty());
    }
}

TEST_F(GroundShapingInDesign, NewShapersApplyAfterThoseAlreadyInTheDesign)
{
    // Read before the tool runs, because the new grid has to get exactly this number.
    const uint32_t next = m_scene->GetObjectList().NextTopologyPriority();
    Use(64);
    Click(300, 300);
    Click(400, 400);
    auto* grid = Last<HeightGrid>();
    ASSERT_NE(grid, nullptr);
    // The add command is only counted, so the priority cannot come from carrying it out; the tool
    // has to set it on the grid itself.
    EXPECT_EQ(grid->GetUpdatePriority(), next);
}

namespace {

// The angle and distance dialog needs the window system, which is started once for this suite on
// top of the design fixture.
class SlopeTypedDirection : public GroundShapingInDesign
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWindowSystem()); }
    static void TearDownTestSuite() { StopWindowSystem(); }
};

}  // namespace

TEST_F(SlopeTypedDirection, EnterAfterTheFirstPointTakesAnAngleAndADistance)
{
    Use(63);
    auto& tool = static_cast<AddSlopeTool&>(Current());
    // No hook is set yet and no point is placed, so Enter must neither open the dialog nor make a
    // slope.
    Key(VK_RETURN);  // no point yet: nothing to ask
    EXPECT_TRUE(Made().empty());
    int start[2];
    ASSERT_TRUE(ToolScreenPoint({600, 0, 600}, start));
    Click(start[0], start[1]);
    ASSERT_EQ(tool.points.size(), 1u);
    // Counts the dialogs opened, which shows that the slope came from the typed entry and that it
    // was asked for only once.
    int asked = 0;
    SetModalHook([&](Dialog& d) {
        ++asked;
        auto& dialog = static_cast<AngleDistDlg&>(d);
        dialog.GetDlgItem(AngleDistDlg::kAngleEdit)->SetWindowText(L"90");
        dialog.GetDlgItem(AngleDistDlg::kDistanceEdit)->SetWindowText(L"240\"");
        dialog.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
    });
    Key(VK_RETURN);
    EXPECT_EQ(asked, 1);
    auto* slope = Last<Slope>();
    ASSERT_NE(slope, nullptr);
    ASSERT_FALSE(slope->baseShape.curves.empty());
    // The typed direction climbs along +z, 240 in away: a base line along x through the start.
    const auto& base = slope->baseShape.curves[0]->points;
    ASSERT_EQ(base.size(), 3u);
    EXPECT_TRUE(tool.points.empty());
    // The start was clicked, so it is only as exact as a pixel, and 2 inches are allowed.
    EXPECT_NEAR(base[1].position.z, 600.0f, 2.0f);
    // Both ends share one z, so the base line runs along x, square to the typed direction.
    EXPECT_NEAR(base[0].position.z, base[2].position.z, 1e-3f);
    // The run is the typed distance and never passes through pixels, so it is checked far more
    // tightly than the start.
    EXPECT_NEAR(base[1].data[Slope::kRunChannel], 240.0f, 1e-3f);
}
