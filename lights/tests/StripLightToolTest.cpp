// Drawing a strip light: points and a right click make it with the tool's panel values.
#include "lights/AddStripLightTool.h"
#include "lights/StripLight.h"
#include "objects/properties/PropList.h"
#include "shape/Curve.h"
#include "tools/tests/DrawingToolFixture.h"

using StripLightTool = DrawingToolFixture<StripLight, 97>;

TEST_F(StripLightTool, ThreePointsAndARightClickMakeAStripWithThePanelsValues)
{
    ASSERT_EQ(Current().Index(), 97);
    auto& tool = static_cast<AddStripLightTool&>(Current());
    EXPECT_EQ(tool.CommandId(), 1608);
    EXPECT_EQ(tool.GetClassId(), StripLight::kClassId);
    EXPECT_EQ(tool.DefaultPointType(), 1);
    // Each click puts one point down; a single point cannot make a strip, which the early Finish
    // below checks.
    Click(300, 200);
    tool.Finish(false); // one point: kept, nothing made
    EXPECT_EQ(tool.points.size(), 1u);
    EXPECT_TRUE(Objects().empty());
    Click(400, 200);
    // The right click adds a point of its own and then ends the drawing, so two clicks and this
    // one give the three points counted below.
    RightClick(400, 300);
    ASSERT_EQ(Objects().size(), 1u);
    const StripLight& strip = *Objects().back();
    ASSERT_EQ(strip.shape.curves.size(), 1u);
    ASSERT_EQ(strip.shape.curves[0]->points.size(), 3u);
    // Every point must carry the panel's values, the one from the right click included.
    for (const CurvePoint& p : strip.shape.curves[0]->points) {
        EXPECT_EQ(p.data[0], 12.0f);
        EXPECT_EQ(p.data[3], -90.0f);
    }
    EXPECT_EQ(strip.brightness, 300.0f);
    EXPECT_EQ(strip.startRange, 0.0f);
    EXPECT_EQ(strip.endRange, 48.0f);
    EXPECT_EQ(strip.beamAngle, 90.0f);
    EXPECT_EQ(strip.onTime, 3);
    EXPECT_EQ(strip.lineStyle.Format(), L"1,2.0000,1,C4278190080");
    // Finish ran twice, but the early call with one point must not have added anything, so the
    // count is 1.
    EXPECT_EQ(s_adds, 1);
    EXPECT_TRUE(tool.points.empty());
}

TEST_F(StripLightTool, ALoadedOutlineTakesThePanelsValues)
{
    auto& tool = static_cast<AddStripLightTool&>(Current());
    Shape outline;
    outline.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, std::vector<int>(3, 0), true);
    // An angle unlike the panel's on the middle point: the loop at the end passes if the tool
    // overwrites what the outline brought with it.
    outline.curves[0]->points[1].data[3] = 45;
    tool.CreateFromShape(outline, 4);
    ASSERT_EQ(Objects().size(), 1u);
    const StripLight& strip = *Objects().back();
    EXPECT_EQ(strip.lineStyle.Format(), L"1,2.0000,1,C4278190080");
    EXPECT_EQ(strip.endRange, 48.0f);
    ASSERT_EQ(strip.shape.curves.size(), 1u);
    for (const CurvePoint& p : strip.shape.curves[0]->points)
        EXPECT_EQ(p.data[3], -90.0f);
}
