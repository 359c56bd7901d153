// The program's main window on a real X server (xvfb-run), started as a user starts it: what the
// screen shows of the view. The picture is read back from the X server, so everything between the
// frame and the screen (the back buffer's encoding, the present blit, the window) is in it.
#include "app/App.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "document/Scene.h"
#include "platform/window/MessagePump.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include "app/tests-gui/GrabView.h"
#include "app/tests-gui/RunFrames.h"
#include "app/tests-gui/SkipGreetings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace {

// Where a ground point lies on the view's client area, in pixels from its top left corner.
QPointF ToPixel(const View& view, const Vec3& world)
{
    const Rect client = view.viewport->GetClientRect();
    Vec3 p{};
    Mat4TransformPointProjective(view.viewProjection, p, world);
    return {(p.x + 1) / 2 * client.Width(), (1 - p.y) / 2 * client.Height()};
}

struct Patch
{
    double mean[3] = {};
    double spread = 0; // largest standard deviation of the three channels
};

// The colour statistics of a square patch around a pixel, clipped to the picture.
Patch Around(const QImage& image, QPointF centre, int half)
{
    const int x0 = std::max(0, int(centre.x()) - half), x1 = std::min(image.width(), int(centre.x()) + half + 1);
    const int y0 = std::max(0, int(centre.y()) - half), y1 = std::min(image.height(), int(centre.y()) + half + 1);
    double sum[3] = {}, squares[3] = {};
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const QRgb c = image.pixel(x, y);
            const int v[3] = {qRed(c), qGreen(c), qBlue(c)};
            for (int i = 0; i < 3; ++i) {
                sum[i] += v[i];
                squares[i] += double(v[i]) * v[i];
            }
            ++count;
        }
    Patch patch;
    if (count == 0)
        return patch;
    for (int i = 0; i < 3; ++i) {
        patch.mean[i] = sum[i] / count;
        patch.spread = std::max(patch.spread, std::sqrt(std::max(0.0, squares[i] / count - patch.mean[i] * patch.mean[i])));
    }
    return patch;
}

double Difference(const Patch& a, const Patch& b)
{
    double d = 0;
    for (int i = 0; i < 3; ++i)
        d = std::max(d, std::fabs(a.mean[i] - b.mean[i]));
    return d;
}

Patch Whole(const QImage& image)
{
    return Around(image, {image.width() / 2.0, image.height() / 2.0}, std::max(image.width(), image.height()));
}

::testing::AssertionResult IsGrey(const Patch& patch, double grey, double tolerance)
{
    for (int i = 0; i < 3; ++i)
        if (std::fabs(patch.mean[i] - grey) > tolerance || patch.spread > tolerance)
            return ::testing::AssertionFailure()
                   << "mean (" << patch.mean[0] << ", " << patch.mean[1] << ", " << patch.mean[2] << "), spread "
                   << patch.spread << ", expected grey " << grey;
    return ::testing::AssertionSuccess();
}

// The checks of the running program; a failed assertion ends them, and the program still closes.
void CheckTheViewOnScreen()
{
    // Each frame is drawn in software here: give the first ones time.
    RunFrames(3000);
    View* view = View::Current();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->viewport, nullptr);
    ASSERT_TRUE(view->viewport->HasWindow());
    Scene* scene = App::GetScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetTerrain(), nullptr);
    const Vec3 lot = scene->GetTerrain()->GetExtent();
    ASSERT_GT(lot.x, 0);
    ASSERT_GT(lot.z, 0);
    const Vec3 middle{lot.x / 2, 0, lot.z / 2};

    // A new design opens in perspective, looking at the middle of its lot.
    EXPECT_EQ(view->currentView, 2);
    const Vec3 look = view->Record().target - view->Record().eye;
    EXPECT_LT(Length(view->Record().target - middle), 0.01f * lot.x);
    EXPECT_LT(look.y, 0.0f);

    {
        const QImage picture = GrabView(*view);
        ASSERT_FALSE(picture.isNull());
        ASSERT_GE(picture.width(), 200);
        ASSERT_GE(picture.height(), 200);
        // Not one flat colour: ground below, sky above it.
        EXPECT_GT(Whole(picture).spread, 8.0);
        const QPointF ground = ToPixel(*view, middle);
        ASSERT_LT(ground.x() + 10, picture.width());
        // The lot's ground is green; the sky at the top of the view is blue.
        const Patch lotPatch = Around(picture, ground, 10);
        const Patch skyPatch = Around(picture, {picture.width() / 2.0, 4}, 3);
        EXPECT_GT(Difference(lotPatch, skyPatch), 20.0)
            << "the ground under the target looks like the sky at the top of the view";
        EXPECT_GT(lotPatch.mean[1], lotPatch.mean[2] + 10) << "the lot's ground is not green";
        EXPECT_GT(skyPatch.mean[2], skyPatch.mean[0] + 20) << "the sky is not blue";
        // The lot's near edge lies below its middle, on the picture.
        EXPECT_GT(ToPixel(*view, {lot.x / 2, 0, 0}).y(), ground.y() + 20);
    }

    // The plan view: the white lot with its sheet shadow in the grey surround, the colours as
    // they are meant, not darkened on the way to the screen. The grid's lines would cross the
    // patches measured, so it is hidden here.
    Settings::Current()->ShowGrid = false;
    view->SetView(0, false);
    RunFrames(1500);
    ASSERT_EQ(view->currentView, 0);
    {
        const QImage picture = GrabView(*view);
        ASSERT_FALSE(picture.isNull());
        EXPECT_GT(Whole(picture).spread, 8.0);
        const QPointF low = ToPixel(*view, {0, 0, 0});
        const QPointF high = ToPixel(*view, {lot.x, 0, lot.z});
        const double left = std::min(low.x(), high.x()), right = std::max(low.x(), high.x());
        const double top = std::min(low.y(), high.y()), bottom = std::max(low.y(), high.y());
        // The whole lot lies in the view, most of it, with room around it.
        ASSERT_GT(left, 8);
        ASSERT_GT(top, 8);
        ASSERT_LT(right, picture.width() - 8);
        ASSERT_LT(bottom, picture.height() - 8);
        ASSERT_GT(right - left, picture.width() / 3.0);
        ASSERT_GT(bottom - top, picture.height() / 3.0);
        EXPECT_TRUE(IsGrey(Around(picture, ToPixel(*view, middle), 10), 255, 2)) << "the lot";
        // Beside the lot on the side without the sheet shadow, and beyond its far edge.
        const int margin = std::max(1, int(std::min(left, top) / 4));
        EXPECT_TRUE(IsGrey(Around(picture, {left / 2, (top + bottom) / 2}, margin), 160, 2)) << "the surround";
        EXPECT_TRUE(IsGrey(Around(picture, {(left + right) / 2, top / 2}, margin), 160, 2)) << "the surround";
        // The sheet shadow, 4 pixels wide, along the lot's right edge.
        EXPECT_TRUE(IsGrey(Around(picture, {right + 2, (top + bottom) / 2}, 0), 100, 2)) << "the sheet shadow";
    }
}

} // namespace

TEST(MainWindow, ShowsTheDefaultDesignWhereTheCameraLooks)
{
    SkipGreetingWindows();
    ASSERT_TRUE(App::InitInstance({}));
    CheckTheViewOnScreen();
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
