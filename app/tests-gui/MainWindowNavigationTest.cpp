// The program's main window on a real X server (xvfb-run): start-up shows the default design in
// the view, and the mouse moves its camera through the tools, as a user's drag and wheel do.
#include "app/App.h"
#include "core/Vec3.h"
#include "platform/window/MessagePump.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/Wnd.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "tools/Tool.h"
#include "tools/ToolMgr.h"

#include "app/tests-gui/GrabView.h"
#include "app/tests-gui/RunFrames.h"
#include "app/tests-gui/SkipGreetings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

// A camera's eye and target as they were.
struct Pose
{
    explicit Pose(const ViewCamera& r) : eye(r.eye), target(r.target) {}
    Vec3 eye, target;
    float Heading() const { return HeadingAngle(target - eye); }
    float Distance() const { return Length(target - eye); }
};

// How far two pictures of one size lie apart where it shows at a glance: each cut in 8 x 6
// blocks, the largest difference of a block's mean colour, channel by channel (0..255).
double BlockDifference(const QImage& a, const QImage& b)
{
    double largest = 0;
    for (int by = 0; by < 6; ++by)
        for (int bx = 0; bx < 8; ++bx) {
            double sum[3] = {0, 0, 0};
            int n = 0;
            for (int y = by * a.height() / 6; y < (by + 1) * a.height() / 6; y += 2)
                for (int x = bx * a.width() / 8; x < (bx + 1) * a.width() / 8; x += 2) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    sum[0] += qRed(p) - qRed(q);
                    sum[1] += qGreen(p) - qGreen(q);
                    sum[2] += qBlue(p) - qBlue(q);
                    ++n;
                }
            for (double channel : sum)
                largest = std::max(largest, n ? std::fabs(channel) / n : 0.0);
        }
    return largest;
}

// How sharp a picture is: the mean difference of neighbouring pixels along the rows, channel by
// channel.
double Sharpness(const QImage& a)
{
    double sum = 0;
    int64_t n = 0;
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x + 1 < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = a.pixel(x + 1, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            n += 3;
        }
    return n ? sum / double(n) : 0;
}

} // namespace

TEST(MainWindow, TheDefaultDesignIsNavigableWithTheMouse)
{
    SkipGreetingWindows();
    ASSERT_TRUE(App::InitInstance({}));
    RunFrames(500);

    View* view = View::Current();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->viewport, nullptr);
    ASSERT_TRUE(view->viewport->HasWindow());
    ASSERT_NE(ToolMgr::Current(), nullptr);
    EXPECT_EQ(ToolMgr::Current()->GetCurrentTool(), ToolMgr::kSelectTool);
    view->SetView(2, false);
    RunFrames(100);
    const Rect client = view->viewport->GetClientRect();
    ASSERT_GE(client.Width(), 200);
    ASSERT_GE(client.Height(), 200);
    const Point centre = client.CenterPoint();

    ScriptedInput input;
    // A right drag of 100 pixels turns the camera 0.5 rad about its target.
    const Pose before(view->Record());
    input.MoveTo(view->viewport, centre);
    input.RightPress(view->viewport, centre);
    for (int dx = 10; dx <= 100; dx += 10)
        input.MoveTo(view->viewport, {centre.x + dx, centre.y});
    input.RightRelease(view->viewport, {centre.x + 100, centre.y});
    RunFrames(100);
    const Pose after(view->Record());
    EXPECT_NEAR(Length(after.target - before.target), 0.0f, 0.01f);
    EXPECT_NEAR(std::fabs(std::remainder(after.Heading() - before.Heading(), kTwoPi)), 0.5f, 2e-3f);
    EXPECT_NEAR(after.Distance(), before.Distance(), 0.01f * before.Distance());

    // A wheel notch over the view: the eye moves 22.5% of the distance to the target, counted
    // as 200 inches at least.
    const Pose beforeWheel(view->Record());
    const float step = 0.225f * std::max(beforeWheel.Distance(), 200.0f);
    input.MoveTo(view->viewport, centre);
    input.Wheel(view->viewport, centre, 1);
    RunFrames(100);
    const Pose afterWheel(view->Record());
    EXPECT_NEAR(Length(afterWheel.eye - beforeWheel.eye), step, 0.01f * step);

    // A middle drag pans: eye and target move together.
    const Pose beforePan(view->Record());
    input.MiddlePress(view->viewport, centre);
    input.MoveTo(view->viewport, {centre.x + 40, centre.y + 30});
    input.MiddleRelease(view->viewport, {centre.x + 40, centre.y + 30});
    RunFrames(100);
    const Vec3 moved = view->Record().eye - beforePan.eye;
    EXPECT_GT(Length(moved), 1.0f);
    EXPECT_NEAR(Length(view->Record().target - beforePan.target), Length(moved), 0.01f);

    // A drag whose capture another window takes (a message box, another program) is over by
    // the next frame.
    input.MiddlePress(view->viewport, centre);
    Tool* tool = ToolMgr::Current()->CurrentTool();
    ASSERT_TRUE(tool->capturing);
    Wnd::ReleaseCapture();
    RunFrames(100);
    EXPECT_FALSE(tool->capturing);
    EXPECT_EQ(tool->navMode, Tool::kNavNone);
    input.MiddleRelease(view->viewport, centre);

    // An orbit drawn frame after frame: the first frame of the move is whole, the frames that
    // follow it while the camera moves are drawn at half the size each way and stretched over the
    // whole view, and the first once the camera stands is whole again. Picking keeps the
    // window's size.
    RunFrames(300);
    auto turn = [&](int dx) {
        int start[2] = {centre.x, centre.y}, cursor[2] = {centre.x + dx, centre.y};
        const Vec3 eye = view->Record().eye;
        view->OrbitDrag(cursor, start, eye);
        view->RenderFrame();
    };
    RenderTarget* whole = view->viewport->renderTarget;
    turn(4);
    turn(60);
    RenderTarget* moving = view->viewport->movingTarget;
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->size[0], whole->size[0] / 2);
    EXPECT_EQ(moving->size[1], whole->size[1] / 2);
    EXPECT_EQ(moving->outputView, whole->outputView);
    const RenderContext& picking = *view->Record().renderContext;
    EXPECT_EQ(picking.target, whole);
    EXPECT_EQ(picking.size[0], whole->size[0]);
    EXPECT_EQ(picking.Viewport.width, float(whole->size[0]));
    const QImage movingPicture = GrabView(*view);
    view->RenderFrame();
    const QImage wholePicture = GrabView(*view);
    ASSERT_FALSE(wholePicture.isNull());
    ASSERT_EQ(movingPicture.size(), wholePicture.size());
    // Softer, but the same picture over the whole view: block by block nearly the same colours
    // (the finest grid lines fade sooner in the smaller frame; a picture on a quarter of the
    // view, or sky where ground should be, is off by a hundred and more).
    EXPECT_LT(BlockDifference(movingPicture, wholePicture), 25.0);
    // The frame once the camera stands is whole: sharper than the one stretched while it moved.
    EXPECT_GT(Sharpness(wholePicture), 1.3 * Sharpness(movingPicture));

    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
