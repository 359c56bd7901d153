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

int ShowCursor(bool show)
{
    static int count = 0;
    const bool wasShown = count >= 0;
    count += show ? 1 : -1;
    const bool shown = count >= 0;
    // Only while a window system runs is there a cursor to hide.
    if (wasShown != shown && QGuiApplication::instance()) {
        if (shown)
            QGuiApplication::restoreOverrideCursor();
        else
            QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    }
    return count;
}
