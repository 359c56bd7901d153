// The view's window: its children and their layout, the plan's rulers and scroll bars, focus and
// dropped files.
#include "app/App.h"
#include "core/tests/TempFolder.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowHandle.h"
#include "render/Rulerbar.h"
#include "render/RulerOrigin.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "render/tests/FakeRenderHost.h"
#include "settings/Settings.h"
#include "ui/ScrollBar.h"
#include "ui/UiMetrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The paths passed to OpenDocumentFile, in order, which shows both whether and how often a drop
// led to an open.
std::vector<std::wstring> g_opened;
bool g_designLoaded = true;

// A design exists while g_designLoaded; the files it is asked to open are noted.
struct DroppedFiles : FakeRenderHost
{
    bool OpenDocumentFile(const std::wstring& path) override
    {
        g_opened.push_back(path);
        return true;
    }
};
struct MaybeDesign : FakeDesignHost
{
    // A null result stands for having no design. The pointer is only borrowed; the fixture creates
    // and destroys the Scene.
    Scene* OpenDesign() override { return g_designLoaded ? design : nullptr; }
    Scene* design = nullptr;
};

// Real windows are needed here, so the window system starts once for the whole suite, and each
// test builds its own popup with a 400 x 300 View inside it.
class ViewWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWindowSystem()); }
    static void TearDownTestSuite() { StopWindowSystem(); }
    // The settings come first and the Scene and hosts before the View, whose creation already lays
    // out its children. If an ASSERT fails here, Google Test skips the test body but still runs
    // TearDown, which copes with a View that was not made.
    void SetUp() override
    {
        g_opened.clear();
        g_designLoaded = true;
        settings = std::make_unique<Settings>();
        design.design = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        filesHost = std::make_unique<ScopedHost<RenderHost>>(files);
        designHost = std::make_unique<ScopedHost<DesignHost>>(design);
        // A design area of 4800 x 2400.
        settings->DrawingSize[0] = 40;
        // At 120 inches a drawing unit, 40 x 20 gives the 4800 x 2400 area.
        settings->DrawingSize[1] = 20;
        // Rulers on, as a new profile has them, whatever another test left stored.
        settings->ShowRulers = true;
        ASSERT_TRUE(top.CreatePopup(nullptr, {30, 30, 430, 330}, kWndVisible));
        view = std::make_unique<View>();
        ASSERT_TRUE(view->Create(&top, {0, 0, 400, 300}));
        ASSERT_NE(view->viewport, nullptr);
    }
    // The View goes while its hosts still answer, and the Scene only after the host that hands it
    // out.
    void TearDown() override
    {
        view.reset();
        designHost.reset();
        filesHost.reset();
        App::DestroyControl(design.design);
        settings.reset();
    }
    void ShowPlan(const Vec3& eye)
    {
        view->cameras[0].eye = eye;
        view->cameras[0].target = {eye.x, 0, eye.z};
        view->SetView(0, true);
    }
    // The size is read from the child window on each call, so it shows the layout after the latest
    // SetView or MoveWindow.
    int ViewportWidth() const { return view->viewport->GetClientRect().Width(); }
    int ViewportHeight() const { return view->viewport->GetClientRect().Height(); }

    std::unique_ptr<Settings> settings;
    DroppedFiles files;
    MaybeDesign design;
    std::unique_ptr<ScopedHost<RenderHost>> filesHost;
    std::unique_ptr<ScopedHost<DesignHost>> designHost;
    Wnd top;
    std::unique_ptr<View> view;
};

} // namespace

// The bars and rulers each take a strip of the 400 x 300 window, so the Viewport loses one bar and
// one ruler in both directions. The corner piece is as wide as the vertical ruler.
TEST_F(ViewWindowTest, PlanShowsRulersAndScrollBarsBesideTheViewport)
{
    const int bar = ScrollBar::Thickness(), r = ScalePx(16);
    ShowPlan({2400, 1200, 1200});
    EXPECT_TRUE(view->hRuler->IsWindowVisible());
    EXPECT_TRUE(view->vRuler->IsWindowVisible());
    EXPECT_TRUE(view->rulerOrigin->IsWindowVisible());
    EXPECT_TRUE(view->HorizontalScrollBar().IsShown());
    EXPECT_TRUE(view->VerticalScrollBar().IsShown());
    // The bars and the rulers take their room beside the Viewport.
    EXPECT_EQ(ViewportWidth(), 400 - bar - r);
    EXPECT_EQ(ViewportHeight(), 300 - bar - r);
    EXPECT_EQ(view->viewport->clientRect[2], 400 - bar - r);
    EXPECT_EQ(view->hRuler->GetClientRect().Width(), 400 - bar - r);
    EXPECT_EQ(view->hRuler->GetClientRect().Height(), r);
    EXPECT_EQ(view->vRuler->GetClientRect().Width(), r);
    EXPECT_EQ(view->vRuler->GetClientRect().Height(), 300 - bar - r);
    EXPECT_EQ(view->rulerOrigin->GetClientRect().Width(), r);

    // Perspective: neither rulers nor bars; the Viewport has the whole window.
    view->SetView(2, false);
    EXPECT_FALSE(view->hRuler->IsWindowVisible());
    EXPECT_FALSE(view->rulerOrigin->IsWindowVisible());
    EXPECT_FALSE(view->HorizontalScrollBar().IsShown());
    EXPECT_EQ(ViewportWidth(), 400);
    EXPECT_EQ(ViewportHeight(), 300);

    // Rulers switched off: the plan has its bars but no rulers.
    settings->ShowRulers = false;
    // The new setting shows once the plan is laid out again, which this SetView does.
    view->SetView(0, false);
    EXPECT_FALSE(view->hRuler->IsWindowVisible());
    EXPECT_TRUE(view->HorizontalScrollBar().IsShown());
    EXPECT_EQ(ViewportWidth(), 400 - bar);
}

// The perspective has no bars or rulers, so the 5 x 3 window alone decides the size. Both the
// child window and the Direct3D viewport stop at 16, which keeps the size and the aspect ratio
// away from zero.
TEST_F(ViewWindowTest, ATinyWindowKeepsASixteenPixelViewport)
{
    view->SetView(2, false);
    view->MoveWindow({0, 0, 5, 3});
    EXPECT_EQ(ViewportWidth(), 16);
    EXPECT_EQ(ViewportHeight(), 16);
    EXPECT_EQ(view->viewport->d3dViewport[2], 16.0f);
}

// At eye height 1200 the zoom is 4800 / 2 / 1200 = 2, so the page is 250 and positions run to 750.
// An x of 2400 is half of 4800, giving 375. A z of 600 is a quarter of 2400: 187.5 is cut to 187
// and taken from 750, as the vertical bar counts from the top. Points before the area are held at
// its edge, and zoomed out the page stays at 500.
TEST_F(ViewWindowTest, ScrollBarsFollowThePlanCamera)
{
    struct Case { const char* name; Vec3 eye; int page, x, z; };
    // Page: 500 / max(W / 2 / eye height, 1); positions run over 0..1000 - page, z from the top.
    const Case cases[] = {
        {"centre, zoomed in twice", {2400, 1200, 600}, 250, 375, 750 - 187},
        {"far corner", {4800, 1200, 2400}, 250, 750, 0},
        {"before the area", {-100, 1200, -50}, 250, 0, 750},
        {"zoomed out", {1200, 6000, 1200}, 500, 125, 250},
        {"below one inch counts as one", {2400, 0.5f, 1200}, 0, 500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowPlan(c.eye);
        const ScrollBar& h = view->HorizontalScrollBar();
        const ScrollBar& v = view->VerticalScrollBar();
        EXPECT_EQ(h.min, 0);
        EXPECT_EQ(h.max, 999);
        EXPECT_EQ(h.page, c.page);
        EXPECT_EQ(v.page, c.page);
        EXPECT_EQ(h.GetScrollPos(), c.x);
        EXPECT_EQ(v.GetScrollPos(), c.z);
    }
}

TEST_F(ViewWindowTest, ScrollingMovesThePlanCamera)
{
    struct Case { const char* name; bool horizontal; unsigned code; int thumb; float expected; int position; };
    // From eye (2400, 1200, 600): page 250, positions x 375 and z 563 of 750.
    const Case cases[] = {
        {"page right", true, ScrollBar::kPageDown, 0, 4800 * 475 / 750.0f, 475},
        {"line left", true, ScrollBar::kLineUp, 0, 4800 * 365 / 750.0f, 365},
        {"thumb to the far right", true, ScrollBar::kThumbTrack, 750, 4800, 750},
        {"thumb past the end", true, ScrollBar::kThumbTrack, 990, 4800, 750},
        {"page up", false, ScrollBar::kPageUp, 0, (1 - 463 / 750.0f) * 2400, 463},
        {"line down", false, ScrollBar::kLineDown, 0, (1 - 573 / 750.0f) * 2400, 573},
        {"thumb to the top", false, ScrollBar::kThumbTrack, 0, 2400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same camera, as the one before has moved it.
        ShowPlan({2400, 1200, 600});
        if (c.horizontal)
            view->OnHScroll(c.code, c.thumb);
        else
            view->OnVScroll(c.code, c.thumb);
        const ViewCamera& r = view->cameras[0];
        EXPECT_NEAR(c.horizontal ? r.eye.x : r.eye.z, c.expected, 0.05f);
        // The target is moved with the eye, or the plan would no longer look straight down.
        EXPECT_EQ(c.horizontal ? r.target.x : r.target.z, c.horizontal ? r.eye.x : r.eye.z);
        // The bar is set again from the camera, which may truncate one step lower.
        EXPECT_NEAR((c.horizontal ? view->HorizontalScrollBar() : view->VerticalScrollBar()).GetScrollPos(),
                    c.position, 1);
    }
    // Codes without a movement, and any code in perspective, leave the camera.
    ShowPlan({2400, 1200, 600});
    view->OnHScroll(ScrollBar::kEndScroll, 0);
    EXPECT_EQ(view->cameras[0].eye.x, 2400);
    // The perspective eye gets its own values, so the checks below can tell which of the two
    // cameras a stray scroll moved.
    view->cameras[2].eye = {10, 20, 30};
    view->SetView(2, false);
    view->OnHScroll(ScrollBar::kPageDown, 0);
    EXPECT_EQ(view->cameras[2].eye.x, 10);
    EXPECT_EQ(view->cameras[0].eye.x, 2400);
}

// The same movements, this time from mouse input on the bar itself, which proves that its messages
// arrive at the View.
TEST_F(ViewWindowTest, ScrollBarClicksReachTheView)
{
    ShowPlan({2400, 1200, 600});
    ScrollBar& h = view->HorizontalScrollBar();
    const int length = h.GetClientRect().Width(), mid = h.GetClientRect().Height() / 2;
    int start = 0, thumb = 0;
    h.ThumbExtent(start, thumb);
    ScriptedInput input;
    input.Click(&h, {length - ScrollBar::Thickness() / 2, mid}); // right arrow: a line
    EXPECT_NEAR(h.GetScrollPos(), 385, 1);
    EXPECT_NEAR(view->cameras[0].eye.x, 4800 * 385 / 750.0f, 0.05f);
    const float before = view->cameras[0].eye.x;
    input.Click(&h, {ScrollBar::Thickness() + 1, mid}); // the track left of the thumb: a page
    // One position is 4800 / 750 = 6.4 inches. The bar may stand one position lower than the
    // camera implies, so a tolerance of 7 allows for just that.
    EXPECT_NEAR(view->cameras[0].eye.x, before - 4800 * 100 / 750.0f, 7);
    // Dragging the thumb to the far end scrolls to the area's right edge.
    h.ThumbExtent(start, thumb);
    // The press has to land on the thumb, so its middle is used, with the extent read again after
    // the clicks moved it.
    input.Press(&h, {start + thumb / 2, mid});
    input.MoveTo(&h, {length, mid});
    EXPECT_NEAR(view->cameras[0].eye.x, 4800, 0.05f);
    input.Release(&h, {length, mid});
}

// The previous position holds the start of the drag and the marker position its current end.
// SetRulerMarker puts both at the same x, so the band has no length and BandExtent returns false
// until MoveRulerMarker shifts the end alone.
TEST_F(ViewWindowTest, RulerMarkersMarkTheDragBandInPlanOnly)
{
    ShowPlan({2400, 1200, 1200});
    view->SetRulerMarker({1000, 0, 1000});
    for (Rulerbar* ruler : {view->hRuler, view->vRuler}) {
        EXPECT_TRUE(ruler->markerShown);
        EXPECT_EQ(ruler->previousMarkerPosition.x, 1000);
    }
    int from = 0, to = 0;
    EXPECT_FALSE(view->hRuler->BandExtent(*view, from, to)); // no length yet
    view->MoveRulerMarker({1600, 0, 1300});
    EXPECT_EQ(view->hRuler->markerPosition.x, 1600);
    EXPECT_EQ(view->vRuler->previousMarkerPosition.z, 1000);
    // 600 inches across a plan 2 x 1200 high: 600 / 2400 of the viewport's height, in pixels.
    ASSERT_TRUE(view->hRuler->BandExtent(*view, from, to));
    // The height is right even for the horizontal ruler, because a plan has the same scale both
    // ways. The slack of 1.5 pixels leaves room for rounding at the two ends.
    EXPECT_NEAR(to - from, 600.0f / 2400 * ViewportHeight(), 1.5f);
    ASSERT_TRUE(view->vRuler->BandExtent(*view, from, to));
    EXPECT_NEAR(to - from, 300.0f / 2400 * ViewportHeight(), 1.5f);
    view->HideRulerMarker();
    EXPECT_FALSE(view->hRuler->markerShown);
    EXPECT_FALSE(view->vRuler->markerShown);

    // In perspective the request is ignored, so the markers stay hidden.
    view->SetView(2, false);
    view->SetRulerMarker({5, 0, 5});
    EXPECT_FALSE(view->hRuler->markerShown);
}

TEST_F(ViewWindowTest, FocusPassesToTheViewport)
{
    // The popup takes the focus first, so the Viewport cannot have it already by chance.
    top.SetFocus();
    view->SetFocus();
    EXPECT_TRUE(view->viewport->HasFocus());
}

// A drop opens its first path, and only if a design is loaded and the path is an existing file,
// not a folder, of acceptable length. OnDropFiles reports whether it opened something, and
// g_opened confirms that a refused drop never reached the host.
TEST_F(ViewWindowTest, ADroppedFileOpensAsADesignOnly)
{
    TempFolder folder;
    const std::wstring first = (folder / "garden.sdw").wstring(), second = (folder / "other.sdw").wstring();
    for (const std::wstring& path : {first, second})
        std::ofstream(std::filesystem::path(path)) << "x";
    // An existing file whose path is longer than the program takes.
    std::filesystem::create_directory(folder / std::string(200, 'a'));
    // Two names of 200 and 80 characters pass 280 together, while each alone is short enough for a
    // file system. The file really exists, so its length is the only reason to refuse it.
    const std::wstring tooLong = (folder / std::string(200, 'a') / std::string(80, 'b')).wstring();
    std::ofstream(std::filesystem::path(tooLong)) << "x";

    struct Case { const char* name; bool designLoaded; std::vector<std::wstring> paths; bool opened; };
    const Case cases[] = {
        {"one file", true, {first}, true},
        {"several: the first only", true, {first, second}, true},
        {"no design yet", false, {first}, false},
        {"nothing dropped", true, {}, false},
        {"a folder", true, {folder.Path().wstring()}, false},
        {"a file that is gone", true, {(folder / "gone.sdw").wstring()}, false},
        {"a path too long to take whole", true, {tooLong}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_opened.clear();
        g_designLoaded = c.designLoaded;
        EXPECT_EQ(view->OnDropFiles(c.paths), c.opened);
        EXPECT_EQ(g_opened, c.opened ? std::vector<std::wstring>{first} : std::vector<std::wstring>{});
    }
}

// The current View is a shared pointer to whichever View was made last, and it must be null again
// once that View's window is gone.
TEST_F(ViewWindowTest, TheGlobalViewGoesWithTheWindow)
{
    EXPECT_EQ(View::Current(), view.get());
    view.reset();
    EXPECT_EQ(View::Current(), nullptr);
    // A view made by the framework's factory is the current one too.
    std::unique_ptr<View> made(View::CreateObject());
    EXPECT_EQ(View::Current(), made.get());
    // The pointer is cleared here, while the object still lives: made owns it and deletes it at
    // the end of the test, so this call must not delete it.
    made->PostNcDestroy();
    EXPECT_EQ(View::Current(), nullptr);
}
