// Window text, placement and monitors over QWidget and QScreen.
#include "platform/window/WindowOps.h"

#include "platform/window/QtWindow.h"

#include <algorithm>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace {

// Fields, labels and buttons show their "text" property; other windows their title.
bool HasTextProperty(const QWidget* widget)
{
    // Only properties declared by the widget's class count here; one added at run time with
    // setProperty is not in the meta-object.
    return widget->metaObject()->indexOfProperty("text") >= 0;
}

} // namespace

std::wstring GetWindowText(WindowHandle window)
{
    const QWidget* widget = ToWidget(window);
    if (!widget)
        return {};
    return FromQString(HasTextProperty(widget) ? widget->property("text").toString()
                                               : widget->windowTitle());
}

void SetWindowText(WindowHandle window, std::wstring_view text)
{
    QWidget* widget = ToWidget(window);
    if (!widget)
        return;
    if (HasTextProperty(widget))
        widget->setProperty("text", ToQString(text));
    else
        widget->setWindowTitle(ToQString(text));
}

WindowRect GetWindowRectInParent(WindowHandle window)
{
    const QWidget* widget = ToWidget(window);
    // geometry() leaves out a top-level window's frame, as does setGeometry() in MoveWindow, so
    // both speak of the same area.
    return widget ? RectFromQRect(widget->geometry()) : WindowRect{};
}

void MoveWindow(WindowHandle window, const WindowRect& rect)
{
    if (QWidget* widget = ToWidget(window))
        widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

void SetWindowSizeLimits(WindowHandle window, int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    QWidget* widget = ToWidget(window);
    if (!widget)
        return;
    widget->setMinimumSize(std::max(0, minWidth), std::max(0, minHeight));
    // QWIDGETSIZE_MAX is Qt's own "no limit", so passing 0 also lifts a maximum set earlier.
    widget->setMaximumSize(maxWidth > 0 ? maxWidth : QWIDGETSIZE_MAX, maxHeight > 0 ? maxHeight : QWIDGETSIZE_MAX);
}

WindowRect MonitorRectNearest(int x, int y)
{
    if (!GuiApplication())
        return {};
    const QPoint point(x, y);
    QScreen* nearest = nullptr;
    long long best = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->geometry();
        // right() is the last column inside, so a screen 1920 wide at 0 ends at 1919. For x = 2000
        // it gives dx = 81, while a second screen starting at 1920 gives 0 and wins.
        const long long dx = point.x() < r.left()    ? r.left() - point.x()
                             : point.x() > r.right() ? point.x() - r.right()
                                                     : 0;
        const long long dy = point.y() < r.top()      ? r.top() - point.y()
                             : point.y() > r.bottom() ? point.y() - r.bottom()
                                                      : 0;
        // The squared distance ranks screens like the true one, without a root; long long because
        // squares of gaps above 46340 overflow an int.
        const long long distance = dx * dx + dy * dy;
        // The strict comparison keeps the earlier screen on a tie; the null test lets the first
        // one in, as best means nothing until then.
        if (!nearest || distance < best) {
            nearest = screen;
            best = distance;
        }
    }
    // Reached only when the screen list is empty; the primary screen may be null too, which gives
    // the empty rectangle.
    if (!nearest)
        nearest = QGuiApplication::primaryScreen();
    return nearest ? RectFromQRect(nearest->geometry()) : WindowRect{};
}

WindowRect VirtualScreenRect()
{
    const QScreen* screen = GuiApplication() ? QGuiApplication::primaryScreen() : nullptr;
    // The left or top can be negative, when a monitor lies left of or above the primary one.
    return screen ? RectFromQRect(screen->virtualGeometry()) : WindowRect{};
}

int PrimaryScreenDpi()
{
    const QGuiApplication* app = GuiApplication();
    const QScreen* screen = app ? QGuiApplication::primaryScreen() : nullptr;
    // At least 1, so that a scale computed from it is never zero.
    return screen ? std::max(1, qRound(screen->logicalDotsPerInchX())) : 96;
}
