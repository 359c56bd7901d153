// What the view tool draws over the perspective view: brackets about the centre and inside the
// edges, a centre cross and the viewpoint counter.
#include "core/StringTable.h"
#include "tools/EditViewTool.h"

#include <gtest/gtest.h>

namespace {

void EditViewOverlayExpectAt(const Vec2& p, float x, float y, const char* what)
{
    EXPECT_NEAR(p.x, x, 1e-3f) << what;
    EXPECT_NEAR(p.y, y, 1e-3f) << what;
}

} // namespace

TEST(EditViewOverlayTest, BracketsAndCrossFollowTheViewsSize)
{
    // 640 x 480 from (0, 0): c = (320, 240), s = 480 / 6 = 80, arms 20, inset 2 % of 640 = 12.8,
    // cross arms 80 / 8 = 10 to each side.
    const EditViewOverlayShape shape = EditViewTool::OverlayShape(0, 0, 640, 480);
    EXPECT_FLOAT_EQ(shape.half, 80);
    EXPECT_FLOAT_EQ(shape.arm, 20);
    EXPECT_FLOAT_EQ(shape.inset, 12.8f);

    // The centre square's top-left bracket runs from (260, 160) to the corner (240, 160) and down
    // to (240, 180); its bottom-right one from (380, 320) through (400, 320) to (400, 300).
    EditViewOverlayExpectAt(shape.brackets[0][0], 260, 160, "square top-left, horizontal arm");
    EditViewOverlayExpectAt(shape.brackets[0][1], 240, 160, "square top-left corner");
    EditViewOverlayExpectAt(shape.brackets[0][2], 240, 180, "square top-left, vertical arm");
    EditViewOverlayExpectAt(shape.brackets[2][0], 380, 320, "square bottom-right, horizontal arm");
    EditViewOverlayExpectAt(shape.brackets[2][1], 400, 320, "square bottom-right corner");
    EditViewOverlayExpectAt(shape.brackets[2][2], 400, 300, "square bottom-right, vertical arm");
    // The inset rectangle: corners 12.8 pixels inside every edge, arms of the same 20 pixels.
    EditViewOverlayExpectAt(shape.brackets[4][1], 12.8f, 12.8f, "inset top-left corner");
    EditViewOverlayExpectAt(shape.brackets[4][0], 32.8f, 12.8f, "inset top-left, horizontal arm");
    EditViewOverlayExpectAt(shape.brackets[5][1], 627.2f, 12.8f, "inset top-right corner");
    EditViewOverlayExpectAt(shape.brackets[5][0], 607.2f, 12.8f, "inset top-right, horizontal arm");
    EditViewOverlayExpectAt(shape.brackets[7][1], 12.8f, 467.2f, "inset bottom-left corner");
    EditViewOverlayExpectAt(shape.brackets[7][2], 12.8f, 447.2f, "inset bottom-left, vertical arm");

    EditViewOverlayExpectAt(shape.cross[0][0], 310, 240, "cross left");
    EditViewOverlayExpectAt(shape.cross[0][1], 330, 240, "cross right");
    EditViewOverlayExpectAt(shape.cross[1][0], 320, 230, "cross top");
    EditViewOverlayExpectAt(shape.cross[1][1], 320, 250, "cross bottom");
    EXPECT_FLOAT_EQ(EditViewTool::kCrossWidth, 4);

    // The path's name at the inset brackets' corner; the counter under the centre square.
    EditViewOverlayExpectAt(shape.nameAt, 12.8f, 12.8f, "name");
    EditViewOverlayExpectAt(shape.counterAt, 320, 320, "counter");
}

TEST(EditViewOverlayTest, ATallViewTakesItsWidthAndAnOffsetRectangleItsCentre)
{
    // 300 x 900 at (100, 50): s = 300 / 6 = 50, centre (250, 500), inset 6.
    const EditViewOverlayShape shape = EditViewTool::OverlayShape(100, 50, 400, 950);
    EXPECT_FLOAT_EQ(shape.half, 50);
    EXPECT_FLOAT_EQ(shape.arm, 12.5f);
    EditViewOverlayExpectAt(shape.brackets[1][1], 300, 450, "square top-right corner");
    EditViewOverlayExpectAt(shape.brackets[6][1], 394, 944, "inset bottom-right corner");
}

TEST(EditViewOverlayTest, TheCounterCountsFromOne)
{
    StringTable::LoadProgram("designer");
    EXPECT_EQ(EditViewTool::CounterText(0, 2), L"Viewpoint 1/2");
    EXPECT_EQ(EditViewTool::CounterText(4, 5), L"Viewpoint 5/5");
}
