/*
 * Checks how pictures are fitted, scaled and shown in small windows, and how those windows pass
 * mouse input to their parent. Fitting and scaling are tested as plain functions on rectangles and
 * pixel buffers. The window tests run between StartWindowSystem and StopWindowSystem, with a
 * recording parent, real child windows and scripted clicks. Expected rectangles follow one rule:
 * the largest size of the picture's proportions that fits, centred in the target.
 */
#include "render/TextureImage.h"

#include "core/Bitmap.h"
#include "core/tests/CoreHostOverlay.h"
#include "render/ImagePixels.h"
#include "render/TextureWindow.h"
#include "render/tests/ProgramFolderFixture.h"

#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A parent that keeps the commands and the mouse presses its children pass on.
class CommandParent : public Wnd
{
public:
    int lastCommand = 0;
    std::vector<std::pair<unsigned, intptr_t>> presses;

protected:
    bool OnCommand(int id, int) override
    {
        // The control id identifies the child that was clicked; true reports the command as
        // handled.
        lastCommand = id;
        return true;
    }
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        // Only button-down messages are kept, so a press and its release count once. Every message
        // still goes on to the base class.
        if (msg == WM_RBUTTONDOWN || msg == WM_LBUTTONDOWN)
            presses.emplace_back(msg, lParam);
        return Wnd::OnMessage(msg, wParam, lParam);
    }
};

} // namespace

TEST(TextureImage, PicturesFitCentred)
{
    struct Case
    {
        int pw, ph;
        Rect target, want;
    };
    // The tighter side fills the target and the other follows from the aspect. For 400 x 100 in
    // 200 x 200 the height is 200 * 100 / 400 = 50 and the top is (200 - 50) / 2 = 75. The last
    // case has a target away from the origin: a 50 x 50 square in a width of 100 starts at 10 + 25
    // = 35.
    const Case cases[] = {
        {400, 100, {0, 0, 200, 200}, {0, 75, 200, 125}},  // wide: full width
        {100, 400, {0, 0, 200, 200}, {75, 0, 125, 200}},  // tall: full height
        {300, 1, {0, 0, 300, 100}, {0, 49, 300, 50}},     // a height below 2 counts as 1
        {200, 200, {10, 10, 110, 60}, {35, 10, 85, 60}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextureImage::FitRect(c.pw, c.ph, c.target), c.want) << c.pw << "x" << c.ph;
}

TEST(TextureImage, AClickActsAsTheButtonWithItsId)
{
    ASSERT_TRUE(StartWindowSystem());
    {
        // The inner scope destroys the windows before the window system is stopped.
        CommandParent parent;
        ASSERT_TRUE(parent.CreatePopup(nullptr, {0, 0, 200, 200}, kWndVisible));
        TextureImage picture;
        ASSERT_TRUE(picture.Create(&parent, {10, 10, 110, 110}, 1234));
        ScriptedInput input;
        input.Click(&picture, {20, 20});
        EXPECT_EQ(parent.lastCommand, 1234);
        // The right button reaches the parent at the point, in the parent's coordinates.
        input.RightPress(&picture, {3, 4});
        input.RightRelease(&picture, {3, 4});
        // The left click arrived as a command and not as a press, so the right press is the only
        // entry.
        ASSERT_EQ(parent.presses.size(), 1u);
        EXPECT_EQ(parent.presses[0].first, WM_RBUTTONDOWN);
        // The child sits at (10, 10) in the parent, so its point (3, 4) becomes (13, 14).
        EXPECT_EQ(parent.presses[0].second, MakeLParam(13, 14));
    }
    StopWindowSystem();
}


TEST(TextureImage, ScaledPicturesKeepTheirAspectWithinBoundedSizes)
{
    // 4 x 1 opaque white into 200 x 200: a 200 x 50 band at y = 75, transparent around it.
    const std::vector<uint32_t> white(4, 0xFFFFFFFFu);
    // The arguments after the pixels are width, height, pitch counted in pixels, target size,
    // aspect and whether to keep it.
    const DrawBitmap kept = ScaleImageToBitmap(white.data(), 4, 1, 4, 200, 200, 4.0f, true);
    ASSERT_FALSE(kept.IsNull());
    // The band covers rows 75 to 124: 76 and 100 lie inside it, 70 and 130 outside.
    EXPECT_EQ(kept.Pixel(100, 100), 0xFFFFFFFFu);
    EXPECT_EQ(kept.Pixel(100, 76), 0xFFFFFFFFu);
    EXPECT_EQ(kept.Pixel(100, 70), 0u);
    EXPECT_EQ(kept.Pixel(100, 130), 0u);
    // Without keeping the aspect the picture fills the target.
    const DrawBitmap stretched = ScaleImageToBitmap(white.data(), 4, 1, 4, 200, 200, 4.0f, false);
    EXPECT_EQ(stretched.Pixel(100, 5), 0xFFFFFFFFu);

    // Sizes a damaged picture could claim are refused, not allocated.
    EXPECT_TRUE(ScaleImageToBitmap(white.data(), 4, 1, 4, 1 << 20, 1 << 20, 4.0f, true).IsNull());
    // The buffer holds four pixels while the width claims 1 << 20, so the refusal has to come
    // before any pixel is read.
    EXPECT_TRUE(ScaleImageToBitmap(white.data(), 1 << 20, 1, 1 << 20, 64, 64, 1.0f, true).IsNull());
    EXPECT_TRUE(ScaleImageToBitmap(white.data(), 4, 1, 2, 64, 64, 1.0f, true).IsNull()); // pitch short
    // A target without area gives a null bitmap.
    EXPECT_TRUE(ScaleImageToBitmap(white.data(), 4, 1, 4, 0, 64, 1.0f, true).IsNull());
    // An aspect that is no number counts as square.
    const DrawBitmap square = ScaleImageToBitmap(white.data(), 4, 1, 4, 100, 50, std::nanf(""), true);
    // An aspect of 1 in 100 x 50 gives a 50 x 50 square from x = 25 to 75, so x = 10 is
    // transparent and x = 50 is white.
    EXPECT_EQ(square.Pixel(10, 25), 0u);
    EXPECT_EQ(square.Pixel(50, 25), 0xFFFFFFFFu);
}

using ImagePixelsTest = ProgramFolderFixture;

TEST_F(ImagePixelsTest, PictureFilesLoadScaledOrNotAtAll)
{
    const std::filesystem::path folder = Home().Path() / "pictures";
    std::filesystem::create_directories(folder);
    DrawBitmap source(40, 20);
    source.Fill(Rgb(0, 0, 255));
    const std::filesystem::path good = folder / "blue.png";
    ASSERT_TRUE(source.Save(good.string()));
    const std::filesystem::path damaged = folder / "damaged.png";
    {
        // The scope closes the stream, so the bytes are on disk before the loader opens the file.
        std::ofstream out(damaged, std::ios::binary);
        // A correct PNG signature followed by filler: the file is recognised as PNG but has no
        // valid header chunk, so the failure happens inside the decoder.
        out << "\x89PNG\r\n\x1a\n" << std::string(40, '\xff');
        ASSERT_TRUE(out.good());
    }

    const DrawBitmap own = LoadImagePixels(good.wstring(), 0, 0);
    ASSERT_FALSE(own.IsNull());
    EXPECT_EQ(own.Width(), 40);
    EXPECT_EQ(own.Height(), 20);
    // A bitmap word has blue in its lowest byte, so pure blue reads 0xFF0000FF.
    EXPECT_EQ(own.Pixel(5, 5), 0xFF0000FFu);
    // The bitmap has exactly the size asked for, although the picture itself is 2 : 1.
    const DrawBitmap scaled = LoadImagePixels(good.wstring(), 16, 16);
    EXPECT_EQ(scaled.Width(), 16);
    EXPECT_EQ(scaled.Height(), 16);
    EXPECT_TRUE(LoadImagePixels(damaged.wstring(), 16, 16).IsNull());
    EXPECT_TRUE(LoadImagePixels((folder / "none.png").wstring(), 16, 16).IsNull());
    // An excessive target size gives a null bitmap even though the file is good.
    EXPECT_TRUE(LoadImagePixels(good.wstring(), 100000, 16).IsNull());
    EXPECT_TRUE(LoadImagePixels(L"", 16, 16).IsNull());
}

TEST_F(ImagePixelsTest, PictureFilesKeepTheirProportionsInTheirWindow)
{
    // The wizards' preview, 340 x 134: each picture at the largest size of its own proportions
    // that fits, centred (width / height as the file has it, within 3 %).
    struct Case
    {
        int width, height;
    };
    // The window's own proportion is 340 / 134, about 2.54. Pictures wider than that are limited
    // by the width, the others by the height; the cases cover both sides.
    const Case cases[] = {
        {300, 200},   // a 3:2 photograph: 201 x 134
        {512, 512},   // square: 134 x 134
        {1689, 1800}, // nearly square, taller than wide
        {800, 100},   // wider than the window: 340 x 42.5
        {60, 400},    // tall and narrow: 20 x 134
    };
    const std::filesystem::path folder = Home().Path() / "proportions";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(StartWindowSystem());
    {
        CommandParent parent;
        ASSERT_TRUE(parent.CreatePopup(nullptr, {0, 0, 400, 300}, kWndVisible));
        TextureImage preview;
        // The rectangle measures 350 - 10 = 340 by 190 - 56 = 134, the size that the checks below
        // repeat.
        ASSERT_TRUE(preview.Create(&parent, {10, 56, 350, 190}, 3211));
        for (const Case& c : cases) {
            DrawBitmap source(c.width, c.height);
            source.Fill(Rgb(0, 128, 0));
            const std::filesystem::path file =
                folder / (std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");
            ASSERT_TRUE(source.Save(file.string()));
            ASSERT_TRUE(preview.SetImage(file.wstring())) << file;
            const double want = double(c.width) / c.height;
            const double got = double(preview.bitmap.Width()) / preview.bitmap.Height();
            // Dividing by the wanted ratio makes the tolerance relative, so it is equally strict
            // for narrow and wide pictures. It leaves room for whole pixels: 800 x 100 needs 42.5
            // rows, and 42 rows give 8.095 instead of 8, which is 1.2 % off.
            EXPECT_NEAR(got / want, 1.0, 0.03) << c.width << "x" << c.height << " shown "
                                               << preview.bitmap.Width() << "x" << preview.bitmap.Height();
            // As large as the window lets it be: one side reaches the window's.
            EXPECT_TRUE(preview.bitmap.Width() == 340 || preview.bitmap.Height() == 134)
                << c.width << "x" << c.height;
            EXPECT_LE(preview.bitmap.Width(), 340);
            EXPECT_LE(preview.bitmap.Height(), 134);
            // Where it is drawn: the same proportions, centred in the window.
            const Rect drawn = TextureImage::FitRect(preview.bitmap.Width(), preview.bitmap.Height(), {0, 0, 340, 134});
            EXPECT_NEAR(double(drawn.Width()) / drawn.Height() / want, 1.0, 0.03) << c.width << "x" << c.height;
            // For a centred rectangle left + right equals the window's width. An odd remainder
            // costs one pixel: a width of 201 leaves 139, so left is 69, right is 270 and the sum
            // is 339.
            EXPECT_LE(std::abs(drawn.left + drawn.right - 340), 1);
            EXPECT_LE(std::abs(drawn.top + drawn.bottom - 134), 1);
        }
        EXPECT_FALSE(preview.SetImage((folder / "none.png").wstring()));
        // A failed load clears the previous picture, so the preview does not go on showing the
        // last good file.
        EXPECT_TRUE(preview.bitmap.IsNull());
    }
    StopWindowSystem();
}

TEST(TextureImage, TextureWindowsFollowTheReferenceAndPassClicksOn)
{
    ASSERT_TRUE(StartWindowSystem());
    {
        CommandParent parent;
        ASSERT_TRUE(parent.CreatePopup(nullptr, {0, 0, 300, 300}, kWndVisible));
        TextureWindow preview;
        ASSERT_TRUE(preview.Create(&parent, {10, 20, 110, 80}, 77));
        // The largest square, centred.
        const Rect placed = preview.GetWindowRect();
        // The 100 x 60 area gives a 60 x 60 square whose left edge is 10 + (100 - 60) / 2 = 30 and
        // whose top is 20. The mouse checks below build on that corner.
        EXPECT_EQ(placed.Width(), 60);
        EXPECT_EQ(placed.Height(), 60);

        // SetPath returns 1 when the reference changed and 0 when it did not. On 0 the stored path
        // keeps its earlier spelling.
        EXPECT_EQ(preview.SetPath(L"data\\tex\\Brick.png"), 1);
        EXPECT_EQ(preview.path, L"data\\tex\\Brick.png");
        EXPECT_EQ(preview.SetPath(L"DATA\\TEX\\brick.PNG"), 0); // case only: unchanged
        EXPECT_EQ(preview.path, L"data\\tex\\Brick.png");
        // The part from the question mark on is cut off before the path is stored.
        EXPECT_EQ(preview.SetPath(L"data\\tex\\Stone.png?s=2"), 1);
        EXPECT_EQ(preview.path, L"data\\tex\\Stone.png");
        // An empty path counts as a change and leaves no picture to show.
        EXPECT_EQ(preview.SetPath(L""), 1);
        EXPECT_TRUE(preview.ShownPicture().IsNull());

        ScriptedInput input;
        input.RightPress(&preview, {5, 6});
        input.RightRelease(&preview, {5, 6});
        input.Click(&preview, {50, 50});
        ASSERT_EQ(parent.presses.size(), 2u);
        EXPECT_EQ(parent.presses[0].first, WM_RBUTTONDOWN);
        EXPECT_EQ(parent.presses[0].second, MakeLParam(30 + 5, 20 + 6));
        EXPECT_EQ(parent.presses[1].first, WM_LBUTTONDOWN);
        // The right press keeps its point, but the left click at (50, 50) is reported at the
        // middle of the square, (60, 50) in the parent.
        EXPECT_EQ(parent.presses[1].second, MakeLParam(30 + 30, 20 + 30)); // the centre

        // A picture resource fills a picture window centred, by its aspect when asked.
        struct OnePicture : CoreHostOverlay
        {
            // Only id 101 has a picture; other ids return a default-constructed bitmap, which is
            // null.
            DrawBitmap ResourceBitmap(int id) override
            {
                DrawBitmap picture;
                if (id == 101) {
                    picture = DrawBitmap(40, 10);
                    picture.Fill(Rgb(255, 0, 0));
                }
                return picture;
            }
        } resources;
        TextureImage banner;
        ASSERT_TRUE(banner.Create(&parent, {0, 100, 100, 200}, 13));
        banner.SetBitmapResource(101);
        ASSERT_EQ(banner.bitmap.Width(), 100);
        // 40 x 10 scaled to a width of 100 is 25 rows high, roughly rows 37 to 62, so row 50 is
        // red and row 10 is transparent.
        EXPECT_EQ(banner.bitmap.Pixel(50, 50), 0xFFFF0000u);
        EXPECT_EQ(banner.bitmap.Pixel(50, 10), 0u);
        banner.keepAspect = false;
        // The stored bitmap is already scaled, so the resource is set again for the changed flag
        // to take effect.
        banner.SetBitmapResource(101);
        EXPECT_EQ(banner.bitmap.Pixel(50, 10), 0xFFFF0000u);
        banner.SetBitmapResource(5); // no such picture
        EXPECT_TRUE(banner.bitmap.IsNull());
    }
    StopWindowSystem();
}
