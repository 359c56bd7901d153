// The view's window on screen (xvfb-run): in the plan, the rulers along the Viewport's top and
// left edges and the scroll bars beside it show next to the device's frames; in perspective the
// frame fills the whole window.
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/window/WindowHandle.h"
#include "render/Device.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "ui/ScrollBar.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <QWidget>

#include <memory>

namespace {

// Handles Qt events until at least ms milliseconds have passed. A plain sleep would leave the
// show, expose and resize events waiting in the queue.
void PumpEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QGuiApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Leaves five levels of rounding on each channel: (250, 5, 5) still counts as red, while white
// fails on green and blue.
bool IsRed(QRgb pixel) { return qRed(pixel) >= 250 && qGreen(pixel) <= 5 && qBlue(pixel) <= 5; }

class ViewWindowOnScreen : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWindowSystem()); }
    static void TearDownTestSuite() { StopWindowSystem(); }
    void SetUp() override
    {
        ASSERT_TRUE(Wnd::GpuSurfacesAvailable()) << "no GPU windows on this platform";
        m_settings = std::make_unique<Settings>();
        ASSERT_TRUE(m_top.CreatePopup(nullptr, {60, 60, 300, 240}, kWndVisible));
        m_view = std::make_unique<View>();
        // The view sits at the top window's origin, so a pixel of the grabbed top window has the
        // same coordinates in the view.
        ASSERT_TRUE(m_view->Create(&m_top, {0, 0, 240, 180}));
        PumpEvents(200);
        ASSERT_NE(g_Device, nullptr);
        ASSERT_NE(g_Device->window, nullptr) << "the device is not on the window";
    }
    void TearDown() override
    {
        // The view goes before the settings, the reverse of the order in which SetUp made them.
        m_view.reset();
        m_settings.reset();
    }
    // The frame presented red, then the window as the screen shows it.
    QImage ShowRedFrame()
    {
        PumpEvents(100);
        const float red[4] = {1, 0, 0, 1};
        // Clears the back buffer directly, without the view drawing a frame, so a pixel that is
        // not red in the plan was covered by something beside the device.
        g_D3DContext->ClearRenderTarget(g_Device->backBufferView, red);
        EXPECT_EQ(g_D3DDevice->Present(g_Device->backBuffer, false), gpu::kOk);
        PumpEvents(150);
        QWidget* top = m_top.Widget();
        // Grabs the top window and not the device's own, so that the rulers and scroll bars are in
        // the picture too.
        return top->screen()->grabWindow(top->winId()).toImage();
    }

    std::unique_ptr<Settings> m_settings;
    Wnd m_top;
    std::unique_ptr<View> m_view;
};

} // namespace

TEST_F(ViewWindowOnScreen, PlanRulersAndScrollBarsShowOverTheFrame)
{
    m_view->SetView(0, true);
    const int bar = ScrollBar::Thickness();
    const QImage plan = ShowRedFrame();
    EXPECT_TRUE(IsRed(plan.pixel(120, 90))) << "the frame";
    EXPECT_FALSE(IsRed(plan.pixel(120, 6))) << "the horizontal ruler";
    EXPECT_FALSE(IsRed(plan.pixel(6, 90))) << "the vertical ruler";
    EXPECT_FALSE(IsRed(plan.pixel(4, 4))) << "the origin box";
    // Half a thickness in from the edge hits the middle of the bar: a thickness of 16 would give y
    // 172.
    EXPECT_FALSE(IsRed(plan.pixel(120, 180 - bar / 2))) << "the horizontal scroll bar";
    EXPECT_FALSE(IsRed(plan.pixel(240 - bar / 2, 90))) << "the vertical scroll bar";

    m_view->SetView(2, false);
    const QImage persp = ShowRedFrame();
    // The same edges where the plan had its rulers and bars, now expected to be red.
    for (const QPoint p : {QPoint(120, 6), QPoint(6, 90), QPoint(120, 176), QPoint(236, 90)})
        EXPECT_TRUE(IsRed(persp.pixel(p))) << p.x() << "," << p.y();
}
