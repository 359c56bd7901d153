/*
 * Draws, blends, scales and loads small bitmaps, then compares single pixels with values worked
 * out beforehand. Bitmap pixels hold blue in the lowest byte, while the raw data given to
 * CreateDibSection and the host's textures are red-first. Sources are filled through GetPixels and
 * committed before they are drawn, and draw contexts sit in inner scopes so that they end before
 * the target is read. Loading goes through a fake core host, except for the last test, which reads
 * the programs' own resources.
 */
#include "core/Bitmap.h"

#include "core/tests/FakeCoreHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Blue-first pixels, as pictures hold them.
uint32_t Bgr(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

std::unique_ptr<Bitmap> Filled(int w, int h, uint32_t value)
{
    auto b = std::make_unique<Bitmap>(w, h);
    std::fill_n(b->GetPixels(), w * h, value);
    b->CommitPixels();
    return b;
}

} // namespace

TEST(Bitmap, ResizeClampsSizesAndKeepsAnUnchangedCopy)
{
    Bitmap b(4, 4);
    // A width of 0 is raised to 1, so the bitmap still has a pixel.
    b.Resize(0, 5, false);
    EXPECT_EQ(b.Width(), 1);
    EXPECT_EQ(b.Height(), 5);
    uint32_t* copy = b.GetPixels();
    copy[0] = 7;
    // With the size unchanged and the last argument true, the buffer stays in place: both the
    // pointer and the 7 written above must survive.
    b.Resize(1, 5, true);
    EXPECT_EQ(b.GetPixels(), copy);
    EXPECT_EQ(b.GetPixels()[0], 7u);
}

TEST(Bitmap, StretchedAtTheSameSizeDrawsLikeDraw)
{
    auto source = Filled(6, 4, Bgr(10, 20, 30));
    // Index 5 is the last pixel of the top row, since the source is 6 wide.
    source->GetPixels()[5] = Bgr(200, 0, 0);
    source->CommitPixels();
    for (bool smooth : {false, true}) {
        Bitmap a(8, 8), b(8, 8);
        {
            DrawContext da(a), db(b);
            // Left, top, right, bottom: 6 by 4, exactly the source's size, so smoothing has
            // nothing to blend and both settings must match Draw.
            const Rect dest{1, 2, 7, 6};
            source->Draw(da, dest);
            source->DrawStretched(db, dest, nullptr, smooth);
        }
        EXPECT_TRUE(std::equal(a.GetPixels(), a.GetPixels() + 64, b.GetPixels()));
        // Source pixel (5, 0) moved by the corner (1, 2) lands at (6, 2).
        EXPECT_EQ(a.GetPixels()[2 * 8 + 6], Bgr(200, 0, 0));
    }
}

TEST(Bitmap, DibSectionAlphaTest)
{
    const uint32_t rgba[2] = {0x00123456u, 0xFF123456u}; // red-first: red 0x56, blue 0x12
    const DrawBitmap tested = CreateDibSection(rgba, 2, 1, 2, true);
    const DrawBitmap plain = CreateDibSection(rgba, 2, 1, 2, false);
    // With the alpha test on, a pixel of alpha 0 turns opaque black; with it off, the same pixel
    // keeps its colour and still comes out with alpha 255.
    EXPECT_EQ(tested.Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(plain.Pixel(0, 0), Bgr(0x56, 0x34, 0x12));
    EXPECT_EQ(tested.Pixel(1, 0), Bgr(0x56, 0x34, 0x12));
    EXPECT_TRUE(CreateDibSection(nullptr, 0, 5, 0, false).IsNull());
}

TEST(Bitmap, BlendByMask)
{
    auto source = Filled(2, 1, 0xFF000000u | 0x10C864u); // bytes 100, 200, 16
    auto mask0 = Filled(2, 1, 0xFF000000u);
    auto mask255 = Filled(2, 1, 0xFFFFFFFFu);
    auto dest = Filled(2, 1, 0xAB000000u | 0x64A032u); // bytes 50, 160, 100
    // Only red changes here: the source's 16 is below 100, so 0x64 becomes 0x63. Blue and green
    // are larger in the source and stay.
    BlendBitmaps(*source, *dest, {0, 0}, {0, 0, 2, 1}, *mask0, {0, 0});
    // Mask 0: unchanged where the source byte is not smaller, one lower where it is.
    EXPECT_EQ(dest->GetPixels()[0], 0xAB000000u | 0x63A032u);
    // This blend works on the result of the first one, so red starts from 99. The full mask brings
    // the source's colours within 1, while the top byte stays the destination's 0xAB.
    BlendBitmaps(*source, *dest, {0, 0}, {0, 0, 2, 1}, *mask255, {0, 0});
    const uint32_t v = dest->GetPixels()[1];
    EXPECT_NEAR(int(v & 255), 100, 1);
    EXPECT_NEAR(int(v >> 8 & 255), 200, 1);
    EXPECT_NEAR(int(v >> 16 & 255), 16, 1);
    EXPECT_EQ(v >> 24, 0xABu);
}

// Enlarging past the source height sharpens: edges overshoot what smoothing alone gives.
TEST(Bitmap, HighQualityStretchSharpensOnlyEnlargements)
{
    auto source = Filled(100, 100, Bgr(100, 100, 100));
    // A lighter 20 by 20 square in the middle of the grey supplies the edges that sharpening can
    // overshoot.
    for (int y = 40; y < 60; ++y)
        std::fill_n(source->GetPixels() + y * 100 + 40, 20, Bgr(200, 200, 200));
    source->CommitPixels();
    // Reading the blue byte is enough because the picture is grey throughout.
    auto brightest = [&](int w, int h) {
        Bitmap target(w, h);
        {
            DrawContext dc(target);
            HighQualityStretch(dc, *source, 100, 100, {0, 0, w, h});
        }
        uint32_t best = 0;
        for (int i = 0; i < w * h; ++i)
            best = std::max(best, target.GetPixels()[i] & 255);
        return best;
    };
    // 150 by 90 is wider than the source but lower, so it is not sharpened and nothing passes the
    // source's 200. At a height of 120 the edges do.
    EXPECT_LE(brightest(150, 90), 200u);
    EXPECT_GT(brightest(150, 120), 200u);
}

TEST(Bitmap, ScalePixelsFitsTheAspect)
{
    std::vector<uint32_t> square(10 * 10, Bgr(255, 255, 255));
    const DrawBitmap scaled = ScalePixelsToBitmap(square.data(), 10, 10, 10, 200, 100, 1.0f, true);
    ASSERT_FALSE(scaled.IsNull());
    // A square in 200 by 100 becomes 100 by 100, centred: (200 - 100) / 2 = 50, so columns 50 to
    // 149 are filled and the bars beside them stay 0, alpha included.
    EXPECT_EQ(scaled.Pixel(49, 50), 0u);
    EXPECT_EQ(scaled.Pixel(50, 50) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(scaled.Pixel(149, 50) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(scaled.Pixel(150, 50), 0u);
}

TEST(Bitmap, TransparentDrawKeepsTheSource)
{
    auto source = Filled(2, 1, Bgr(255, 0, 255));
    source->GetPixels()[1] = Bgr(1, 2, 3);
    source->CommitPixels();
    auto target = Filled(4, 1, Bgr(9, 9, 9));
    {
        DrawContext dc(*target);
        source->DrawTransparent(dc, {1, 0});
    }
    // Drawing starts at x = 1, so the magenta pixel falls on 1 and leaves the target's grey, while
    // its neighbour is copied to 2.
    EXPECT_EQ(target->Pixel(1, 0), Bgr(9, 9, 9));
    EXPECT_EQ(target->Pixel(2, 0), Bgr(1, 2, 3));
    EXPECT_EQ(source->Pixel(0, 0), Bgr(255, 0, 255));
}

// The pictures of bitmaps come from the core host: shared textures, with their alpha as a mask
// and a disabled form dimmed by the theme's brightness, and the program's bitmap resources.
TEST(Bitmap, PicturesComeFromTheHost)
{
    struct Pictures : FakeCoreHost
    {
        bool TexturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* w, int* h) override
        {
            if (path != L"ui\\grey.dds")
                return false;
            *w = 2, *h = 1;
            pixels = {0x80808080u, 0x00808080u}; // red-first grey, the second pixel transparent
            return true;
        }
        DrawBitmap ResourceBitmap(int number) override
        {
            // Requests are recorded even when no bitmap is found, so the test can count them.
            asked.push_back(number);
            return number == 7 ? DrawBitmap(3, 2) : DrawBitmap();
        }
        int DisabledIconBrightness() override { return brightness; }
        int brightness = 0;
        std::vector<int> asked;
    } host;
    ScopedHost<CoreHost> guard(host);

    std::unique_ptr<Bitmap> mask, dimmer, brighter;
    // A texture the host cannot supply leaves the bitmap null and both extra pictures unset.
    const Bitmap missing(L"ui\\none.dds", &mask, &dimmer);
    EXPECT_TRUE(missing.IsNull());
    EXPECT_EQ(mask, nullptr);
    EXPECT_EQ(dimmer, nullptr);

    const Bitmap grey(L"ui\\grey.dds", &mask, &dimmer);
    ASSERT_EQ(grey.Width(), 2);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->Pixel(0, 0) & 0xFF, 0x80u); // the alpha as a grey level
    EXPECT_EQ(mask->Pixel(1, 0) & 0xFF, 0u);
    // The dimmed form is made with the brightness at load time: the first was built at 0, so a
    // second load at 60 must be lighter. This load also shows that the mask may be left out.
    host.brightness = 60;
    const Bitmap again(L"ui\\grey.dds", nullptr, &brighter);
    ASSERT_NE(dimmer, nullptr);
    ASSERT_NE(brighter, nullptr);
    EXPECT_GT(brighter->Pixel(0, 0) & 0xFF, dimmer->Pixel(0, 0) & 0xFF);

    const auto resource = Bitmap::FromResource(7);
    EXPECT_EQ(resource->Width(), 3);
    EXPECT_EQ(resource->resourceNumber, 7);
    const auto none = Bitmap::FromResource(8);
    // A missing resource still yields a Bitmap object, a null one that remembers the number asked
    // for.
    EXPECT_TRUE(none->IsNull());
    EXPECT_EQ(none->resourceNumber, 8);
    EXPECT_EQ(host.asked, (std::vector<int>{7, 8}));
}

// A program's bitmap resources lie beside its string table, the run-length coded about box
// picture too.
TEST(Bitmap, ResourceBitmapsAreTheProgramsBmpFiles)
{
    // A width of 0 marks a picture that must not be found: 1 is no bitmap of the retoucher, and
    // the designer has no 2023.
    const struct
    {
        const char* program;
        int number, width, height;
    } cases[] = {{"retoucher", 2023, 16, 16},
                 {"retoucher", 2093, 31, 17},
                 {"retoucher", 2087, 530, 348},
                 {"retoucher", 1, 0, 0},
                 {"designer", 2023, 0, 0}};
    for (const auto& c : cases) {
        const DrawBitmap picture = LoadResourceBitmap(c.program, c.number);
        EXPECT_EQ(picture.IsNull(), c.width == 0) << c.program << " " << c.number;
        EXPECT_EQ(picture.Width(), c.width) << c.program << " " << c.number;
        EXPECT_EQ(picture.Height(), c.height) << c.program << " " << c.number;
    }
}
