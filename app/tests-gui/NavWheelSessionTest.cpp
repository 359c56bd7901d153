// A designer's session on a real X server (xvfb-run): in the perspective view of the design a new
// user meets, the navigation wheel shows at its place (bottom left, as the setting comes) over the
// picture the screen shows, goes when its position menu hides it, and the part under the pointer
// lights up: its highlight and icon at twice the others' strength, and a press on it starts its
// navigation. The pictures are kept in HOME.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/tests-gui/EmptyLot.h"
#include "app/tests-gui/GrabView.h"
#include "app/tests-gui/ScreenColours.h"
#include "app/tests-gui/SkipGreetings.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "ui/NavWheel.h"
#include "ui/UiMetrics.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The position menu's first command hides the wheel; the others place it (7 bottom left).
constexpr int kWheelHidden = 10266, kWheelBottomLeft = 10273;

struct Square
{
    int x, y, half;
};

// How far the two pictures lie apart over a square: the mean of each pixel's largest channel
// difference.
double MeanDifference(const QImage& a, const QImage& b, const Square& s)
{
    double sum = 0;
    int count = 0;
    for (int y = std::max(0, s.y - s.half); y < std::min({a.height(), b.height(), s.y + s.half}); ++y)
        for (int x = std::max(0, s.x - s.half); x < std::min({a.width(), b.width(), s.x + s.half}); ++x, ++count)
            sum += ColourDistance(QColor(a.pixel(x, y)), QColor(b.pixel(x, y)));
    return count ? sum / count : 0.0;
}

QImage Shown(View& view, const std::filesystem::path& folder, const char* name)
{
    RunFrames(800);
    QImage picture = GrabView(view);
    picture.save(QString::fromStdString((folder / name).string()));
    return picture;
}

} // namespace

TEST(NavWheelSession, TheWheelShowsInPerspectiveAndLightsThePartUnderThePointer)
{
    SkipGreetingWindows();
    ASSERT_TRUE(App::InitInstance({}));
    RunFrames(300);
    View* view = View::Current();
    AppWin* frame = AppWin::Current();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(Settings::Current()->NavWheelPos, 7) << "the wheel comes at the bottom left";
    const std::filesystem::path folder = PictureFolderInHome("nav-wheel");
    // A still view: the sky and the ground the same from one picture to the next.
    LookFrom(*view, 2, {600, 300, -600}, {600, 0, 600});
    const Rect client = view->viewport->GetClientRect();
    ASSERT_GE(client.Height(), 300);

    // Where the wheel stands: a d(116) square in the bottom left corner; the icons' centres.
    const int s = ScalePx(116), icon = ScalePx(14);
    const int cx = s / 2, cy = client.bottom - s + s / 2;
    const Square wheel{cx, cy, s / 2};
    const Square centre{cx, cy, icon};
    const Square upperLeft{cx - ScalePx(30), cy - ScalePx(20), icon};
    const Square upperRight{cx + ScalePx(30), cy - ScalePx(20), icon};
    const Square lower{cx, cy + ScalePx(38), icon};
    // Far from the wheel: the same picture with and without it.
    const Square away{client.right - 2 * s, client.top + 2 * s, s / 2};

    ScriptedInput input;
    const Point rest{client.right / 2, client.top + 40};
    input.MoveTo(view->viewport, rest);
    frame->SendMessage(WM_COMMAND, MakeWParam(kWheelHidden, 0), 0);
    const QImage hidden = Shown(*view, folder, "hidden.png");
    frame->SendMessage(WM_COMMAND, MakeWParam(kWheelBottomLeft, 0), 0);
    const QImage idle = Shown(*view, folder, "idle.png");
    ASSERT_FALSE(hidden.isNull());
    ASSERT_FALSE(idle.isNull());
    EXPECT_LT(MeanDifference(hidden, idle, away), 2.0) << "the view is still";
    // Idle, the wheel is faint (a quarter of its strength), yet its ring and icons are there.
    EXPECT_GE(MeanDifference(hidden, idle, wheel), 3.0) << "the idle wheel";
    EXPECT_GE(MeanDifference(hidden, idle, centre), 4.0) << "the idle pan icon";

    // Over the lower sector: it lights at 0.9, the others at half that.
    input.MoveTo(view->viewport, {lower.x, lower.y});
    const QImage overLower = Shown(*view, folder, "over-lower.png");
    // Over the upper left sector: that one lights. Its tooltip opens below and right of the
    // pointer, over the lower sector, so the lower one's dimmed look is taken over the upper
    // right sector, whose tooltip opens clear of it.
    input.MoveTo(view->viewport, {upperLeft.x, upperLeft.y});
    const QImage overUpperLeft = Shown(*view, folder, "over-upper-left.png");
    input.MoveTo(view->viewport, {upperRight.x, upperRight.y});
    const QImage overUpperRight = Shown(*view, folder, "over-upper-right.png");
    const double lowerLit = MeanDifference(hidden, overLower, lower);
    const double lowerDim = MeanDifference(hidden, overUpperRight, lower);
    const double upperLit = MeanDifference(hidden, overUpperLeft, upperLeft);
    const double upperDim = MeanDifference(hidden, overLower, upperLeft);
    // The ring under both stays at the same strength; the sector's highlight and icon double
    // (with the hover lost, lit and dim measure the same).
    EXPECT_GE(lowerLit, std::max(1.08 * lowerDim, lowerDim + 8)) << lowerLit << " lit, " << lowerDim << " dim";
    EXPECT_GE(upperLit, std::max(1.08 * upperDim, upperDim + 8)) << upperLit << " lit, " << upperDim << " dim";
    // Hovered, the whole wheel is stronger than idle.
    EXPECT_GE(MeanDifference(hidden, overLower, wheel), 1.5 * MeanDifference(hidden, idle, wheel));

    // A press on the lower sector starts the view-height drag (its state 7), the release ends it.
    NavWheel* navigation = frame->GetNavWheel();
    ASSERT_NE(navigation, nullptr);
    input.MoveTo(view->viewport, {lower.x, lower.y});
    RunFrames(300);
    input.Press(view->viewport, {lower.x, lower.y});
    RunFrames(300);
    EXPECT_EQ(navigation->state, 7) << "dragging the lower sector";
    input.Release(view->viewport, {lower.x, lower.y});
    RunFrames(300);
    EXPECT_NE(navigation->state, 7) << "the drag ended";

    // The plan view shows no wheel at its place.
    input.MoveTo(view->viewport, rest);
    view->SetView(0, false);
    const QImage plan = Shown(*view, folder, "plan.png");
    frame->SendMessage(WM_COMMAND, MakeWParam(kWheelHidden, 0), 0);
    const QImage planHidden = Shown(*view, folder, "plan-hidden.png");
    EXPECT_LT(MeanDifference(plan, planHidden, wheel), 1.0) << "no wheel in plan";
    frame->SendMessage(WM_COMMAND, MakeWParam(kWheelBottomLeft, 0), 0);
    RunFrames(100);

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
