// Drawing a string light: two points and a right click make it with the tool's panel values.
#include "lights/AddStringLightTool.h"
#include "lights/StringLight.h"
#include "objects/properties/PropList.h"
#include "shape/Curve.h"
#include "tools/tests/DrawingToolFixture.h"

using StringLightTool = DrawingToolFixture<StringLight, 96>;

// Drives the drawing tool through the fixture's clicks: a left click stores a point, an early
// finish must leave it stored, and the right click adds the second point and finishes, which makes
// one light and empties the tool's points.
TEST_F(StringLightTool, TwoPointsAndARightClickMakeALightAtTheTablesHeight)
{
    // The cast below is unchecked, so the test stops here if another tool is current.
    ASSERT_EQ(Current().Index(), 96);
    auto& tool = static_cast<AddStringLightTool&>(Current());
    EXPECT_EQ(tool.CommandId(), 1607);
    EXPECT_EQ(tool.GetClassId(), StringLight::kClassId);
    EXPECT_EQ(tool.DefaultPointType(), 1);
    Click(300, 200);
    tool.Finish(false); // one point: kept, nothing made
    EXPECT_EQ(tool.points.size(), 1u);
    EXPECT_TRUE(Objects().empty());
    RightClick(500, 200);
    ASSERT_EQ(Objects().size(), 1u);
    const StringLight& light = *Objects().back();
    ASSERT_EQ(light.shape.curves.size(), 1u);
    ASSERT_EQ(light.shape.curves[0]->points.size(), 2u);
    EXPECT_EQ(light.shape.curves[0]->points[1].data[0], 12.0f);
    EXPECT_EQ(light.shape.curves[0]->points[1].data[3], -90.0f);
    EXPECT_EQ(light.lineStyle.width, 2.0f);
    EXPECT_EQ(s_adds, 1);
    EXPECT_TRUE(tool.points.empty());
}
