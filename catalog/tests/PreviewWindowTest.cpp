// Preview windows: the square they make of their rectangle, the thumbnail handle kept for the
// same path in another letter case, the tooltip text, the hover frame, clicks handed to the
// parent at the centre, and the passive window that does none of that.
#include "catalog/PreviewWindow.h"
#include "catalog/thumbnails/PreviewMgr.h"
#include "core/ImageFiles.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "render/TextureWindow.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A parent that records the presses its child windows hand up, so a test can check which ones
// arrived, in what order and at which point.
class PressParent : public Wnd
{
public:
    // Message and packed position of each press, in order of arrival; the point is compared in
    // this parent's client coordinates.
    std::vector<std::pair<unsigned, intptr_t>> presses;

protected:
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        // Button releases are not recorded, so a full right click counts as one entry.
        if (msg == WM_RBUTTONDOWN || msg == WM_LBUTTONDOWN)
            presses.emplace_back(msg, lParam);
        return Wnd::OnMessage(msg, wParam, lParam);
    }
};

// Runs each test against a temporary program folder, with a visible popup as the parent of the
// windows under test.
class PreviewWindowTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        home.UseAsHome();
        // Both old folders are saved before they are replaced; the working directory belongs to
        // the whole process, so later tests would otherwise inherit this one's.
        m_folder = ProgramFolder();
        m_cwd = fs::current_path();
        SetProgramFolder(FromNativePath(home.Path().string()));
        fs::current_path(home.Path());
        SuperFileMgr::Create();
        ASSERT_TRUE(parent.CreatePopup(nullptr, {0, 0, 300, 300}, kWndVisible));
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        SuperFileMgr::Destroy();
        // The working directory leaves the temporary folder here, before the home member is
        // destroyed.
        fs::current_path(m_cwd);
        SetProgramFolder(m_folder);
        UiTest::TearDown();
    }
    // Writes an 8 x 8 picture of one colour below the program folder and returns its relative
    // path. Red is the low byte: 0xFF2040C0 is red 0xC0, green 0x40, blue 0x20, opaque.
    std::wstring Picture(const std::string& name, uint32_t rgba)
    {
        fs::create_directories(home.Path() / "data" / "tex");
        texkit::ScratchImage image;
        image.Initialize2D(texkit::kR8G8B8A8, 8, 8, 1, 1);
        // Fills all 64 pixels as one run, which relies on rows of 32 bytes with no padding between
        // them.
        for (size_t i = 0; i < 64; ++i)
            std::memcpy(image.GetPixels() + 4 * i, &rgba, 4);
        const std::wstring path = L"data\\tex\\" + FromNativePath(name);
        EXPECT_TRUE(SaveImageFile(ProgramFolder() + path, image));
        return path;
    }
    TempFolder home;
    PressParent parent;
    std::wstring m_folder;
    fs::path m_cwd;
};

} // namespace

TEST_F(PreviewWindowTest, ASquareOfItsRectangleThatKeepsItsHandleForTheSamePath)
{
    const struct
    {
        Rect given;
        Rect made; // parent client coordinates
    } cases[] = {
        {{10, 20, 130, 100}, {30, 20, 110, 100}},  // 120 x 80: 80 x 80 moved 20 right
        {{10, 20, 90, 140}, {10, 40, 90, 120}},    // 80 x 120: moved 20 down
        {{0, 0, 50, 50}, {0, 0, 50, 50}},
    };
    // The longer side loses its surplus equally at both ends: 120 x 80 has 40 too many across, so
    // left goes from 10 to 30 and right from 130 to 110.
    for (const auto& c : cases) {
        TextureWindow window;
        ASSERT_TRUE(window.CreateToolTip(&parent, c.given, 7, false));
        const Rect r = window.GetWindowRect();
        // The corner goes through screen coordinates to the parent's client area, the system the
        // expected rectangles use.
        const Point topLeft = parent.ScreenToClient(window.ClientToScreen({0, 0}));
        EXPECT_EQ(topLeft.x, c.made.left);
        EXPECT_EQ(topLeft.y, c.made.top);
        EXPECT_EQ(r.Width(), c.made.Width());
        EXPECT_EQ(r.Height(), c.made.Height());
    }

    const std::wstring brick = Picture("Brick.png", 0xFF2040C0u);
    TextureWindow window;
    ASSERT_TRUE(window.Create(&parent, {10, 10, 90, 90}, 8));
    // SetPath answers 1 when the path changed and 0 when the handle was kept.
    EXPECT_EQ(window.SetPath(brick), 1);
    ASSERT_NE(window.thumbnail, nullptr);
    const PreviewBitmap* handle = window.thumbnail.get();
    EXPECT_EQ(window.SetPath(L"DATA\\TEX\\brick.PNG"), 0);
    EXPECT_EQ(window.thumbnail.get(), handle) << "the same path in another case keeps the handle";
    EXPECT_FALSE(window.ShownPicture().IsNull());
    EXPECT_EQ(window.SetPath(L""), 1);
    EXPECT_EQ(window.thumbnail, nullptr);
    EXPECT_TRUE(window.ShownPicture().IsNull());
}

TEST_F(PreviewWindowTest, TheTooltipNamesTheProductAndAMissingFile)
{
    const std::wstring brick = Picture("Brick.png", 0xFF2040C0u);
    PreviewWindow window;
    ASSERT_TRUE(window.Create(&parent, {10, 10, 90, 90}, 8));
    const struct
    {
        std::wstring path, tip;
    } cases[] = {
        {brick, L"Brick (Click to change)"},
        {L"data\\tex\\Gone.png", L"Gone (File not found) (Click to change)"},
        {L"", L"(Click to change)"},
    };
    for (const auto& c : cases) {
        // Setting a different path first makes each case a real change, the empty path included,
        // so the text checked is newly built.
        window.SetPath(L"?");
        window.SetPath(c.path);
        EXPECT_EQ(window.tooltipText, c.tip) << WideToUtf8(c.path);
    }
    PreviewWindow quiet;
    ASSERT_TRUE(quiet.CreateToolTip(&parent, {100, 10, 180, 90}, 9, true));
    quiet.SetPath(brick);
    EXPECT_EQ(quiet.tooltipText, L"") << "a passive window has no tooltip";
}

// Hovering frames the window in pale yellow, 3 pixels wide; clicks reach the parent (the left one
// at the centre); a passive window neither frames nor passes anything on.
TEST_F(PreviewWindowTest, HoverFrameAndClicksUnlessPassive)
{
    for (const bool passive : {false, true}) {
        // The parent serves both passes, and the first one ends with a further right press that
        // would spoil the passive pass's empty check.
        parent.presses.clear();
        TextureWindow window;
        ASSERT_TRUE(window.CreateToolTip(&parent, {20, 30, 100, 110}, 5, passive));
        // The picture before any hover is the baseline for both pixel comparisons below.
        const DrawBitmap still = window.Grab();
        input->MoveTo(&window, {40, 40});
        EXPECT_EQ(window.hover, !passive);
        const DrawBitmap hovered = window.Grab();
        // 0x96FFFF as a COLORREF: red 255, green 255, blue 150 (pixels read 0xAARRGGBB).
        EXPECT_EQ(hovered.Pixel(2, 40) == 0xFFFFFF96u, !passive) << std::hex << hovered.Pixel(2, 40);
        EXPECT_EQ(hovered.Pixel(2, 40) != still.Pixel(2, 40), !passive);
        // Column 2 is the innermost of frame columns 0 to 2; column 4 lies inside the frame and
        // must not change.
        EXPECT_EQ(hovered.Pixel(4, 40), still.Pixel(4, 40)) << "the frame is 3 pixels wide";
        // This point is outside the 80 x 80 window, so the hover has to end.
        input->MoveTo(&window, {200, 200});
        EXPECT_FALSE(window.hover);
        input->Click(&window, {10, 10});
        input->RightPress(&window, {5, 6});
        input->RightRelease(&window, {5, 6});
        if (passive) {
            EXPECT_TRUE(parent.presses.empty());
        } else {
            ASSERT_EQ(parent.presses.size(), 2u);
            EXPECT_EQ(parent.presses[0].first, WM_LBUTTONDOWN);
            // The window starts at (20, 30) and its centre is (40, 40), so the click at (10, 10)
            // arrives as (60, 70). The right press keeps its own point: (5, 6) arrives as (25,
            // 36).
            EXPECT_EQ(parent.presses[0].second, MakeLParam(20 + 40, 30 + 40));
            EXPECT_EQ(parent.presses[1].first, WM_RBUTTONDOWN);
            EXPECT_EQ(parent.presses[1].second, MakeLParam(20 + 5, 30 + 6));
            // A right click lets go of the hover capture, so that the menu or dialog the parent
            // opens gets the mouse.
            input->MoveTo(&window, {40, 40});
            // Tracking must be on before the press, or the checks after it would prove nothing.
            ASSERT_TRUE(window.tracking);
            input->RightPress(&window, {40, 40});
            EXPECT_FALSE(window.tracking);
            EXPECT_FALSE(window.hover);
            EXPECT_EQ(Wnd::GetCapture(), nullptr);
            input->RightRelease(&window, {40, 40});
        }
    }
}
