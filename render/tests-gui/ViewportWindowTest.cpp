// The view's drawing window on screen (xvfb-run): the device on the viewport's own window,
// plan and perspective frames presented, input reaching the listeners and the target kept at
// the client size.
#include "app/App.h"
#include "app/tests/LogCapture.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowHandle.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/tests/FakeRenderHost.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The mouse messages offered to ViewportProgram, oldest first. It is global, so SetUp empties it
// before each case.
std::vector<std::string> g_seen;

void Pump(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QGuiApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The folder the shader sources are copied from. Without the environment variable, or with an
// empty one, the path is relative to the working directory, so SetUp has to call this before it
// moves into its temporary folder.
fs::path SourceShaders()
{
    if (const char* dir = std::getenv("SODWICK_SOURCE_DIR"); dir && *dir)
        return fs::path(dir) / "data/shader";
    return fs::path("../bin/data/shader");
}

// The mouse's events noted.
struct ViewportProgram : FakeRenderHost
{
    bool OfferMouse(int message, int x, int y) override
    {
        // Message 1 at x 20, y 30 is noted as "1@20,30", the form the input case compares with.
        g_seen.push_back(std::to_string(message) + "@" + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
};

// Each case runs in a temporary program folder with its own copy of the shaders, and with a popup
// holding a 160 by 120 viewport that the device draws on.
class ViewportWindow : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWindowSystem()); }
    static void TearDownTestSuite() { StopWindowSystem(); }
    void SetUp() override
    {
        ASSERT_TRUE(Wnd::GpuSurfacesAvailable()) << "no GPU windows on this platform";
        // The process id keeps test programs running at the same time out of each other's folders.
        m_home = fs::temp_directory_path() / ("sodwick-viewport-" + std::to_string(::getpid()));
        fs::create_directories(m_home / "data" / "shader");
        // The copies keep their sources' times: a copy newer than the programs compiled from it
        // before would have the device compile the whole table again, most of a case's time.
        for (const auto& entry : fs::directory_iterator(SourceShaders()))
            if (entry.is_regular_file()) {
                const fs::path copy = m_home / "data" / "shader" / entry.path().filename();
                fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
                fs::last_write_time(copy, fs::last_write_time(entry.path()));
            }
        // Kept for TearDown, which has to leave the temporary folder before deleting it.
        m_previous = fs::current_path();
        fs::current_path(m_home);
        App::SetDevelopment(true); // shaders compiled from the copied sources
        g_seen.clear();
        m_programHost = std::make_unique<ScopedHost<RenderHost>>(m_program);
        ASSERT_TRUE(m_top.CreatePopup(nullptr, {60, 60, 220, 180}, kWndVisible));
        ASSERT_TRUE(m_viewport.Create(&m_top, {0, 0, 160, 120}));
        Pump(200);
        ASSERT_NE(g_Device, nullptr);
        ASSERT_NE(g_Device->window, nullptr) << "the device is not on the window";
        // Comes after the check for a device and after the move into the folder of copied sources.
        CreateAllShaders();
        m_viewport.Resize(160, 120);
        m_view.SetViewport(&m_viewport);
        // Camera 0 looks straight down the y axis from 1000 to 0 for the plan; camera 2 looks
        // level along z at a height of 100.
        m_view.cameras[0].eye = {1500, 1000, 1500};
        m_view.cameras[0].target = {1500, 0, 1500};
        m_view.cameras[2].eye = {1500, 100, 0};
        m_view.cameras[2].target = {1500, 100, 1500};
    }
    void TearDown() override
    {
        // Leaves no context of the view's cameras active when the members are destroyed after
        // this.
        RenderContext::Activate(nullptr);
        App::SetDevelopment(false);
        m_programHost.reset();
        fs::current_path(m_previous);
        std::error_code ec;
        // With the error code, a folder that cannot be deleted is ignored and does not throw out
        // of TearDown.
        fs::remove_all(m_home, ec);
    }
    QImage Grab()
    {
        Pump(150);
        auto* window = static_cast<QWindow*>(g_Device->window);
        // Grabs the device's own window, so pixel (80, 60) is the middle of the 160 by 120
        // viewport.
        return window->screen()->grabWindow(window->winId()).toImage();
    }

    fs::path m_home, m_previous;
    ViewportProgram m_program;
    // Declared after m_program, so the scope ends before the host it refers to, even if TearDown
    // did not reset it.
    std::unique_ptr<ScopedHost<RenderHost>> m_programHost;
    // Members are destroyed in reverse order: the view first, then the viewport it points to, then
    // the window that is the viewport's parent.
    Wnd m_top;
    Viewport m_viewport;
    View m_view;
};

} // namespace

TEST_F(ViewportWindow, TheDeviceDrawsOnTheViewportsWindow)
{
    EXPECT_TRUE(static_cast<QWindow*>(g_Device->window)->isTopLevel() == false); // the child's own
    for (int view : {0, 2}) {
        m_view.SetView(view, true);
        m_view.RenderFrame();
        // Read after RenderFrame, since the checks concern the context that this camera's frame
        // used.
        const RenderContext& rc = *m_view.cameras[view].renderContext;
        EXPECT_EQ(rc.target, m_viewport.renderTarget) << view;
        EXPECT_EQ(m_viewport.renderTarget->outputView, g_Device->backBufferView) << view;
        EXPECT_EQ(m_viewport.renderTarget->size[0], 160) << view;
        EXPECT_EQ(m_viewport.renderTarget->size[1], 120) << view;
    }
    // Drawing a frame must not leave a camera's context current.
    EXPECT_EQ(RenderContext::Current(), g_Device->defaultContext);
}

TEST_F(ViewportWindow, ShowsPlanAndPerspectiveFrames)
{
    // A presented back buffer reaches the window.
    const float red[4] = {1, 0, 0, 1};
    // No view is involved yet, so a failure here lies in presenting and not in drawing the scene.
    g_D3DContext->ClearRenderTarget(g_Device->backBufferView, red);
    ASSERT_EQ(g_D3DDevice->Present(g_Device->backBuffer, false), gpu::kOk);
    EXPECT_EQ(qRed(Grab().pixel(80, 60)), 255);

    // The plan of the empty design is its white paper; the perspective view shows the ground and
    // the sky instead.
    m_view.SetView(0, true);
    m_view.RenderFrame();
    const QRgb plan = Grab().pixel(80, 60);
    EXPECT_GE(qRed(plan), 250);
    EXPECT_GE(qGreen(plan), 250);
    EXPECT_GE(qBlue(plan), 250);
    m_view.SetView(2, false);
    m_view.RenderFrame();
    const QRgb persp = Grab().pixel(80, 60);
    // One channel below 250 is enough to tell the picture from white paper.
    EXPECT_FALSE(qRed(persp) >= 250 && qGreen(persp) >= 250 && qBlue(persp) >= 250);
    // Also shows that the window took the second frame and does not still hold the plan.
    EXPECT_NE(persp, plan);
}

TEST_F(ViewportWindow, TheTargetFollowsTheClientSize)
{
    // Only the window is moved; the test does not call Resize itself, so the target has to follow
    // from the move.
    m_viewport.MoveWindow({0, 0, 120, 90});
    Pump(100);
    ASSERT_NE(m_viewport.renderTarget, nullptr);
    EXPECT_EQ(m_viewport.renderTarget->size[0], 120);
    EXPECT_EQ(m_viewport.renderTarget->size[1], 90);
    m_viewport.MoveWindow({0, 0, 8, 6});
    Pump(100);
    // Neither side goes below 16: a client of 8 by 6 still gets a target of 16 by 16.
    EXPECT_EQ(m_viewport.renderTarget->size[0], 16);
    EXPECT_EQ(m_viewport.renderTarget->size[1], 16);
}

TEST_F(ViewportWindow, RoutesInputToTheListeners)
{
    ScriptedInput input;
    input.Press(&m_viewport, {20, 30});
    input.Release(&m_viewport, {20, 30});
    // Further messages may follow, but the first two must be the press and then the release, at
    // the viewport's own coordinates.
    ASSERT_GE(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0], std::to_string(Viewport::kLButtonDown) + "@20,30");
    EXPECT_EQ(g_seen[1], std::to_string(Viewport::kLButtonUp) + "@20,30");
}
