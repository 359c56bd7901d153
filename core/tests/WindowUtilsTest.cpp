// Window text, placement, monitors and the "Move to Layer" menu, on real widgets of Qt's
// offscreen platform.
#include "core/WindowUtils.h"

#include "core/TextConv.h"
#include "core/WaitCursor.h"
#include "platform/window/Cursor.h"
#include "platform/window/QtWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class WindowUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(StartWindowSystem()); }
    void TearDown() override { StopWindowSystem(); }
};

TEST_F(WindowUtilsTest, TextChangesOnlyWhenItDiffersBeyondCase)
{
    QLineEdit field(QStringLiteral("12' 6\""));
    QWidget frame;
    frame.setWindowTitle(QStringLiteral("Garden"));
    struct Case
    {
        WindowHandle window;
        const wchar_t* text;
        const char* shown;
    };
    const Case cases[] = {
        {ToHandle(&field), L"12' 6\"", "12' 6\""},
        {ToHandle(&field), L"12.5 FT", "12.5 FT"},
        {ToHandle(&field), L"12.5 ft", "12.5 FT"}, // case alone: kept
        {ToHandle(&frame), L"GARDEN", "Garden"},
        {ToHandle(&frame), L"Yard", "Yard"},
        {nullptr, L"nothing", nullptr},
    };
    for (const Case& c : cases) {
        SetWindowTextIfChanged(c.window, c.text);
        if (c.shown) {
            EXPECT_EQ(WideToUtf8(GetWindowText(c.window)), c.shown);
        }
    }
    EXPECT_EQ(field.text().toStdString(), "12.5 FT");
}

TEST_F(WindowUtilsTest, FontHeightAndAverageLetterWidth)
{
    const FontDesc dialogFont; // 8-point dialog font
    int width = -1;
    const int height = GetFontMetrics(dialogFont, &width);
    EXPECT_EQ(GetFontMetrics(dialogFont), height); // without the width as well
    // 8 points at 96 pixels per inch: about 11 pixels of text height, letters about 5 wide.
    EXPECT_GE(height, 9);
    EXPECT_LE(height, 15);
    EXPECT_GE(width, 3);
    EXPECT_LE(width, 8);
    FontDesc large = dialogFont;
    large.pointSizeTenths = 240;
    int largeWidth = 0;
    EXPECT_GT(GetFontMetrics(large, &largeWidth), 2 * height);
    EXPECT_GT(largeWidth, 2 * width);
}

TEST_F(WindowUtilsTest, ChildMovesOnlyWhenOutOfPlace)
{
    QWidget parent;
    parent.resize(400, 300);
    QLabel child(&parent);
    child.setGeometry(10, 20, 100, 30);
    EXPECT_FALSE(MoveChildWindow(ToHandle(&child), {10, 20, 110, 50}));
    EXPECT_TRUE(MoveChildWindow(ToHandle(&child), {5, 6, 55, 26}));
    EXPECT_EQ(child.geometry(), QRect(5, 6, 50, 20));
    EXPECT_EQ(GetWindowRectInParent(ToHandle(&child)), (WindowRect{5, 6, 55, 26}));
    EXPECT_FALSE(MoveChildWindow(nullptr, {0, 0, 1, 1}));
}

TEST_F(WindowUtilsTest, MonitorOfAPoint)
{
    // The offscreen platform has one screen at the origin.
    const WindowRect inside = GetMonitorRect(10, 10);
    EXPECT_EQ(inside.left, 0);
    EXPECT_EQ(inside.top, 0);
    EXPECT_GT(inside.Width(), 0);
    EXPECT_GT(inside.Height(), 0);
    EXPECT_EQ(GetMonitorRect(-5000, 99999), inside); // far outside: the nearest
    // The walk's full-screen window covers the whole monitor, not a work area inside it.
    EXPECT_EQ(GetMonitorWorkArea(10, 10), inside);
    EXPECT_EQ(GetMonitorWorkArea(-5000, 99999), inside);
}

// The wait cursor is the system's wait shape over every window, shown from the first wait to
// the end of the last; a cursor hidden meanwhile stays hidden, and the wait shows again when it
// is shown before the wait ends.
TEST_F(WindowUtilsTest, AWaitShowsTheWaitCursorUntilTheLastWaitEnds)
{
    const auto shown = [] {
        const QCursor* over = QGuiApplication::overrideCursor();
        return over ? int(over->shape()) : -1;
    };
    ASSERT_EQ(shown(), -1);
    {
        WaitCursor outer;
        EXPECT_EQ(shown(), int(Qt::WaitCursor));
        {
            WaitCursor inner;
            EXPECT_EQ(WaitCursorCount, 2);
            EXPECT_EQ(shown(), int(Qt::WaitCursor));
        }
        EXPECT_EQ(shown(), int(Qt::WaitCursor)) << "the outer wait still runs";
        ShowCursor(false);
        EXPECT_EQ(shown(), int(Qt::BlankCursor));
        ShowCursor(true);
        EXPECT_EQ(shown(), int(Qt::WaitCursor));
    }
    EXPECT_EQ(WaitCursorCount, 0);
    EXPECT_EQ(shown(), -1) << "each window shows its own cursor again";
    // A hidden cursor alone, and an end without a begin, leave nothing behind.
    ShowCursor(false);
    EXPECT_EQ(shown(), int(Qt::BlankCursor));
    ShowCursor(true);
    EndWaitCursor();
    EXPECT_EQ(shown(), -1);
    WaitCursor after;
    EXPECT_EQ(shown(), int(Qt::WaitCursor)) << "the stray end did not eat a later wait";
}

TEST_F(WindowUtilsTest, MoveToLayerMenuIsFoundDepthFirst)
{
    MenuHandle context = CreatePopupMenu();
    ASSERT_NE(context, nullptr);
    AppendMenuItem(context, 57634, L"Copy");
    AppendMenuSeparator(context);
    MenuHandle arrange = CreatePopupMenu();
    AppendMenuItem(arrange, 1010, L"To Back");
    MenuHandle layers = CreatePopupMenu();
    AppendMenuItem(layers, 7001, L"Other");
    AppendMenuItem(layers, kMoveToLayerPlaceholder, L"Layer");
    AppendSubmenu(arrange, layers, L"Move to Layer");
    AppendSubmenu(context, arrange, L"Arrange");
    EXPECT_EQ(FindMoveToLayerMenu(context), layers);
    EXPECT_EQ(GetMenuItemId(context, 0), 57634u);
    EXPECT_EQ(GetMenuItemId(context, 1), 0u); // separator
    EXPECT_EQ(GetSubMenu(context, 2), arrange);

    MenuHandle plain = CreatePopupMenu();
    AppendMenuItem(plain, 1, L"One");
    EXPECT_EQ(FindMoveToLayerMenu(plain), nullptr);
    EXPECT_EQ(FindMoveToLayerMenu(nullptr), nullptr);
    DestroyMenu(plain);
    DestroyMenu(context);
}

} // namespace
