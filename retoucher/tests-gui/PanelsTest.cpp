// Sodwick Retoucher's option panels and brush outline on a real X server, started as the program
// starts: a panel dragged by its caption snaps to the view's edges and writes where it docked,
// follows the main window while docked, stays on the desktop, and a panel closed in the middle
// of a drag writes nothing; the Draw tool's outline inverts the pixels it crosses, and only
// while the pointer is over the view and no navigation runs.
#include "retoucher/App.h"
#include "retoucher/AppWin.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/Image.h"
#include "retoucher/OptionsDlg.h"
#include "retoucher/Scene.h"
#include "retoucher/StrokeTool.h"
#include "retoucher/View.h"
#include "retoucher/tests-gui/ScriptedStroke.h"
#include "retoucher/tests-gui/WindowTestSupport.h"

#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/profile/ProfileFile.h"
#include "platform/window/MessagePump.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowOps.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace retoucher {
namespace {

namespace fs = std::filesystem;

fs::path Folder()
{
    static const fs::path folder = FreshTestFolder("retoucher-panels");
    return folder;
}

// The program started on a picture of one colour (a COLORREF), its window placed normal at
// (100, 80) and 1000 x 760, with the Draw tool and its panel.
class PanelsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartWindowSystem());
        Image picture;
        ASSERT_TRUE(picture.Create(600, 400));
        picture.Fill(PictureColor());
        const fs::path path = Folder() / "picture.png";
        ASSERT_TRUE(picture.SaveFile(FromNativePath(path.string())));
        app = std::make_unique<App>(std::vector<std::wstring>{Utf8ToWide(path.string())});
        LocateProgramFolder();
        ASSERT_TRUE(app->InitInstance());
        PumpFor(300);
        win = AppWin::Current();
        view = View::Current();
        scene = Scene::Current();
        settings = EditorSettings::Current();
        ASSERT_TRUE(win && view && scene && settings);
        win->ShowWindowState(SW_SHOWNORMAL);
        win->MoveWindow({100, 80, 1100, 840});
        PumpFor(200);
        // Every test starts from the dock position's start value, whatever the last one left.
        ASSERT_TRUE(settings->SetOptionsDockPos(*app->Profile(), 3));
        win->RunCommand(1021);
        PumpFor(100);
        panel = win->OptionsPanel();
        ASSERT_NE(dynamic_cast<DrawOptionsDlg*>(panel), nullptr);
    }
    void TearDown() override
    {
        if (!app)
            return;
        win->PostMessage(WM_CLOSE, 0, 0);
        EXPECT_EQ(app->Run(), 0);
        app.reset();
    }
    static uint32_t PictureColor() { return 0x1EC80A; } // red 10, green 200, blue 30 (a COLORREF)

    // The value on disk, not the record's.
    std::optional<int32_t> DockOnDisk() const
    {
        return ProfileFile(app->Profile()->Path()).GetInt("Settings", "OptionsDockPos");
    }
    // Presses the panel's caption, moves the pointer by each step (screen pixels) and, unless
    // told otherwise, lets go.
    void Drag(std::initializer_list<Point> steps, bool release = true)
    {
        const Rect r = panel->GetWindowRect();
        Point at{r.left + 60, r.top + OptionsDlg::kCaptionHeight / 2};
        input.Press(win, win->ScreenToClient(at));
        for (const Point step : steps) {
            at = {at.x + step.x, at.y + step.y};
            input.MoveTo(win, win->ScreenToClient(at));
        }
        if (release)
            input.Release(win, win->ScreenToClient(at));
        PumpFor(50);
    }
    // Drags the panel so that its top-left would come to the point.
    void DragTo(Point topLeft)
    {
        const Rect r = panel->GetWindowRect();
        // In a few steps, as a hand moves it.
        const Point d{topLeft.x - r.left, topLeft.y - r.top};
        Drag({{d.x / 3, d.y / 3}, {d.x / 3, d.y / 3}, {d.x - 2 * (d.x / 3), d.y - 2 * (d.y / 3)}});
    }

    std::unique_ptr<App> app;
    AppWin* win = nullptr;
    View* view = nullptr;
    Scene* scene = nullptr;
    EditorSettings* settings = nullptr;
    OptionsDlg* panel = nullptr;
    ScriptedInput input;
};

TEST_F(PanelsTest, ADraggedPanelSnapsWithinFifteenPixelsOfTheViewsEdgesAndWritesWhereAtOnce)
{
    const Rect v = OptionsDlg::ViewScreenRect();
    const Rect p = panel->GetWindowRect();
    const int w = p.Width(), h = p.Height();
    ASSERT_GT(v.Width(), 3 * w);
    // Started docked at the top-left corner (the dock position's start).
    EXPECT_EQ(p.left, v.left);
    EXPECT_EQ(p.top, v.top);
    const Point middle{v.left + v.Width() / 2 - w / 2, v.top + v.Height() / 2 - h / 2};
    struct Case
    {
        const char* what;
        Point to;        // where the drag takes the panel's top-left
        int dock;
        Point expected;  // where the panel is then
    };
    for (const Case& c : {
             Case{"the middle", middle, 0, middle},
             Case{"10 and 12 from the top-left corner", {v.left + 10, v.top + 12}, 3, {v.left, v.top}},
             Case{"the middle again", middle, 0, middle},
             Case{"10 and 14 from the right and bottom", {v.right - w - 10, v.bottom - h - 14}, 12,
                  {v.right - w, v.bottom - h}},
             Case{"15 from the left edge", {v.left + 15, middle.y}, 1, {v.left, middle.y}},
             Case{"16 from the left edge", {v.left + 16, middle.y}, 0, {v.left + 16, middle.y}},
             Case{"16 below the top edge", {middle.x, v.top + 16}, 0, {middle.x, v.top + 16}},
             Case{"15 below the top edge", {middle.x, v.top + 15}, 2, {middle.x, v.top}},
         }) {
        DragTo(c.to);
        const Rect now = panel->GetWindowRect();
        EXPECT_EQ(now.left, c.expected.x) << c.what;
        EXPECT_EQ(now.top, c.expected.y) << c.what;
        EXPECT_EQ(now.Width(), w) << c.what;
        EXPECT_EQ(settings->OptionsDockPos, c.dock) << c.what;
        EXPECT_EQ(DockOnDisk().value_or(-1), c.dock) << c.what;
    }
}

TEST_F(PanelsTest, AtTheLeftEdgeTheFreePositionFollowsThePointer)
{
    const Rect v = OptionsDlg::ViewScreenRect();
    const int y = v.top + 200;
    DragTo({v.left + 5, y});
    ASSERT_EQ(panel->GetWindowRect().left, v.left);
    ASSERT_EQ(settings->OptionsDockPos, 1);
    // One drag: 10 right sticks, 10 more (20 in all) lets go, 20 back sticks again.
    const Rect start = panel->GetWindowRect();
    Point at{start.left + 60, start.top + 8};
    input.Press(win, win->ScreenToClient(at));
    struct Step
    {
        int dx;
        int left;
        int dock;
    };
    for (const Step& s : {Step{10, v.left, 1}, Step{10, v.left + 20, 0}, Step{-20, v.left, 1}}) {
        at.x += s.dx;
        input.MoveTo(win, win->ScreenToClient(at));
        EXPECT_EQ(panel->GetWindowRect().left, s.left) << s.dx;
        EXPECT_EQ(panel->GetWindowRect().top, y) << s.dx;
        EXPECT_EQ(settings->OptionsDockPos, s.dock) << s.dx;
    }
    input.Release(win, win->ScreenToClient(at));
    EXPECT_EQ(DockOnDisk().value_or(-1), 1);
}

TEST_F(PanelsTest, TheFreePositionNeverLeavesTheDesktop)
{
    const Rect desktop = VirtualScreenRect();
    ASSERT_FALSE(desktop.IsEmpty());
    const Rect p = panel->GetWindowRect();
    Drag({{-2500, 40}, {-2500 - (p.left + 60), 0}});
    EXPECT_EQ(panel->GetWindowRect().left, desktop.left) << "the pointer went to x = -5000";
    EXPECT_EQ(panel->GetWindowRect().Width(), p.Width());
    Drag({{0, 5000}});
    EXPECT_EQ(panel->GetWindowRect().bottom, desktop.bottom);
}

TEST_F(PanelsTest, ADockedPanelFollowsTheMainWindowAndAFreeOneStays)
{
    ASSERT_EQ(settings->OptionsDockPos, 3);
    const Rect before = panel->GetWindowRect();
    win->MoveWindow(win->GetWindowRect().Offset(100, 50));
    PumpFor(200);
    EXPECT_EQ(panel->GetWindowRect(), before.Offset(100, 50));

    // Docked at the bottom-right corner, a resize keeps it there.
    const Rect v = OptionsDlg::ViewScreenRect();
    const Rect p = panel->GetWindowRect();
    DragTo({v.right - p.Width() - 3, v.bottom - p.Height() - 3});
    ASSERT_EQ(settings->OptionsDockPos, 12);
    Rect frame = win->GetWindowRect();
    frame.right -= 120;
    frame.bottom -= 90;
    win->MoveWindow(frame);
    PumpFor(200);
    const Rect smaller = OptionsDlg::ViewScreenRect();
    EXPECT_EQ(smaller.right, v.right - 120);
    EXPECT_EQ(panel->GetWindowRect().right, smaller.right);
    EXPECT_EQ(panel->GetWindowRect().bottom, smaller.bottom);

    // Undocked, the panel stays where it is when the window moves.
    DragTo({smaller.left + 200, smaller.top + 150});
    ASSERT_EQ(settings->OptionsDockPos, 0);
    const Rect free = panel->GetWindowRect();
    win->MoveWindow(win->GetWindowRect().Offset(-60, 30));
    PumpFor(200);
    EXPECT_EQ(panel->GetWindowRect(), free);
}

TEST_F(PanelsTest, APanelClosedDuringADragWritesNoDockPosition)
{
    ASSERT_EQ(DockOnDisk().value_or(3), 3);
    const Rect v = OptionsDlg::ViewScreenRect();
    // Pressed and dragged into the middle, closed by Esc there, and dragged on.
    Drag({{300, 200}}, false);
    ASSERT_EQ(settings->OptionsDockPos, 0);
    const std::optional<int32_t> written = DockOnDisk();
    OptionsDlg* closed = panel;
    closed->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_EQ(win->OptionsPanel(), nullptr);
    // The hand goes on to the view's top-left corner and lets go there.
    const Point corner{v.left + 5, v.top + 5};
    input.MoveTo(win, win->ScreenToClient(corner));
    // A move notification the closed panel still hears takes it nowhere and writes nothing.
    const Rect answer = closed->OnMoving({v.left + 3, v.top + 4}, VirtualScreenRect(), v);
    EXPECT_EQ(answer.left, v.left + 3);
    EXPECT_EQ(answer.top, v.top + 4);
    input.Release(win, win->ScreenToClient(corner));
    PumpFor(50);
    EXPECT_EQ(settings->OptionsDockPos, 0);
    EXPECT_EQ(DockOnDisk(), written);
}

// The brush outline over the picture of (10, 200, 30) and over white.
class RingTest : public PanelsTest
{
protected:
    // The pointer over the view's middle, the brush 20 pixels wide; the view drawn as it is now.
    DrawBitmap ViewWithPointerAt(Point client)
    {
        input.MoveTo(view, client);
        PumpFor(50);
        return view->Grab();
    }
    static int CountOf(const DrawBitmap& b, const Rect& r, uint32_t rgb)
    {
        int n = 0;
        for (int y = std::max(0, r.top); y < std::min(b.Height(), r.bottom); ++y)
            for (int x = std::max(0, r.left); x < std::min(b.Width(), r.right); ++x)
                n += (b.Pixel(x, y) & 0xFFFFFF) == rgb;
        return n;
    }
};

TEST_F(RingTest, TheOutlineInvertsThePixelsItCrossesAndGoesWithTheNextMove)
{
    settings->drawSize = 20;
    auto* tool = dynamic_cast<StrokeTool*>(scene->currentTool);
    ASSERT_NE(tool, nullptr);
    const Rect client = view->GetClientRect();
    const Point centre = client.CenterPoint();
    // Pixel values as the picture holds them (0xRRGGBB) and as the ring shows them.
    struct Case
    {
        uint32_t colorRef;
        uint32_t picture, ring;
    };
    for (const Case& c : {Case{0x1EC80A, 0x0AC81E, 0xF537E1}, Case{0xFFFFFF, 0xFFFFFF, 0x000000}}) {
        scene->picture->Fill(c.colorRef);
        RepaintView();
        const DrawBitmap shown = ViewWithPointerAt(centre);
        const Rect ring = tool->OutlineRect(centre);
        ASSERT_GE(ring.Width(), 10);
        // Only the picture's colour and its inverse inside the ring's square, the inverse on at
        // least its circumference's worth of pixels.
        const int inverted = CountOf(shown, ring, c.ring);
        EXPECT_GE(inverted, 2 * ring.Width()) << std::hex << c.picture;
        EXPECT_EQ(inverted + CountOf(shown, ring, c.picture), ring.Width() * ring.Height());
        EXPECT_EQ(shown.Pixel(centre.x, centre.y) & 0xFFFFFF, c.picture) << "no fill";

        // The next move: the old ring's square is the picture again, the ring is at the new place.
        const Point next{centre.x + 60, centre.y + 10};
        const DrawBitmap after = ViewWithPointerAt(next);
        EXPECT_EQ(CountOf(after, ring, c.picture), ring.Width() * ring.Height());
        EXPECT_GE(CountOf(after, tool->OutlineRect(next), c.ring), 2 * ring.Width());
    }
}

TEST_F(RingTest, NoOutlineWithThePointerOutsideTheViewOrWhileNavigating)
{
    settings->drawSize = 20;
    auto* tool = dynamic_cast<StrokeTool*>(scene->currentTool);
    ASSERT_NE(tool, nullptr);
    const Point centre = view->GetClientRect().CenterPoint();
    const Rect ring = tool->OutlineRect(centre);
    ASSERT_GE(CountOf(ViewWithPointerAt(centre), ring, 0xF537E1), 2 * ring.Width());
    // A middle-button pan: none while it lasts, back when it ends.
    input.MiddlePress(view, centre);
    PumpFor(50);
    EXPECT_EQ(CountOf(view->Grab(), ring, 0xF537E1), 0);
    input.MiddleRelease(view, centre);
    EXPECT_GE(CountOf(ViewWithPointerAt(centre), ring, 0xF537E1), 2 * ring.Width());
    // The pointer over the main window's bars, not the view: none.
    input.MoveTo(win, {5, 5});
    PumpFor(50);
    EXPECT_EQ(CountOf(view->Grab(), view->GetClientRect(), 0xF537E1), 0);
}

const testing::Environment* const kWindowSystem = testing::AddGlobalTestEnvironment(new WindowSystemEnvironment);

} // namespace
} // namespace retoucher
