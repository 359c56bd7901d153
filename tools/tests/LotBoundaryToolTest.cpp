/*
 * Drives tool 99 with screen clicks and reads back the curve of the boundary it makes. Points
 * gather in the tool until the outline ends: a right click adds its own point and leaves it open,
 * while a click on the first point closes it. A single point makes nothing and is kept for the
 * next click.
 */
#include "plan/dimensions/LotBoundary.h"
#include "shape/Curve.h"
#include "tools/AddLotBoundaryTool.h"
#include "tools/tests/DrawingToolFixture.h"

using LotBoundaryTool = DrawingToolFixture<LotBoundary, 99>;

TEST_F(LotBoundaryTool, TwoPointsAndARightClickMakeAnOpenBoundaryInOneUndoStep)
{
    ASSERT_EQ(Current().Index(), 99);
    auto& tool = static_cast<AddLotBoundaryTool&>(Current());
    EXPECT_EQ(tool.GetPromptId(), 1518);
    Click(300, 200);
    tool.FinishOutline(false); // one point: kept, nothing made
    EXPECT_EQ(tool.points.size(), 1u);
    EXPECT_TRUE(Objects().empty());
    RightClick(500, 200);
    ASSERT_EQ(Objects().size(), 1u);
    const LotBoundary& boundary = *Objects().back();
    ASSERT_EQ(boundary.shape.curves.size(), 1u);
    EXPECT_EQ(boundary.shape.curves[0]->points.size(), 2u);
    EXPECT_FALSE(boundary.IsClosed());
    // The tool's panel values: the default table's line style.
    EXPECT_EQ(boundary.lineStyle.type, 5);
    EXPECT_EQ(s_adds, 1);
    EXPECT_TRUE(tool.points.empty());
}

TEST_F(LotBoundaryTool, ClickOnTheFirstPointClosesTheBoundary)
{
    Click(300, 200);
    Click(500, 200);
    Click(500, 400);
    Click(300, 200);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_TRUE(Objects().back()->IsClosed());
    // Four clicks give three points, as the closing click adds none.
    EXPECT_EQ(Objects().back()->shape.curves[0]->points.size(), 3u);
}
