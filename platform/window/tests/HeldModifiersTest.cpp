// The modifier keys a handler asks for are those of the event it handles, not the keyboard's at
// the moment it asks: a click taken late (a busy frame) keeps its Ctrl or Shift, and a plain
// click after a Ctrl+click counts as plain.
#include "platform/window/HeldModifiers.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/Wnd.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Notes what HeldModifierFlags answers inside each handler.
class ModifierProbe : public Wnd
{
public:
    std::vector<unsigned> seen;

protected:
    void OnLButtonDown(unsigned, Point) override { seen.push_back(HeldModifierFlags()); }
    void OnMouseMove(unsigned, Point) override { seen.push_back(HeldModifierFlags()); }
    bool OnKeyDown(int) override
    {
        seen.push_back(HeldModifierFlags());
        return true;
    }
};

class HeldModifiersTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWindowSystem()); }
    static void TearDownTestSuite() { StopWindowSystem(); }
    void SetUp() override { ASSERT_TRUE(probe.CreatePopup(nullptr, {40, 40, 240, 190}, kWndVisible)); }

    // An event as the window system hands it over, with the keys held when it happened.
    void Send(QEvent& event) { QCoreApplication::sendEvent(probe.Widget(), &event); }

    ModifierProbe probe;
};

struct ModifierCase
{
    Qt::KeyboardModifiers keys;
    unsigned expected;
};

const ModifierCase kCases[] = {
    {Qt::NoModifier, 0},
    {Qt::ControlModifier, MK_CONTROL},
    {Qt::ShiftModifier, MK_SHIFT},
    {Qt::ControlModifier | Qt::ShiftModifier, MK_CONTROL | MK_SHIFT},
    {Qt::AltModifier, 0},
};

} // namespace

TEST_F(HeldModifiersTest, AClickCarriesTheKeysHeldWhenItHappened)
{
    // Ctrl+click, plain click, Ctrl+click, ...: each answered by its own event, in turn.
    for (const ModifierCase& c : kCases) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(60, 60), Qt::LeftButton,
                          Qt::LeftButton, c.keys);
        Send(press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 20), QPointF(60, 60), Qt::LeftButton,
                            Qt::NoButton, c.keys);
        Send(release);
    }
    ASSERT_EQ(probe.seen.size(), std::size(kCases));
    for (size_t i = 0; i < std::size(kCases); ++i)
        EXPECT_EQ(probe.seen[i], kCases[i].expected) << "case " << i;
}

TEST_F(HeldModifiersTest, MovesAndKeysCarryTheirOwnKeysToo)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), QPointF(70, 70), Qt::NoButton, Qt::NoButton,
                     Qt::ShiftModifier);
    Send(move);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    Send(key);
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    Send(plain);
    EXPECT_EQ(probe.seen, (std::vector<unsigned>{MK_SHIFT, MK_CONTROL, 0u}));
}
