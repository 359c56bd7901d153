// The sheet preview: sheet counts and rectangles measured on a fixed printer, its picture, and
// nothing at all without a printer.
#include "plan/print/PrintLayout.h"

#include "platform/draw/DrawBitmap.h"
#include "plan/print/tests/PrintDialogFixture.h"

namespace {

class PrintLayoutTest : public PrintDialogFixture
{
};

bool SameRect(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST_F(PrintLayoutTest, SheetCountsFollowTheDrawingAndThePrintableArea)
{
    struct Case
    {
        float w, h;
        bool fit;
        int wide, high;
        int expectWide, expectHigh;
    } cases[] = {
        // 17 x 11 nets 16.5 x 10.5 in: 16.5 / 8 takes 3 sheets, 10.5 / 10.5 one.
        {17, 11, false, 4, 2, 3, 1},
        {8.5f, 11, false, 4, 2, 1, 1},
        // Smaller than the margins: nothing left, still one sheet each way.
        {0.4f, 0.4f, false, 4, 2, 1, 1},
        // Fitting keeps the given counts.
        {17, 11, true, 2, 1, 2, 1},
        {17, 11, true, 3, 4, 3, 4},
    };
    PrintLayout layout;
    for (const Case& c : cases) {
        layout.drawingWidth = c.w;
        layout.drawingHeight = c.h;
        layout.fit = c.fit;
        layout.sheetsWide = c.wide;
        layout.sheetsHigh = c.high;
        const PrintLayout::Sheets sheets = layout.ComputeLayout();
        EXPECT_EQ(sheets.wide, c.expectWide) << c.w << " x " << c.h;
        EXPECT_EQ(sheets.high, c.expectHigh) << c.w << " x " << c.h;
    }
}

TEST_F(PrintLayoutTest, FittedDrawingKeepsItsAspectOnTheCentredSheets)
{
    PrintLayout layout;
    layout.drawingWidth = 17;
    layout.drawingHeight = 11;
    layout.fit = true;
    layout.sheetsWide = 2;
    layout.sheetsHigh = 1;
    const Rect area{0, 0, 200, 100};
    Rect paper, drawing;
    layout.ComputeLayout(&area, &paper, &drawing);
    // k = min(200 / 9600, 100 / 6300); the sheets 152 x 100 centred; the drawing fills the
    // width and leaves white paper below.
    EXPECT_TRUE(SameRect(paper, {24, 0, 176, 100}));
    EXPECT_TRUE(SameRect(drawing, {24, 0, 176, 97}));
}

TEST_F(PrintLayoutTest, WithoutAPrinterNothingIsCountedOrPainted)
{
    NoPrinter();
    PrintLayout layout;
    Rect paper{1, 2, 3, 4}, drawing{5, 6, 7, 8};
    const Rect area{0, 0, 200, 100};
    const PrintLayout::Sheets sheets = layout.ComputeLayout(&area, &paper, &drawing);
    EXPECT_EQ(sheets.wide, 0);
    EXPECT_EQ(sheets.high, 0);
    EXPECT_TRUE(SameRect(paper, {1, 2, 3, 4}));
    EXPECT_TRUE(SameRect(drawing, {5, 6, 7, 8}));
    DrawBitmap picture(220, 160);
    picture.Fill(0xFF123456);
    const uint32_t before = picture.Pixel(110, 80);
    EXPECT_FALSE(layout.DrawItem(picture));
    EXPECT_EQ(picture.Pixel(110, 80), before);
}

TEST_F(PrintLayoutTest, PicturePaintsTheDrawingGreenOnWhitePaperWithItsLabels)
{
    PrintLayout layout;
    layout.drawingWidth = 17;
    layout.drawingHeight = 11;
    layout.fit = true;
    layout.sheetsWide = 2;
    layout.sheetsHigh = 1;
    DrawBitmap picture(220, 160);
    picture.Fill(0xFF123456);
    ASSERT_TRUE(layout.DrawItem(picture));
    // Area 10..210 x 30..130; paper and drawing from the same formulas as above.
    const Rect area{10, 30, 210, 130};
    Rect paper, drawing;
    layout.ComputeLayout(&area, &paper, &drawing);
    ASSERT_LT(drawing.bottom, paper.bottom);
    EXPECT_EQ(picture.Pixel(drawing.left + (drawing.right - drawing.left) / 4, (drawing.top + drawing.bottom) / 2) & 0xFFFFFFu,
              0xB4FFC6u); // red 180, green 255, blue 198
    EXPECT_EQ(picture.Pixel(paper.left + 10, paper.bottom - 2) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(picture.Pixel(2, 2), Shown(UiColors().BackColor));
    // The page division of two sheets wide, in grey, down the middle of the paper.
    const int middle = RoundHalfAway(paper.left + (paper.right - paper.left) / 2.0);
    EXPECT_EQ(picture.Pixel(middle, (paper.top + paper.bottom) / 2) & 0xFFFFFFu, 0x808080u);
    EXPECT_EQ(LoadStr(PrintLayout::kDrawingLabel), L"Drawing");
    EXPECT_EQ(LoadStr(PrintLayout::kPaperLabel), L"Printer Paper");
    // Some label ink above the area and below it.
    auto inked = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < picture.Width(); ++x)
                if (picture.Pixel(x, y) != Shown(UiColors().BackColor))
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(0, 25));
    EXPECT_TRUE(inked(135, 160));
}
