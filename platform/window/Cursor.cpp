// Cursors over QCursor. SetCursor shows the cursor on the window the mouse is over or that holds
// the capture, where Qt looks for it.
#include "platform/window/Cursor.h"

#include "platform/window/WndWidget.h"

#include "platform/window/QtWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QPixmap>

namespace {
const Cursor* g_current = nullptr;

Qt::CursorShape ToQtShape(Cursor::Shape shape)
{
    switch (shape) {
    case Cursor::Shape::Hand: return Qt::PointingHandCursor;
    case Cursor::Shape::Wait: return Qt::WaitCursor;
    case Cursor::Shape::Cross: return Qt::CrossCursor;
    case Cursor::Shape::SizeWE: return Qt::SizeHorCursor;
    case Cursor::Shape::SizeNS: return Qt::SizeVerCursor;
    case Cursor::Shape::SizeAll: return Qt::SizeAllCursor;
    case Cursor::Shape::IBeam: return Qt::IBeamCursor;
    default: return Qt::ArrowCursor;
    }
}
} // namespace

Cursor::Cursor() = default;
Cursor::~Cursor()
{
    if (g_current == this)
        g_current = nullptr;
}

std::unique_ptr<Cursor> Cursor::System(Shape shape)
{
    std::unique_ptr<Cursor> cursor(new Cursor);
    cursor->m_shape = shape;
    cursor->m_native = std::make_unique<QCursor>(ToQtShape(shape));
    return cursor;
}

std::unique_ptr<Cursor> Cursor::FromBitmap(const DrawBitmap& picture, Point hotSpot)
{
    if (picture.IsNull())
        return nullptr;
    std::unique_ptr<Cursor> cursor(new Cursor);
    cursor->m_system = false;
    cursor->m_picture = picture;
    cursor->m_hotSpot = hotSpot;
    if (HaveGuiApplication())
        cursor->m_native = std::make_unique<QCursor>(QPixmap::fromImage(picture.Image()), hotSpot.x, hotSpot.y);
    else
        cursor->m_native = std::make_unique<QCursor>();
    return cursor;
}

const QCursor& Cursor::Native() const
{
    return *m_native;
}

void SetCursor(const Cursor* cursor)
{
    g_current = cursor;
    Wnd* wnd = Wnd::GetCapture();
    if (!wnd)
        wnd = Wnd::FromScreenPoint(Wnd::GetCursorPos());
    if (!wnd || !wnd->Widget())
        return;
    if (cursor)
        wnd->Widget()->setCursor(cursor->Native());
    else
        wnd->Widget()->unsetCursor();
}

const Cursor* CurrentCursor()
{
    return g_current;
}

namespace {

// Platforms on which a program neither places the pointer nor reads the screen.
bool PointerIsTheUsers()
{
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("offscreen") || name == QLatin1String("minimal") || name.startsWith(QLatin1String("wayland"));
}

} // namespace

bool SetCursorScreenPos(Point screen)
{
    if (!GuiApplication() || PointerIsTheUsers())
        return false;
    QCursor::setPos(screen.x, screen.y);
    return true;
}

std::optional<uint32_t> ReadScreenPixel(Point screen)
{
    if (!GuiApplication() || PointerIsTheUsers())
        return std::nullopt;
    QScreen* display = QGuiApplication::screenAt(QPoint(screen.x, screen.y));
    if (!display)
        return std::nullopt;
    const QPoint origin = display->geometry().topLeft();
    const QImage pixel = display->grabWindow(0, screen.x - origin.x(), screen.y - origin.y(), 1, 1).toImage();
    if (pixel.isNull() || pixel.width() < 1 || pixel.height() < 1)
        return std::nullopt;
    return uint32_t(pixel.pixel(0, 0)) & 0xFFFFFFu;
}

namespace {
int g_shownCount = 0; // ShowCursor's counter: shown while 0 or more
int g_waits = 0;      // wait cursors begun and not yet ended

// The one cursor shown over every window of the program, whatever each window would show: none
// hidden, the wait cursor while a wait lasts, else each window's own. Only while a window system
// runs is there a cursor to change. Qt sends the change to the display at once, so it shows while
// the interface thread is busy, which is when a wait cursor matters.
void ApplyOverrideCursor()
{
    if (!QGuiApplication::instance())
        return;
    const bool hidden = g_shownCount < 0;
    if (!hidden && g_waits == 0) {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        return;
    }
    const QCursor wanted(hidden ? Qt::BlankCursor : Qt::WaitCursor);
    if (const QCursor* shown = QGuiApplication::overrideCursor()) {
        if (shown->shape() != wanted.shape())
            QGuiApplication::changeOverrideCursor(wanted);
    } else {
        QGuiApplication::setOverrideCursor(wanted);
    }
}
} // namespace

int ShowCursor(bool show)
{
    g_shownCount += show ? 1 : -1;
    ApplyOverrideCursor();
    return g_shownCount;
}

void BeginWaitCursor()
{
    ++g_waits;
    ApplyOverrideCursor();
}

void EndWaitCursor()
{
    if (g_waits > 0)
        --g_waits;
    ApplyOverrideCursor();
}
