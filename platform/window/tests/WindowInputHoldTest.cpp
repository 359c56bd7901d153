// While the program waits for another one it started: its windows let go of the mouse, still
// paint, hear no input (neither during the wait nor after it), and their timers and posted
// messages wait for the end of the wait. Input comes through the toolkit's window-system path.
#include "platform/window/MessagePump.h"
#include "platform/window/QtWindow.h"
#include "platform/window/WindowClock.h"
#include "platform/window/WindowInputHold.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/Wnd.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class HoldTestApp
{
public:
    HoldTestApp() { EXPECT_TRUE(StartWindowSystem()); }
    ~HoldTestApp() { StopWindowSystem(); }
};

constexpr unsigned kProbeMessage = WM_USER + 77;

// A window that counts what reaches it.
class HeldProbe : public Wnd
{
public:
    int presses = 0, keys = 0, timers = 0, messages = 0, paints = 0, captureLost = 0;

protected:
    void OnLButtonDown(unsigned, Point) override { ++presses; }
    bool OnKeyDown(int) override
    {
        ++keys;
        return true;
    }
    void OnTimer(int) override { ++timers; }
    void OnPaint(DrawContext&) override { ++paints; }
    void OnCaptureChanged(Wnd*) override { ++captureLost; }
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        if (msg == kProbeMessage) {
            ++messages;
            return 0;
        }
        return Wnd::OnMessage(msg, wParam, lParam);
    }
};

QWindow* WindowOf(Wnd& wnd) { return wnd.Widget()->window()->windowHandle(); }

void PumpFor(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        PumpWindowMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void HeldPumpFor(WindowInputHold& hold, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        hold.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

TEST(WindowInputHold, TheWaitingWindowsPaintButHearNoInputTimersOrMessagesUntilItEnds)
{
    HoldTestApp app;
    HeldProbe probe;
    ASSERT_TRUE(probe.CreatePopup(nullptr, {0, 0, 200, 150}, kWndVisible));
    PumpFor(50);
    // A hovered button holds the mouse when the other program starts.
    probe.SetCapture();
    ASSERT_EQ(Wnd::GetCapture(), &probe);
    {
        WindowInputHold hold;
        EXPECT_EQ(Wnd::GetCapture(), nullptr) << "the other program gets the mouse";
        EXPECT_EQ(probe.captureLost, 1);
        probe.SetTimer(1, 5);
        probe.PostMessage(kProbeMessage, 0, 0);
        const int paintsBefore = probe.paints;
        probe.Invalidate();
        QTest::mouseClick(WindowOf(probe), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QTest::keyClick(WindowOf(probe), Qt::Key_A);
        HeldPumpFor(hold, 60);
        // What a frame loop would do meanwhile is held too.
        PumpPostedMessages();
        EXPECT_GT(probe.paints, paintsBefore) << "the window draws itself while waiting";
        EXPECT_EQ(probe.presses, 0);
        EXPECT_EQ(probe.keys, 0);
        EXPECT_EQ(probe.timers, 0);
        EXPECT_EQ(probe.messages, 0);
    }
    // After the wait: the timer and the posted message come; the input of the wait never does.
    PumpFor(60);
    EXPECT_EQ(probe.messages, 1);
    EXPECT_GE(probe.timers, 1);
    EXPECT_EQ(probe.presses, 0);
    EXPECT_EQ(probe.keys, 0);
    probe.KillTimer(1);
    // And input is heard again.
    QTest::mouseClick(WindowOf(probe), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    PumpFor(20);
    EXPECT_EQ(probe.presses, 1);
}
