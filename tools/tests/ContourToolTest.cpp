/*
 * Clicks a contour tool through the drawing fixture and checks that one left and one right click
 * give a single open two-point line with its default heights, added once.
 */
#include "shape/Curve.h"
#include "terrain/Contour.h"
#include "tools/AddContourTool.h"
#include "tools/tests/DrawingToolFixture.h"

using ContourTool = DrawingToolFixture<Contour, 69>;

TEST_F(ContourTool, TwoPointsAndARightClickMakeAnOpenLineWithTheDefaults)
{
    ASSERT_EQ(Current().Index(), 69);
    auto& tool = static_cast<AddContourTool&>(Current());
    EXPECT_EQ(tool.GetPromptId(), 1566);
    Click(300, 200);
    tool.FinishOutline(false);  // one point: kept, nothing made
    EXPECT_EQ(tool.points.size(), 1u);
    EXPECT_TRUE(Objects().empty());
    // The right click places the second point and finishes in one go, so one left click before it
    // is enough.
    RightClick(500, 200);
    ASSERT_EQ(Objects().size(), 1u);
    const Contour& line = *Objects().back();
    ASSERT_EQ(line.outline.curves.size(), 1u);
    EXPECT_EQ(line.outline.curves[0]->points.size(), 2u);
    EXPECT_FALSE(line.outline.curves[0]->closed);
    EXPECT_EQ(line.TerraceHeight, 36.0f);
    EXPECT_EQ(line.Elevation, 0.0f);
    EXPECT_EQ(s_adds, 1);
    EXPECT_TRUE(tool.points.empty());
}
