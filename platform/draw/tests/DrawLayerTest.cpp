// The drawing layer: pictures, fills and lines on whole pixels, text, blending, SVG and files.
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/DrawFont.h"
#include "platform/draw/RichText.h"
#include "platform/draw/SvgImage.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {

// The fixture guarantees a Qt application object before the first test runs, since Qt's font and
// text code depends on one.
class DrawTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // QGuiApplication keeps a reference to argc and the argv pointer for as long as it lives,
        // so these are static and outlast this function.
        static int argc = 1;
        static char name[] = "draw_tests";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object at a time, so an existing one is reused. The one made
        // here is not deleted and stays for later tests in the process.
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv);
    }
};

// Counts exact matches of 0xAARRGGBB. A pixel that is off by one in a single channel does not
// count, so the totals below also rule out softened edges.
int Count(const DrawBitmap& b, uint32_t argb)
{
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            n += b.Pixel(x, y) == argb;
    return n;
}

} // namespace

TEST_F(DrawTest, PicturesStartTransparentAndRefuseAbsurdSizes)
{
    DrawBitmap b(4, 3);
    EXPECT_EQ(Count(b, 0), 12);
    EXPECT_TRUE(DrawBitmap(0, 5).IsNull());
    // One past the limit gives a null picture, just as a side of 0 does.
    EXPECT_TRUE(DrawBitmap(DrawBitmap::kMaxSide + 1, 1).IsNull());
    b.Fill(Rgb(255, 0, 0));
    // Rgb gives an opaque colour: the top byte is 0xFF.
    EXPECT_EQ(b.Pixel(1, 1), 0xFFFF0000u);
    // Byte 2 of row 1 belongs to that row's first pixel.
    EXPECT_EQ(b.Row(1)[2], 255); // bytes lie blue, green, red, alpha
    // (9, 9) lies outside the 4 x 3 picture, and such a read gives 0.
    EXPECT_EQ(b.Pixel(9, 9), 0u);
}

TEST_F(DrawTest, FillsFramesAndLinesLandOnWholePixels)
{
    DrawBitmap b(10, 10);
    {
        // The context ends with this block, before the pixels are counted.
        DrawContext dc(b);
        dc.FillRect({0, 0, 10, 10}, Rgb(255, 255, 255));
        // Right and bottom are exclusive: {2, 2, 8, 8} spans columns and rows 2 to 7.
        dc.FrameRect({2, 2, 8, 8}, Rgb(0, 0, 0));
        dc.Line(0, 0, 5, 0, Rgb(0, 0, 255)); // up to, not including, the end
    }
    EXPECT_EQ(Count(b, 0xFF000000u), 20); // 6x6 frame: 36 - 16 inside
    EXPECT_EQ(Count(b, 0xFF0000FFu), 5);
    EXPECT_EQ(b.Pixel(5, 0), 0xFFFFFFFFu);
}

TEST_F(DrawTest, NotXorFramesInvertWhatTheyCrossAndComeBackWhenDrawnAgain)
{
    // A black pen in not-XOR mode: each pixel it crosses becomes 255 minus each channel.
    struct Case
    {
        Color under;
        // What under turns into: (10, 200, 30) becomes (245, 55, 225), which is 0xFFF537E1.
        uint32_t inverted;
        bool ellipse;
        Rect rect;
    };
    for (const Case& c : {Case{Rgb(10, 200, 30), 0xFFF537E1u, true, {10, 10, 30, 30}},
                          Case{Rgb(255, 255, 255), 0xFF000000u, true, {10, 10, 30, 30}},
                          Case{Rgb(10, 200, 30), 0xFFF537E1u, true, {3, 5, 58, 41}},
                          Case{Rgb(255, 255, 255), 0xFF000000u, false, {4, 4, 24, 14}},
                          Case{Rgb(0, 0, 0), 0xFFFFFFFFu, false, {0, 0, 60, 50}}}) {
        DrawBitmap b(60, 50);
        b.Fill(c.under);
        // The background as stored, taken from two opposite corners. If they differ it becomes 0,
        // which no opaque colour equals, and the assertion stops the test.
        const uint32_t plain = b.Pixel(0, 0) == b.Pixel(59, 49) ? b.Pixel(0, 0) : 0;
        ASSERT_NE(plain, 0u);
        // Each call makes a fresh context, so the raster mode has to be set again each time.
        auto draw = [&] {
            DrawContext dc(b);
            dc.SetRasterMode(RasterMode::NotXor);
            if (c.ellipse)
                dc.FrameEllipse(c.rect, Rgb(0, 0, 0), true);
            else
                dc.FrameRect(c.rect, Rgb(0, 0, 0));
        };
        draw();
        const int inverted = Count(b, c.inverted);
        // Only the outline changed, and every pixel of it is the inverse; a ring of side d has
        // at least 2 d pixels, a frame exactly 2 (w + h) - 4.
        EXPECT_EQ(inverted + Count(b, plain), 60 * 50);
        // The exact frame count for {4, 4, 24, 14} is 2 x (20 + 10) - 4 = 56. For the ellipse in
        // {10, 10, 30, 30} only the lower bound of 40 is asked.
        if (c.ellipse)
            EXPECT_GE(inverted, 2 * c.rect.Width());
        else
            EXPECT_EQ(inverted, 2 * (c.rect.Width() + c.rect.Height()) - 4);
        EXPECT_EQ(b.Pixel(c.rect.CenterPoint().x, c.rect.CenterPoint().y), plain) << "no fill";
        // Inverting twice restores the value: 10 becomes 245, then 10 again.
        draw();
        EXPECT_EQ(Count(b, plain), 60 * 50) << "drawn twice, every pixel is back";
    }
    // Copy mode paints the pen as it is: a black ring over white stays black.
    DrawBitmap b(40, 40);
    b.Fill(Rgb(255, 255, 255));
    {
        DrawContext dc(b);
        EXPECT_EQ(dc.GetRasterMode(), RasterMode::Copy);
        dc.FrameEllipse({10, 10, 30, 30}, Rgb(0, 0, 0), false);
        // In not-XOR mode this second, identical ring would bring the white back; in copy mode it
        // changes nothing.
        dc.FrameEllipse({10, 10, 30, 30}, Rgb(0, 0, 0), false);
    }
    EXPECT_GE(Count(b, 0xFF000000u), 40);
}

TEST_F(DrawTest, TextUsesTheLiberationTwins)
{
    EXPECT_EQ(ResolveFontFamily(L"MS Shell Dlg"), L"Liberation Sans");
    EXPECT_EQ(ResolveFontFamily(L"Times New Roman"), L"Liberation Serif");
    // Family names match whatever their case.
    EXPECT_EQ(ResolveFontFamily(L"courier new"), L"Liberation Mono");
    // A name without a twin comes back unchanged.
    EXPECT_EQ(ResolveFontFamily(L"DejaVu Sans"), L"DejaVu Sans");
    // Arial's metric twin: the same advance as Liberation Sans itself.
    DrawFont arial;
    arial.family = L"Arial";
    DrawFont liberation;
    liberation.family = L"Liberation Sans";
    EXPECT_EQ(MeasureTextWidth(arial, L"Sodwick"), MeasureTextWidth(liberation, L"Sodwick"));
    // The size is in tenths of a point: 8 x 96 / 72 = 10.67 rounds to 11, and at 144 dots per inch
    // 8 x 144 / 72 = 16.
    EXPECT_EQ(DrawFont::FromPoints(L"Arial", 80, 96).pixelHeight, 11);
    EXPECT_EQ(DrawFont::FromPoints(L"Arial", 80, 144).pixelHeight, 16);

    DrawBitmap b(80, 20);
    b.Fill(Rgb(255, 255, 255));
    {
        DrawContext dc(b);
        dc.SetTextColor(Rgb(0, 0, 0));
        Rect measured{0, 0, 0, 0};
        // With kTextCalcRect the call writes the text's size into the rectangle, which is why an
        // empty one is passed.
        dc.DrawText(L"Abc", measured, kTextCalcRect | kTextSingleLine);
        EXPECT_EQ(measured.Width(), dc.TextExtent(L"Abc").x);
        Rect box{0, 0, 80, 20};
        dc.DrawText(L"Abc", box, kTextSingleLine | kTextVCenter | kTextCenter);
    }
    // Dark means a blue channel below 100, enough to tell black text from the white ground.
    // leftDark counts such pixels in columns 0 to 19.
    int dark = 0, leftDark = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x)
            if ((b.Pixel(x, y) & 0xFF) < 100) {
                ++dark;
                leftDark += x < 20;
            }
    EXPECT_GT(dark, 10);
    // Centred text would have to be wider than 40 of the 80 columns to reach column 19.
    EXPECT_EQ(leftDark, 0); // centred
}

TEST_F(DrawTest, BlendAndCopy)
{
    DrawBitmap source(2, 1);
    // Colour is not premultiplied: red stays 255 although alpha is only 128.
    source.SetPixel(0, 0, 0x80FF0000u); // half-transparent red
    source.SetPixel(1, 0, 0xFF00FF00u);
    DrawBitmap target(2, 1);
    target.Fill(Rgb(0, 0, 255));
    {
        DrawContext dc(target);
        dc.AlphaBlend(0, 0, source, {0, 0, 2, 1});
    }
    const uint32_t mixed = target.Pixel(0, 0);
    // Red is 255 x 128 / 255 = 128, and the blue beneath keeps 255 x 127 / 255 = 127. The
    // tolerance of 2 allows for rounding.
    EXPECT_NEAR(static_cast<int>((mixed >> 16) & 255), 128, 2);
    EXPECT_NEAR(static_cast<int>(mixed & 255), 127, 2);
    EXPECT_EQ(target.Pixel(1, 0), 0xFF00FF00u);
    {
        DrawContext dc(target);
        dc.Blit(0, 0, source, {0, 0, 1, 1}); // replaces, alpha included
    }
    EXPECT_EQ(target.Pixel(0, 0), 0x80FF0000u);
}

TEST_F(DrawTest, SvgAndFiles)
{
    SvgImage svg;
    EXPECT_FALSE(svg.LoadData("not an svg"));
    ASSERT_TRUE(svg.LoadData("<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                             "<rect x='0' y='0' width='20' height='10' fill='#0000ff'/></svg>"));
    EXPECT_EQ(svg.Width(), 20);
    DrawBitmap b(40, 40);
    // The 20 x 10 drawing is scaled by two to fill the 40 x 20 area; rows from 20 down stay
    // transparent.
    ASSERT_TRUE(svg.Render(b, {0, 0, 40, 20}));
    EXPECT_EQ(b.Pixel(20, 10), 0xFF0000FFu);
    EXPECT_EQ(b.Pixel(20, 30), 0u);

    const auto dir = std::filesystem::temp_directory_path();
    const std::string png = (dir / "sodwick_draw_test.png").string();
    ASSERT_TRUE(b.Save(png));
    DrawBitmap back;
    ASSERT_TRUE(back.Load(png));
    EXPECT_EQ(back.Pixel(20, 10), 0xFF0000FFu);
    // The transparent part survives the round trip through PNG.
    EXPECT_EQ(back.Pixel(20, 30), 0u);
    std::filesystem::remove(png);
    EXPECT_FALSE(b.Save((dir / "no_such_folder_xyz" / "a.png").string()));
    EXPECT_FALSE(back.Load((dir / "no_such_file_xyz.png").string()));
    EXPECT_EQ(back.Width(), 40); // unchanged
}

// A header states the picture's size and the decoder allocates it before reading a pixel: a
// file whose bytes cannot hold what it states is refused unread, as a damaged cache or theme
// picture may be. Real pictures of those formats still load.
TEST_F(DrawTest, PicturesStatingMoreThanTheirBytesHoldAreRefused)
{
    const auto dir = std::filesystem::temp_directory_path();
    // The temporary stream closes at the end of its statement, so the bytes are in the file before
    // the path is returned.
    const auto write = [&dir](const char* name, const std::string& bytes) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    // Appends the low byte first, as BMP stores numbers: 87 in 4 bytes is 57 00 00 00 in hex.
    const auto le = [](std::string& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(char(v >> (8 * i) & 0xFF));
    };
    // 87 bytes of a 24-bit BMP that claims 768 x 12542 pixels (38 MB).
    std::string bmp = "BM";
    // File size, reserved field and pixel offset: 54 is the 14-byte file header plus the 40-byte
    // info header.
    le(bmp, 87, 4), le(bmp, 0, 4), le(bmp, 54, 4);
    le(bmp, 40, 4), le(bmp, 768, 4), le(bmp, 12542, 4), le(bmp, 1, 2), le(bmp, 24, 2);
    // Zeros complete the info header: 16 bytes are written above, 24 follow.
    bmp.append(24, '\0');
    // This leaves 87 - 54 = 33 bytes of pixels, where a single row needs 768 x 3 = 2304.
    bmp.resize(87, '\x7f');
    // A PNG signature and header claiming 16384 x 16384 RGBA, then a few hundred bytes of data.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // Appends the high byte first, the order PNG uses.
    const auto be = [](std::string& out, uint32_t v) {
        for (int i = 3; i >= 0; --i)
            out.push_back(char(v >> (8 * i) & 0xFF));
    };
    // The 13 bytes are width, height and five single bytes. The explicit length 5 keeps the zeros,
    // at which a plain literal would end.
    be(png, 13), png += "IHDR", be(png, 16384), be(png, 16384), png += std::string("\x08\x06\0\0\0", 5);
    be(png, 0);
    be(png, 500), png += "IDAT", png.append(500, '\0'), be(png, 0);
    be(png, 0), png += "IEND", be(png, 0);

    // Has a size of its own, so a refused load that touched it would show.
    DrawBitmap picture(3, 2);
    for (const auto& [name, bytes] : {std::pair{"sodwick_tall.bmp", bmp}, std::pair{"sodwick_huge.png", png}}) {
        SCOPED_TRACE(name);
        const std::string path = write(name, bytes);
        EXPECT_FALSE(picture.Load(path));
        EXPECT_EQ(picture.Width(), 3); // unchanged
        std::filesystem::remove(path);
    }

    DrawBitmap real(5, 4);
    real.Fill(Rgb(0, 128, 255));
    // The same two formats with honest headers must load, so the refusals above are not about the
    // format.
    for (const char* name : {"sodwick_real.bmp", "sodwick_real.png"}) {
        SCOPED_TRACE(name);
        const std::string path = (dir / name).string();
        ASSERT_TRUE(real.Save(path));
        DrawBitmap back;
        EXPECT_TRUE(back.Load(path));
        EXPECT_EQ(back.Width(), 5);
        EXPECT_EQ(back.Height(), 4);
        std::filesystem::remove(path);
    }
}

TEST_F(DrawTest, RichTextWrapsInItsWidth)
{
    DrawFont font;
    const std::wstring html = L"Save the design to a disk file. Files are backed up when <b>Auto Backup</b> is on.";
    const int narrow = MeasureRichText(html, 100, font);
    const int wide = MeasureRichText(html, 1000, font);
    EXPECT_GT(narrow, 2 * wide);
    // A line feed breaks the line, so two lines take twice the height of one.
    EXPECT_EQ(MeasureRichText(L"a\nb", 1000, font), 2 * MeasureRichText(L"a", 1000, font));
}
