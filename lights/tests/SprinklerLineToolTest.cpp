// Drawing a sprinkler line: one click makes nothing, two and a right click an open line in the
// panel's blue.
#include "lights/AddSprinklerLineTool.h"
#include "lights/SprinklerLine.h"
#include "shape/Curve.h"
#include "tools/tests/DrawingToolFixture.h"

using SprinklerLineTool = DrawingToolFixture<SprinklerLine, 61>;

TEST_F(SprinklerLineTool, OneClickMakesNothingTwoAndARightClickAnOpenLine)
{
    ASSERT_EQ(Current().Index(), 61);
    auto& tool = static_cast<AddSprinklerLineTool&>(Current());
    EXPECT_EQ(tool.CommandId(), 1535);
    EXPECT_EQ(tool.DefaultPointType(), 0);
    Click(300, 200);
    tool.FinishShape(false);
    EXPECT_TRUE(Objects().empty());
    RightClick(500, 260);
    ASSERT_EQ(Objects().size(), 1u);
    const SprinklerLine& line = *Objects().back();
    ASSERT_EQ(line.shape.curves.size(), 1u);
    EXPECT_EQ(line.shape.curves[0]->points.size(), 2u);
    EXPECT_FALSE(line.IsClosed());
    EXPECT_EQ(line.lineStyle.Format(), L"1,2.0000,1,C4290141193");
    EXPECT_EQ(s_adds, 1);
}
