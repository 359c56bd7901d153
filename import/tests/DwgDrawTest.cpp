// What a drawing shows when drawn into a picture besides its lines: the weights of the lines,
// texts, solids and solid hatches.
#include "import/DwgDrawing.h"

#include "import/tests/DrawingTextureFile.h"
#include "platform/cad/tests/DxfText.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/WindowHandle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace {

std::unique_ptr<DwgDrawing> Loaded(const std::string& text)
{
    auto d = std::make_unique<DwgDrawing>(std::wstring{});
    EXPECT_TRUE(d->Load(reinterpret_cast<const uint8_t*>(text.data()), text.size(), L"test.dxf"));
    return d;
}

// The drawing part (x0, y0)-(x1, y1) in drawing units drawn into w x h pixels.
DrawBitmap DrawPart(const DwgDrawing& d, double x0, double y0, double x1, double y1, int w, int h)
{
    DrawBitmap picture(w, h);
    picture.Fill(Rgb(255, 255, 255));
    DrawContext dc(picture);
    const float size[2] = {float(d.extentsMax[0] - d.extentsMin[0]), float(d.extentsMax[1] - d.extentsMin[1])};
    const float rect[4] = {float(x0 - d.extentsMin[0]), float(d.extentsMax[1] - y1), float(x1 - d.extentsMin[0]),
                           float(d.extentsMax[1] - y0)};
    const int32_t pixels[2] = {w, h};
    d.Draw(dc, rect, size, pixels);
    return picture;
}

bool Inked(const DrawBitmap& p, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if ((p.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return true;
    return false;
}

int DarkRun(const DrawBitmap& p, int x, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        n += (p.Pixel(x, y) & 0xFF) < 128 ? 1 : 0;
    return n;
}

// A frame around 0..100 so that every drawing has the same extents.
DxfText Framed()
{
    DxfText dxf;
    dxf.Line("0", 0, 0, 0, 100, 0, 0);
    dxf.Line("0", 0, 100, 0, 100, 100, 0);
    return dxf;
}

}  // namespace

TEST(DwgDraw, LineWeightsScaleWithThePixelsPerUnitOrTheFixedResolution)
{
    EXPECT_DOUBLE_EQ(DwgDrawing::LineweightScale(100, 50, 1000, 500, 0), 10 / 25.4 * 0.01);
    EXPECT_DOUBLE_EQ(DwgDrawing::LineweightScale(100, 50, 1000, 500, 300), 300 / 25.4 * 0.01);
    // The larger of the two axes' densities.
    EXPECT_DOUBLE_EQ(DwgDrawing::LineweightScale(100, 100, 1000, 500, 0), 10 / 25.4 * 0.01);

    // A 2 mm line seen at 40 pixels a unit is about 3 pixels wide; one of the default weight 1.
    DxfText dxf = Framed();
    dxf.Line("0", 0, 50, 0, 100, 50, 0);
    dxf.Group(370, 200.0);
    dxf.Line("0", 0, 48, 0, 100, 48, 0);
    const std::unique_ptr<DwgDrawing> d = Loaded(dxf.Text());
    const DrawBitmap p = DrawPart(*d, 40, 45, 50, 55, 400, 400);
    const int heavy = DarkRun(p, 200, 160, 240);
    const int light = DarkRun(p, 200, 240, 320);
    EXPECT_GE(heavy, 2);
    EXPECT_LE(heavy, 4);
    EXPECT_EQ(light, 1);
}

// Texts need the window system's fonts, as in the program.
class DwgDrawText : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWindowSystem()); }
    static void TearDownTestSuite() { StopWindowSystem(); }
};

namespace {

// The frame with a text 10 units high standing on (20, 40).
std::unique_ptr<DwgDrawing> FramedText(const std::string& text)
{
    DxfText with = Framed();
    with.Group(0, "TEXT").Group(8, "0").Group(10, 20.0).Group(20, 40.0).Group(30, 0.0).Group(40, 10.0);
    with.Group(1, text);
    return Loaded(with.Text());
}

} // namespace

TEST_F(DwgDrawText, TextsAreInked)
{
    const std::unique_ptr<DwgDrawing> d = FramedText("HELLO");
    // 4 pixels a unit: the text stands on y = 40 and reaches 10 units up.
    const DrawBitmap p = DrawPart(*d, 0, 0, 100, 100, 400, 400);
    EXPECT_TRUE(Inked(p, 80, 200, 300, 240));
    const std::unique_ptr<DwgDrawing> bare = Loaded(Framed().Text());
    EXPECT_FALSE(Inked(DrawPart(*bare, 0, 0, 100, 100, 400, 400), 80, 200, 300, 240));

    DxfText multi = Framed();
    multi.Group(0, "MTEXT").Group(8, "0").Group(10, 20.0).Group(20, 40.0).Group(30, 0.0).Group(40, 10.0);
    multi.Group(1, "{\\fArial;HI}\\PTHERE");
    const std::unique_ptr<DwgDrawing> m = Loaded(multi.Text());
    EXPECT_TRUE(Inked(DrawPart(*m, 0, 0, 100, 100, 400, 400), 80, 200, 300, 240));
}

namespace {

// The box of the ink in the picture (left, top, right, bottom, inclusive); all -1 for none.
std::array<int, 4> InkBox(const DrawBitmap& p)
{
    std::array<int, 4> box{-1, -1, -1, -1};
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if ((p.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                if (box[0] < 0)
                    box = {x, y, x, y};
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                       std::max(box[3], y)};
            }
    return box;
}

// The whole drawing at 4 pixels a unit.
DrawBitmap DrawWhole(const DwgDrawing& d)
{
    const int w = int(std::lround((d.extentsMax[0] - d.extentsMin[0]) * 4));
    const int h = int(std::lround((d.extentsMax[1] - d.extentsMin[1]) * 4));
    return DrawPart(d, d.extentsMin[0], d.extentsMin[1], d.extentsMax[0], d.extentsMax[1], w, h);
}

} // namespace

TEST_F(DwgDrawText, TextsCountInTheExtentsAsTheyAreDrawn)
{
    // The widest lineweight's margin, at 4 pixels a unit.
    const double pad = 0.08307085931301117 * 4;
    // A text standing on y = 105 above a frame's top line at y = 100: the drawing grows up to
    // its ink, its capitals a text height higher, and the picture of it holds the text whole.
    DxfText above = Framed();
    above.Group(0, "TEXT").Group(8, "0").Group(10, 10.0).Group(20, 105.0).Group(30, 0.0).Group(
        40, 10.0);
    above.Group(1, "HELLO");
    const std::unique_ptr<DwgDrawing> d = Loaded(above.Text());
    // Its capitals reach a height up, within 5 %, and the margin beyond.
    EXPECT_NEAR(d->extentsMax[1], 115.0 + 0.08307085931301117, 0.5);
    EXPECT_NEAR(d->heightInches, d->extentsMax[1] - d->extentsMin[1], 1e-3);
    const DrawBitmap p = DrawWhole(*d);
    const std::array<int, 4> ink = InkBox(p);
    // The ink reaches the picture's top within the margin and a pixel or two, and is not cut.
    EXPECT_GE(ink[1], int(pad) - 1);
    EXPECT_LE(ink[1], int(pad) + 3);
    // The frame stays at the bottom; the text lies within its width.
    EXPECT_GE(ink[3], p.Height() - 1 - int(pad) - 2);
    EXPECT_LE(ink[2], p.Width() - 1);

    // On a layer switched off it counts no more than its lines would.
    DxfText hidden = Framed();
    hidden.layers = {{"0", 7}, {"Notes", -3}};
    hidden.Group(0, "TEXT")
        .Group(8, "Notes")
        .Group(10, 10.0)
        .Group(20, 105.0)
        .Group(30, 0.0)
        .Group(40, 10.0);
    hidden.Group(1, "HELLO");
    EXPECT_NEAR(Loaded(hidden.Text())->extentsMax[1], 100 + 0.08307085931301117, 1e-6);

    // A drawing of texts alone gets their size, not the empty drawing's 12 x 12, and shows them
    // whole, each side of the picture touched by the ink within the margin and a pixel or two.
    DxfText texts;
    texts.Group(0, "TEXT").Group(8, "0").Group(10, 0.0).Group(20, 0.0).Group(30, 0.0).Group(40,
                                                                                            10.0);
    texts.Group(1, "SITE PLAN");
    texts.Group(0, "MTEXT")
        .Group(8, "0")
        .Group(10, 0.0)
        .Group(20, -20.0)
        .Group(30, 0.0)
        .Group(40, 10.0);
    texts.Group(1, "{\\fArial;NORTH}\\PSIDE");
    const std::unique_ptr<DwgDrawing> t = Loaded(texts.Text());
    EXPECT_GT(t->widthInches, 40.0f);
    EXPECT_GT(t->heightInches, 25.0f);
    EXPECT_LT(t->heightInches, 35.0f);
    const DrawBitmap q = DrawWhole(*t);
    const std::array<int, 4> all = InkBox(q);
    const int reach = int(pad) + 3;
    EXPECT_GE(all[0], int(pad) - 1);
    EXPECT_LE(all[0], reach);
    EXPECT_GE(all[1], int(pad) - 1);
    EXPECT_LE(all[1], reach);
    EXPECT_LE(all[2], q.Width() - int(pad));
    EXPECT_GE(all[2], q.Width() - 1 - reach);
    EXPECT_LE(all[3], q.Height() - int(pad));
    EXPECT_GE(all[3], q.Height() - 1 - reach);
}

TEST_F(DwgDrawText, CapitalsStandAsTallAsTheTextHeightOnTheBaseline)
{
    // A drawing's text height is that of its capitals: "HI" 10 units high standing on y = 40,
    // at 4 pixels a unit, inks the rows from 200 (y = 50) down to 239 (just above y = 40).
    const std::unique_ptr<DwgDrawing> d = FramedText("HI");
    const DrawBitmap p = DrawPart(*d, 0, 0, 100, 100, 400, 400);
    int top = -1, bottom = -1;
    for (int y = 120; y < 300; ++y)
        for (int x = 60; x < 300; ++x)
            if ((p.Pixel(x, y) & 0xFF) < 128) {
                top = top < 0 ? y : top;
                bottom = y;
            }
    EXPECT_NEAR(bottom, 239, 1);
    EXPECT_NEAR(bottom - top + 1, 40, 2);

    // Alone, it makes a drawing its capitals tall, and the margin a side.
    DxfText alone;
    alone.Group(0, "TEXT").Group(8, "0").Group(10, 0.0).Group(20, 0.0).Group(30, 0.0).Group(40,
                                                                                            10.0);
    alone.Group(1, "HI");
    const std::unique_ptr<DwgDrawing> t = Loaded(alone.Text());
    EXPECT_NEAR(t->heightInches, 10 + 2 * 0.08307085931301117, 0.5);
}

TEST(DwgDraw, APictureOfTheWholeDrawingShowsItsLinesAtFullStrength)
{
    // A red rectangle 20 x 30 with a black diagonal, drawn into a picture of 70 x 100 pixels with
    // 3 pixels of margin: a picture of the preview's size.
    const std::unique_ptr<DwgDrawing> d = Loaded(RectangleDxf());
    const DrawBitmap p = DrawDwgPicture(*d, 70, 100, 3);
    ASSERT_EQ(p.Width(), 70);
    ASSERT_EQ(p.Height(), 100);
    auto red = [&](int x, int y) {
        const uint32_t c = p.Pixel(x, y);
        return (c >> 16 & 0xFF) >= 200 && (c >> 8 & 0xFF) < 80 && (c & 0xFF) < 80;
    };
    auto black = [&](int x, int y) {
        const uint32_t c = p.Pixel(x, y);
        return (c >> 16 & 0xFF) < 60 && (c >> 8 & 0xFF) < 60 && (c & 0xFF) < 60;
    };
    // The margin stays white; the four sides lie just inside it, each red along its length.
    for (int k = 0; k < 3; ++k) {
        for (int x = 0; x < 70; ++x) {
            EXPECT_EQ(p.Pixel(x, k) & 0xFFFFFF, 0xFFFFFFu) << x << "," << k;
            EXPECT_EQ(p.Pixel(x, 99 - k) & 0xFFFFFF, 0xFFFFFFu) << x << "," << 99 - k;
        }
        for (int y = 0; y < 100; ++y) {
            EXPECT_EQ(p.Pixel(k, y) & 0xFFFFFF, 0xFFFFFFu) << k << "," << y;
            EXPECT_EQ(p.Pixel(69 - k, y) & 0xFFFFFF, 0xFFFFFFu) << 69 - k << "," << y;
        }
    }
    int top = 0, bottom = 0, left = 0, right = 0;
    for (int x = 5; x < 65; ++x) {
        top += red(x, 3) || red(x, 4);
        bottom += red(x, 95) || red(x, 96);
    }
    for (int y = 5; y < 95; ++y) {
        left += red(3, y) || red(4, y);
        right += red(65, y) || red(66, y);
    }
    EXPECT_EQ(top, 60);
    EXPECT_EQ(bottom, 60);
    EXPECT_EQ(left, 90);
    EXPECT_EQ(right, 90);
    // The diagonal crosses every row between them in black.
    int crossed = 0;
    for (int y = 6; y < 94; ++y) {
        bool any = false;
        for (int x = 5; x < 65; ++x)
            any = any || black(x, y);
        crossed += any;
    }
    EXPECT_EQ(crossed, 88);
}

TEST(DwgDraw, SolidsAndSolidHatchesAreFilled)
{
    DxfText solid = Framed();
    solid.Group(0, "SOLID").Group(8, "0").Group(62, 1.0);
    solid.Group(10, 20.0).Group(20, 20.0).Group(30, 0.0).Group(11, 40.0).Group(21, 20.0).Group(31, 0.0);
    solid.Group(12, 20.0).Group(22, 40.0).Group(32, 0.0).Group(13, 40.0).Group(23, 40.0).Group(33, 0.0);
    const std::unique_ptr<DwgDrawing> s = Loaded(solid.Text());
    const DrawBitmap p = DrawPart(*s, 0, 0, 100, 100, 400, 400);
    // The middle of the square (30, 30) is at pixel (120, 280).
    EXPECT_EQ(p.Pixel(120, 280) & 0xFFFFFF, 0xFF0000u);

    DxfText hatch = Framed();
    hatch.Group(0, "HATCH").Group(8, "0").Group(62, 5.0);
    hatch.Group(10, 0.0).Group(20, 0.0).Group(30, 0.0).Group(210, 0.0).Group(220, 0.0).Group(230, 1.0);
    hatch.Group(2, "SOLID").Group(70, 1.0).Group(71, 0.0).Group(91, 1.0);
    hatch.Group(92, 1.0).Group(93, 4.0);
    const double corners[5][2] = {{60, 60}, {80, 60}, {80, 80}, {60, 80}, {60, 60}};
    for (int k = 0; k < 4; ++k)
        hatch.Group(72, 1.0)
            .Group(10, corners[k][0])
            .Group(20, corners[k][1])
            .Group(11, corners[k + 1][0])
            .Group(21, corners[k + 1][1]);
    hatch.Group(97, 0.0).Group(75, 0.0).Group(76, 1.0).Group(98, 0.0);
    const std::unique_ptr<DwgDrawing> h = Loaded(hatch.Text());
    const DrawBitmap q = DrawPart(*h, 0, 0, 100, 100, 400, 400);
    // (70, 70) is at pixel (280, 120); colour index 5 is blue.
    EXPECT_EQ(q.Pixel(280, 120) & 0xFFFFFF, 0x0000FFu);
    // Outside it stays white.
    EXPECT_EQ(q.Pixel(200, 200) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(DwgDraw, MeshesAndThreeDFacesShowTheirVisibleEdges)
{
    // A polyface quad (20, 20)-(80, 20)-(80, 80)-(20, 80) whose edge from its second corner (the
    // right side) is hidden, and a 3D face triangle (10, 90)-(40, 90)-(10, 60) with all edges.
    DxfText dxf = Framed();
    dxf.Group(0, "POLYLINE")
        .Group(8, "0")
        .Group(66, 1.0)
        .Group(70, 64.0)
        .Group(71, 4.0)
        .Group(72, 1.0);
    dxf.Group(10, 0.0).Group(20, 0.0).Group(30, 0.0);
    const double corners[4][2] = {{20, 20}, {80, 20}, {80, 80}, {20, 80}};
    for (const auto& c : corners)
        dxf.Group(0, "VERTEX")
            .Group(8, "0")
            .Group(10, c[0])
            .Group(20, c[1])
            .Group(30, 3.0)
            .Group(70, 192.0);
    dxf.Group(0, "VERTEX")
        .Group(8, "0")
        .Group(10, 0.0)
        .Group(20, 0.0)
        .Group(30, 0.0)
        .Group(70, 128.0);
    dxf.Group(71, 1.0).Group(72, -2.0).Group(73, 3.0).Group(74, 4.0);
    dxf.Group(0, "SEQEND").Group(8, "0");
    dxf.Group(0, "3DFACE").Group(8, "0").Group(10, 10.0).Group(20, 90.0).Group(30, 0.0);
    dxf.Group(11, 40.0).Group(21, 90.0).Group(31, 0.0).Group(12, 10.0).Group(22, 60.0).Group(32,
                                                                                             0.0);
    dxf.Group(13, 10.0).Group(23, 60.0).Group(33, 0.0);
    const std::unique_ptr<DwgDrawing> d = Loaded(dxf.Text());
    const DrawBitmap p = DrawPart(*d, 0, 0, 100, 100, 400, 400);
    // 4 pixels a unit, y down: the quad's bottom (50, 20) at (200, 320), its top (50, 80) at
    // (200, 80), its left (20, 50) at (80, 200); its hidden right side (80, 50) at (320, 200).
    EXPECT_TRUE(Inked(p, 196, 316, 204, 324));
    EXPECT_TRUE(Inked(p, 196, 76, 204, 84));
    EXPECT_TRUE(Inked(p, 76, 196, 84, 204));
    EXPECT_FALSE(Inked(p, 310, 190, 330, 210));
    // The triangle's top edge (25, 90) at (100, 40) and its slanted edge (25, 75) at (100, 100).
    EXPECT_TRUE(Inked(p, 96, 36, 104, 44));
    EXPECT_TRUE(Inked(p, 96, 96, 104, 104));
    // Inside the faces nothing is filled.
    EXPECT_FALSE(Inked(p, 180, 180, 220, 220));
}
