/*
 * Checks how a viewport window turns window messages into calls on its render host, and how it
 * handles cursor warps, small sizes and close requests. The fixture installs a host that writes
 * each offered mouse, wheel or key event as text into a shared list. Tests either send scripted
 * input through the window or call the routing methods directly, then compare that list. The list
 * and its flags are globals, so they are reset before each test.
 */
#include "render/Viewport.h"

#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowClock.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "render/tests/FakeRenderHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Entries read message@x,y for the mouse, wheel and a direction for the wheel, and key, message,
// colon and key code for keys.
std::vector<std::string> g_events;
bool g_consume = true;
bool g_closing = false;

class ViewportTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWindowSystem()); }
    static void TearDownTestSuite() { StopWindowSystem(); }
    void SetUp() override
    {
        g_events.clear();
        g_consume = true;
        g_closing = false;
        ASSERT_TRUE(top.CreatePopup(nullptr, {40, 40, 360, 240}, kWndVisible));
        // The popup has to exist first, as it is the viewport's parent.
        ASSERT_TRUE(viewport.Create(&top, {0, 0, 320, 200}));
    }
    // The program's listeners: each event noted, the mouse's consumed while g_consume.
    struct Listeners : FakeRenderHost
    {
        bool OfferMouse(int message, int x, int y) override
        {
            g_events.push_back(std::to_string(message) + "@" + std::to_string(x) + "," + std::to_string(y));
            return g_consume;
        }
        bool OfferWheel(int direction) override
        {
            g_events.push_back("wheel" + std::to_string(direction));
            return true;
        }
        bool OfferKey(int message, int key) override
        {
            g_events.push_back("key" + std::to_string(message) + ":" + std::to_string(key));
            return true;
        }
        bool ShuttingDown() override { return g_closing; }
    } listeners;
    // Members are destroyed in reverse order: the viewport, its parent, this guard, then the
    // listeners it refers to. Moving the guard above the listeners would bind it to an object not
    // yet constructed.
    ScopedHost<RenderHost> listenersHost{listeners};
    Wnd top;
    Viewport viewport;
};

} // namespace

TEST_F(ViewportTest, MouseAndKeysReachTheListeners)
{
    ScriptedInput input;
    input.Press(&viewport, {10, 20});
    input.Release(&viewport, {10, 20});
    input.DoubleClick(&viewport, {30, 40}); // a second press, never a double-click event
    input.RightPress(&viewport, {5, 6});
    viewport.SetFocus();
    input.Key(VK_LEFT);
    // Stops the test before the fixed indices below could read past the end.
    ASSERT_GE(g_events.size(), 5u);
    EXPECT_EQ(g_events[0], std::to_string(Viewport::kLButtonDown) + "@10,20");
    EXPECT_EQ(g_events[1], std::to_string(Viewport::kLButtonUp) + "@10,20");
    int presses = 0;
    // rfind with position 0 matches at the start of the text or not at all, so this counts entries
    // beginning with that press.
    for (const std::string& e : g_events)
        presses += e.rfind(std::to_string(Viewport::kLButtonDown) + "@30,40", 0) == 0;
    EXPECT_GE(presses, 1);
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), std::to_string(Viewport::kRButtonDown) + "@5,6"),
              g_events.end());
    ASSERT_GE(g_events.size(), 2u);
    EXPECT_EQ(g_events[g_events.size() - 2], "key" + std::to_string(Viewport::kKeyDown) + ":" + std::to_string(VK_LEFT));
    EXPECT_EQ(g_events.back(), "key" + std::to_string(Viewport::kKeyUp) + ":" + std::to_string(VK_LEFT));
}

TEST_F(ViewportTest, MiddleButtonWheelAndKeyUpReachTheListeners)
{
    ScriptedInput input;
    input.MiddlePress(&viewport, {7, 8});
    input.MiddleRelease(&viewport, {9, 8});
    // Two notches down arrive as one entry, wheel-1: the listener gets the direction, not the
    // distance.
    input.Wheel(&viewport, {9, 8}, -2);
    viewport.SetFocus();
    input.KeyDown(VK_ADD);
    input.KeyUp(VK_OEM_MINUS);
    const std::vector<std::string> expected = {
        std::to_string(Viewport::kMButtonDown) + "@7,8", std::to_string(Viewport::kMButtonUp) + "@9,8", "wheel-1",
        "key" + std::to_string(Viewport::kKeyDown) + ":" + std::to_string(VK_ADD),
        "key" + std::to_string(Viewport::kKeyUp) + ":" + std::to_string(VK_OEM_MINUS)};
    // Mouse moves are left out, so the exact comparison doesn't depend on how many the scripted
    // input causes.
    std::vector<std::string> seen;
    for (const std::string& e : g_events)
        if (e.rfind(std::to_string(Viewport::kMouseMove) + "@", 0) != 0)
            seen.push_back(e);
    EXPECT_EQ(seen, expected);
}

TEST_F(ViewportTest, WheelAndClosing)
{
    EXPECT_TRUE(viewport.RouteWheel(0)); // handled, offered to nobody
    EXPECT_TRUE(g_events.empty());
    // -240 becomes -1 and 120 becomes 1; just the sign reaches the listener.
    EXPECT_TRUE(viewport.RouteWheel(-240));
    EXPECT_TRUE(viewport.RouteWheel(120));
    EXPECT_EQ(g_events, (std::vector<std::string>{"wheel-1", "wheel1"}));
    g_closing = true;
    // While the host reports shutdown the event is refused and not offered, so the list keeps its
    // two wheel entries.
    EXPECT_FALSE(viewport.RouteMouse(Viewport::kLButtonDown, 1, 1));
    EXPECT_EQ(g_events.size(), 2u);
}

TEST_F(ViewportTest, AWarpReplacesStalePositionsWithinItsFrame)
{
    int point[2] = {400, 50}; // dragged out through the right edge
    int jump[2] = {0, 0};
    // Both arrays are changed in place. The view is 320 wide, so x = 400 is 80 past the right
    // edge; the jump goes left and the point lands at or beyond the left edge, with y unchanged.
    viewport.WrapCursor(jump, point);
    EXPECT_LT(jump[0], 0);
    EXPECT_EQ(jump[1], 0);
    EXPECT_LE(point[0], 0);
    viewport.RouteMouse(Viewport::kMouseMove, 390, 50); // queued before the warp
    EXPECT_EQ(g_events.back(), std::to_string(Viewport::kMouseMove) + "@" + std::to_string(point[0]) + ",50");
    // A new frame ends the replacement, so x = 12 is reported as given.
    ++Viewport::frameNumber;
    viewport.RouteMouse(Viewport::kMouseMove, 12, 50);
    EXPECT_EQ(g_events.back(), std::to_string(Viewport::kMouseMove) + "@12,50");
}

TEST_F(ViewportTest, TheTargetIsNeverSmallerThanSixteen)
{
    // Width and height are raised separately: 5 and 3 both become 16.
    viewport.Resize(5, 3);
    EXPECT_EQ(viewport.clientRect[2], 16);
    EXPECT_EQ(viewport.clientRect[3], 16);
    EXPECT_EQ(viewport.d3dViewport[2], 16);
    EXPECT_EQ(viewport.d3dViewport[3], 16);
    EXPECT_EQ(viewport.d3dViewport[5], 1);
    // The minimum leaves larger sizes alone.
    viewport.Resize(300, 180);
    EXPECT_EQ(viewport.clientRect[2], 300);
}

namespace {
// A main window that notes the messages posted to it.
class FrameProbe : public Wnd
{
public:
    std::vector<unsigned> messages;

protected:
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        // Noted before the base class handles it, so the list keeps arrival order.
        messages.push_back(msg);
        return Wnd::OnMessage(msg, wParam, lParam);
    }
};
} // namespace

TEST_F(ViewportTest, ACloseRequestGoesToTheMainWindow)
{
    FrameProbe frame;
    ASSERT_TRUE(frame.CreatePopup(nullptr, {10, 10, 110, 110}));
    SetMainWindow(frame.Handle());
    viewport.SendMessage(WM_CLOSE, 0, 0);
    // The request is posted, so it reaches the main window when the queue is pumped.
    PumpPostedMessages();
    // Cleared before the local frame is destroyed, so later tests don't inherit its handle.
    SetMainWindow(nullptr);
    EXPECT_EQ(frame.messages, std::vector<unsigned>{WM_CLOSE});
    // The viewport passes the request on and keeps its own window, where default WM_CLOSE handling
    // would destroy it.
    EXPECT_TRUE(viewport.HasWindow());
}
