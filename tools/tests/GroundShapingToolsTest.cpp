#include "document/Cmd.h"
#include "terrain/AreaGrader.h"
#include "terrain/HeightGrid.h"
#include "terrain/HeightMap.h"
#include "terrain/Slope.h"
#include "tools/AddAreaGraderTool.h"
#include "tools/AddHeightGridTool.h"
#include "tools/AddSlopeTool.h"
#include "tools/tests/ToolFixture.h"

#include <memory>
#include <vector>

namespace {

// Objects the tools make, and the add commands they hand over, kept by the case.
std::vector<std::unique_ptr<Control>>& Made()
{
    static std::vector<std::unique_ptr<Control>> made;
    return made;
}
int g_addCommands = 0;

class GroundShapingTools : public ToolFixture
{
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        ToolServices services = GetToolServices();
        services.doCommand = [](std::unique_ptr<Cmd> command) { g_addCommands += command ? 1 : 0; };
        SetToolServices(services);
        GroundPointTool::CreateControl = [](int classId) -> Control* {
            Control* made = nullptr;
            switch (classId) {
            case HeightGrid::kClassId: made = new HeightGrid(); break;
            case HeightMap::kClassId: made = new HeightMap(); break;
            case AreaGrader::kClassId: made = new AreaGrader(); break;
            case Slope::kClassId: made = new Slope(); break;
            }
            if (made)
                Made().emplace_back(made);
            return made;
        };
        g_addCommands = 0;
        // Looking straight down on the middle of a 1200-inch lot.
        Plan({600, 0, 600}, 1000);
    }
    void TearDown() override
    {
        GroundPointTool::CreateControl = nullptr;
        Made().clear();
        ToolFixture::TearDown();
    }
    void Use(int tool) { m_tools->SetTool(tool, 0); }
    void Click(int x, int y)
    {
        Current().OnMouseMove(x, y);
        Current().OnLButtonDown(x, y);
        Current().OnLButtonUp(x, y);
    }
    void RightClick(int x, int y)
    {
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
        return Made().empty() ? nullptr : dynamic_cast<T*>(Made().back().get());
    }
};

}  // namespace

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
        Made().clear();
        g_addCommands = 0;
    }
}

TEST_F(GroundShapingTools, HeightGridSidesAreSquaredAndLimitedWhileDragging)
{
    Use(64);
    auto& tool = static_cast<HeightRectTool&>(Current());
    tool.corners = {{100, 0, 100}, {100, 0, 100}};
    struct Case {
        Vec3 cursor;
        bool shift;
        Vec3 expect;
    };
    const Case cases[] = {
        {{200, 0, 500}, true, {500, 0, 500}},     // 100 x 400 squared to 400 x 400
        {{7100, 0, 500}, false, {6100, 0, 500}},  // 7000 wide limited to 6000
        {{130, 0, 120}, false, {160, 0, 160}},    // short sides grow to 60
        {{50, 0, -300}, false, {40, 0, -300}},    // leftwards and down
    };
    for (const Case& c : cases) {
        tool.shiftHeld = c.shift;
        int screen[2];
        ASSERT_TRUE(GroundPointTool::ScreenPosition(c.cursor, screen));
        tool.OnMouseMove(screen[0], screen[1]);
        EXPECT_NEAR(tool.corners[1].x, c.expect.x, 2.0f) << c.cursor.x << "," << c.cursor.z;
        EXPECT_NEAR(tool.corners[1].z, c.expect.z, 2.0f) << c.cursor.x << "," << c.cursor.z;
    }
}

TEST_F(GroundShapingTools, HeightMapKeepsItsDraggedSizeAndSquaresWithShift)
{
    Plan({3600, 0, 600}, 20000);
    Use(65);
    auto& tool = static_cast<HeightRectTool&>(Current());
    int a[2], b[2];
    ASSERT_TRUE(GroundPointTool::ScreenPosition({100, 0, 400}, a));
    ASSERT_TRUE(GroundPointTool::ScreenPosition({7100, 0, 800}, b));
    Click(a[0], a[1]);
    tool.OnMouseMove(b[0], b[1]);
    const Vec3 first = tool.corners[0];
    EXPECT_NEAR(tool.corners[1].x - first.x, 7000.0f, 30.0f);
    Click(b[0], b[1]);
    auto* map = Last<HeightMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_NEAR(map->Width, 7000.0f, 30.0f);

    Use(65);
    auto& again = static_cast<HeightRectTool&>(Current());
    again.shiftHeld = true;
    Click(a[0], a[1]);
    again.OnMouseMove(b[0], b[1]);
    EXPECT_NEAR(again.corners[1].z - again.corners[0].z, again.corners[1].x - again.corners[0].x, 1e-3f);
}

TEST_F(GroundShapingTools, BackspaceForgetsTheRectangleAndNavigationRightClicksDoNotFinish)
{
    Perspective({600, 800, -200}, {600, 0, 600});
    Use(64);
    auto& tool = static_cast<HeightRectTool&>(Current());
    Click(300, 300);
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
    Key(VK_RETURN);
    EXPECT_EQ(Made().size(), 1u);
}

TEST_F(GroundShapingTools, SlopeNeedsASecondPointMoreThan28PixelsAway)
{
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
    const Case cases[] = {
        {{100, 0, 30}, {100, 0, 0}},    // |dx| >= 2 |dz|: along x
        {{100, 0, 60}, {100, 0, 100}},  // diagonal
        {{-60, 0, -100}, {-100, 0, -100}},
        {{20, 5, 100}, {0, 5, 100}},  // along z, the height kept
    };
    for (const Case& c : cases) {
        const Vec3 got = ConstrainTo45Degrees({0, 0, 0}, c.to);
        EXPECT_EQ(got.x, c.expect.x) << c.to.x << "," << c.to.z;
        EXPECT_EQ(got.y, c.expect.y);
        EXPECT_EQ(got.z, c.expect.z) << c.to.x << "," << c.to.z;
    }
}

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
    Key(VK_BACK);
    EXPECT_EQ(again.points.size(), 2u);
    Click(500, 400);
    Click(302, 203);  // back on the first point: closed with three
    EXPECT_EQ(Made().size(), 2u);
    EXPECT_TRUE(again.points.empty());
}
