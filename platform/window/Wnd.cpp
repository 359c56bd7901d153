// Windows over QWidget: the widget forwards its events to the Wnd that owns it.
#include "platform/window/Wnd.h"

#include "platform/window/AltKeyCodes.h"

#include "platform/window/Cursor.h"
#include "platform/window/WindowClock.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WndWidget.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QIcon>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QKeySequence>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QWindow>

#include <algorithm>

WndState& State()
{
    static WndState state;
    return state;
}

namespace {

// The widget property of a window disabled by EnableWindow(false) or kWndDisabled, not by its
// owner.
constexpr const char* kDisabledItself = "wndDisabledItself";

// A top-level window of its own that an owner holds (a popup without a widget parent).
bool IsOwnedPopup(const Wnd& wnd)
{
    const QWidget* widget = wnd.Widget();
    return widget && wnd.GetParent() && widget->isWindow() && !widget->parentWidget();
}

// The owner's enabling reaches the popups it owns that were not disabled by name.
void EnableOwnedPopups(const Wnd& owner, bool enable)
{
    for (Wnd* owned : std::vector<Wnd*>(owner.Children())) {
        QWidget* widget = owned->Widget();
        if (!IsOwnedPopup(*owned) || widget->property(kDisabledItself).toBool())
            continue;
        if (widget->isEnabled() != enable) {
            widget->setEnabled(enable);
            widget->update();
        }
        EnableOwnedPopups(*owned, enable);
    }
}

} // namespace

namespace {

int VirtualKey(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return (event->modifiers() & Qt::KeypadModifier) ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return (event->modifiers() & Qt::KeypadModifier) ? VK_SUBTRACT : VK_OEM_MINUS;
    default: break;
    }
    const int key = event->key();
    if (key == Qt::Key_Alt)
        return VK_MENU;
    if (event->modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return VK_NUMPAD0 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_End: return VK_END;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_Clear: return VK_CLEAR;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_PageUp: return VK_PRIOR;
        default: break;
        }
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return VK_F1 + (key - Qt::Key_F1);
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key;
    return 0;
}

// The character a key types, as the platform's character message carries it; 0 for none.
wchar_t TypedChar(const QKeyEvent* event, int vk)
{
    switch (vk) {
    case VK_TAB: return L'\t';
    case VK_RETURN: return L'\r';
    case VK_ESCAPE: return 0x1B;
    case VK_BACK: return 0x08;
    default: break;
    }
    const QString text = event->text();
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || (event->modifiers() & Qt::ControlModifier))
        return 0;
    return static_cast<wchar_t>(text.at(0).unicode());
}

// The MK_ flags of a mouse or wheel event.
unsigned MouseFlags(const QSinglePointEvent* event)
{
    unsigned flags = 0;
    if (event->buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (event->buttons() & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (event->buttons() & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// The MK_ flags of the modifier keys held with a key.
unsigned KeyFlags(const QKeyEvent* event)
{
    unsigned flags = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

bool UsesRealGrab()
{
    return QGuiApplication::platformName() != QStringLiteral("offscreen");
}

void CaptionDragStep(Wnd* owner, Point screen);

// The drag of a window by its own caption (kWndOwnCaption); true when the event belongs to it.
bool CaptionDrag(QWidget* widget, Wnd* owner, QEvent* event)
{
    WndState& state = State();
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Screen points, not the window's: the window moves under the pointer while it is dragged.
    const QPoint global = mouse->globalPosition().toPoint();
    const Point screen{global.x(), global.y()};
    if (!state.dragging) {
        if (event->type() != QEvent::MouseButtonPress || mouse->button() != Qt::LeftButton || !widget->isWindow() ||
            !widget->property("wndOwnCaption").toBool())
            return false;
        const QPoint local = mouse->position().toPoint();
        if (!WndEvents::HitCaption(owner, {local.x(), local.y()}))
            return false;
        state.dragging = owner;
        state.dragPointer = screen;
        state.dragRect = owner->GetWindowRect();
        // The pointer may leave a window that stays at an edge: the drag keeps the mouse.
        owner->SetCapture();
        WndEvents::Message(owner, WM_ENTERSIZEMOVE, 0, 0);
        return true;
    }
    if (state.dragging != owner)
        return false;
    const bool released = event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton;
    // A release the window never heard (it went to another program) ends the drag at the next move.
    const bool lost = event->type() == QEvent::MouseMove && !(mouse->buttons() & Qt::LeftButton);
    if (released || lost) {
        // Moves that came in a burst may have been folded into the release: its point is the
        // drag's last step.
        if (released)
            CaptionDragStep(owner, screen);
        if (state.dragging == owner) {
            state.dragging = nullptr;
            if (Wnd::GetCapture() == owner)
                Wnd::ReleaseCapture();
            WndEvents::Message(owner, WM_EXITSIZEMOVE, 0, 0);
        }
        return true;
    }
    if (event->type() == QEvent::MouseMove)
        CaptionDragStep(owner, screen);
    return true;
}

// One step of a caption drag: the window's rectangle moved by the pointer's step, proposed to
// the window and taken as it answers.
void CaptionDragStep(Wnd* owner, Point screen)
{
    WndState& state = State();
    // From where the drag last put the window, not where the window system says it is now: its
    // answer to a move may come after the next step.
    const Rect now = state.dragRect;
    Rect proposed = now.Offset(screen.x - state.dragPointer.x, screen.y - state.dragPointer.y);
    state.dragPointer = screen;
    if (proposed == now)
        return;
    WndEvents::Message(owner, WM_MOVING, 0, reinterpret_cast<intptr_t>(&proposed));
    // The handler may have closed the window; then the drag is over already.
    if (state.dragging == owner && owner->HasWindow()) {
        state.dragRect = proposed;
        if (proposed != owner->GetWindowRect())
            owner->MoveWindow(proposed);
    }
}

} // namespace

// ---- event forwarding

namespace {

// Holds the modifier keys of the event being handled for the handlers that ask for them, and
// gives back those of the event it interrupted (a handler may pump messages).
class EventModifiersScope
{
public:
    explicit EventModifiersScope(unsigned flags) : m_before(State().eventModifiers)
    {
        State().eventModifiers = flags & (MK_SHIFT | MK_CONTROL);
    }
    ~EventModifiersScope() { State().eventModifiers = m_before; }
    EventModifiersScope(const EventModifiersScope&) = delete;
    EventModifiersScope& operator=(const EventModifiersScope&) = delete;

private:
    std::optional<unsigned> m_before;
};

int g_systemFocusChanges = 0;

} // namespace

bool InSystemFocusChange() { return g_systemFocusChanges > 0; }

namespace {

// The keyboard's focus mark: a dotted frame one pixel inside the control, each dot black or
// white against the pixel it covers, so that it shows on every colour scheme's ground.
void DrawFocusMark(QImage& image)
{
    const int w = image.width(), h = image.height();
    if (w < 6 || h < 6)
        return;
    auto dot = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        const int luminance = (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114) / 1000;
        image.setPixel(x, y, luminance > 110 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    };
    for (int x = 1; x < w - 1; x += 2) {
        dot(x, 1);
        dot(x, h - 2);
    }
    for (int y = 3; y < h - 2; y += 2) {
        dot(1, y);
        dot(w - 2, y);
    }
}

// The focus marks show while the keys lead, and go when the mouse takes over.
void ShowFocusCues(bool shown)
{
    WndState& state = State();
    if (state.focusCues == shown)
        return;
    state.focusCues = shown;
    if (state.focus && ShowsFocusMark(state.focus))
        state.focus->Invalidate();
}

} // namespace

bool HandleWndEvent(QWidget* widget, WndLink& link, QEvent* event)
{
    Wnd* owner = link.owner;
    if (!owner)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        if (CaptionDrag(widget, owner, event))
            return true;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress)
            ShowFocusCues(false);
        WndMessage::Kind kind = WndMessage::Kind::MouseMove;
        const bool left = mouse->button() == Qt::LeftButton;
        const bool right = mouse->button() == Qt::RightButton;
        const bool middle = mouse->button() == Qt::MiddleButton;
        // A double click of the right or middle button is a second press, as the platform
        // sends it to windows that do not ask for double clicks.
        const bool press = event->type() == QEvent::MouseButtonPress ||
                           (event->type() == QEvent::MouseButtonDblClick && !left);
        if (press && (left || right || middle))
            kind = left ? WndMessage::Kind::LButtonDown
                        : (right ? WndMessage::Kind::RButtonDown : WndMessage::Kind::MButtonDown);
        else if (event->type() == QEvent::MouseButtonRelease && (left || right || middle))
            kind = left ? WndMessage::Kind::LButtonUp
                        : (right ? WndMessage::Kind::RButtonUp : WndMessage::Kind::MButtonUp);
        else if (event->type() == QEvent::MouseButtonDblClick && left)
            kind = WndMessage::Kind::LButtonDblClk;
        else if (event->type() != QEvent::MouseMove)
            return true;
        const QPoint p = mouse->position().toPoint();
        const unsigned flags = MouseFlags(mouse);
        EventModifiersScope held(flags);
        WndEvents::Mouse(owner, kind, {p.x(), p.y()}, flags);
        // An edit places its caret and selects with the mouse itself, after the handler, unless
        // the mouse belongs to another window (the capture).
        return !(dynamic_cast<QLineEdit*>(widget) && (!State().capture || State().capture == owner));
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // A modal dialog runs: the windows behind it hear none of the keys.
        if (!TakesKeysNow(widget))
            return true;
        ShowFocusCues(true);
        EventModifiersScope held(KeyFlags(key));
        if (key->matches(QKeySequence::Paste) && WndEvents::Paste(owner))
            return true;
        const int vk = VirtualKey(key);
        auto* edit = dynamic_cast<WndLineEdit*>(widget);
        const bool alt = (key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier);
        if (vk && WndEvents::Key(owner, WndMessage::Kind::KeyDown, vk, KeyFlags(key),
                                 edit && edit->EditsWith(*key), alt))
            return true;
        const wchar_t ch = TypedChar(key, vk);
        if (ch && WndEvents::Key(owner, WndMessage::Kind::Char, ch))
            return true;
        return false;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Held keys repeat as key downs only, as on the platform.
        if (key->isAutoRepeat())
            return false;
        if (!TakesKeysNow(widget))
            return true;
        EventModifiersScope held(KeyFlags(key));
        const int vk = VirtualKey(key);
        return vk && WndEvents::Key(owner, WndMessage::Kind::KeyUp, vk);
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        if (delta == 0)
            return false;
        const QPoint p = wheel->position().toPoint();
        const unsigned flags = MouseFlags(wheel);
        EventModifiersScope held(flags);
        // The window and its parents were all offered the wheel: Qt must not pass it up again.
        WndEvents::Wheel(owner, {p.x(), p.y()}, flags, delta);
        return true;
    }
    case QEvent::Move:
        // Top-level windows hear their moves, the window manager's as well as the program's.
        // Qt also sends the place a window was given before it was shown: only a change counts.
        if (widget->isWindow()) {
            const QPoint at = widget->geometry().topLeft();
            if (widget->property("wndTopLeft").toPoint() != at) {
                widget->setProperty("wndTopLeft", at);
                WndEvents::Message(owner, WM_MOVE, 0, MakeLParam(at.x(), at.y()));
            }
        }
        return false;
    case QEvent::FocusIn: {
        // Tab and Backtab reasons come from the toolkit's own focus chain: in a dialog, whose
        // keys never reach that chain, they mean a focused control was hidden.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool before = State().toolkitFocusMove;
        State().toolkitFocusMove = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        ++g_systemFocusChanges;
        WndEvents::Focus(owner);
        --g_systemFocusChanges;
        State().toolkitFocusMove = before;
        return false;
    }
    case QEvent::EnabledChange:
        WndEvents::Enable(owner, widget->isEnabled());
        return false;
    case QEvent::ActivationChange: {
        // The program as a whole gains or loses the activation: another window of its own
        // taking over (a dialog) is no change. Heard by the frame that decides its own closing.
        constexpr unsigned kActivateApp = 0x001C;  // WM_ACTIVATEAPP
        static bool programActive = true;
        const bool active = QApplication::activeWindow() != nullptr;
        if (widget->isWindow() && widget->property("wndCloseMessage").toBool() && active != programActive) {
            programActive = active;
            WndEvents::Message(owner, kActivateApp, active ? 1 : 0, 0);
        }
        return false;
    }
    case QEvent::Close:
        // A frame that decides for itself when to close hears the request as a message and
        // stays open until it destroys itself.
        // A dialog hears it too: the title bar's X is its Cancel, which ends its modal loop (a
        // dialog merely hidden by the window system would leave the loop waiting).
        // So does a window moved out of its parent onto the screen (SetParent): it is part of the
        // program's window and must not vanish on its own.
        if (widget->property("wndCloseMessage").toBool() || widget->property("wndCloseCancels").toBool() ||
            widget->property("wndDetached").toBool()) {
            event->ignore();
            WndEvents::Message(owner, WM_CLOSE, 0, 0);
            return true;
        }
        return false;
    default: return false;
    }
}

void WndEvents::Mouse(Wnd* target, WndMessage::Kind kind, Point point, unsigned flags)
{
    WndState& state = State();
    if (state.capture && state.capture != target) {
        point = state.capture->ScreenToClient(target->ClientToScreen(point));
        target = state.capture;
    }
    WndMessage message{kind, target, point, flags, 0};
    for (Wnd* w = target; w; w = w->GetParent())
        if (w->PreTranslateMessage(message))
            return;
    switch (kind) {
    case WndMessage::Kind::MouseMove:
        if (!state.capture && !target->OnSetCursor())
            SetCursor(nullptr);
        target->OnMouseMove(flags, point);
        break;
    case WndMessage::Kind::LButtonDown: target->OnLButtonDown(flags, point); break;
    case WndMessage::Kind::LButtonUp: target->OnLButtonUp(flags, point); break;
    case WndMessage::Kind::LButtonDblClk: target->OnLButtonDblClk(flags, point); break;
    case WndMessage::Kind::RButtonDown: target->OnRButtonDown(flags, point); break;
    case WndMessage::Kind::RButtonUp: target->OnRButtonUp(flags, point); break;
    case WndMessage::Kind::MButtonDown: target->OnMButtonDown(flags, point); break;
    case WndMessage::Kind::MButtonUp: target->OnMButtonUp(flags, point); break;
    default: break;
    }
}

bool WndEvents::Wheel(Wnd* target, Point point, unsigned flags, int delta)
{
    WndState& state = State();
    if (state.capture && state.capture != target) {
        point = state.capture->ScreenToClient(target->ClientToScreen(point));
        target = state.capture;
    }
    WndMessage message{WndMessage::Kind::MouseWheel, target, point, flags, delta};
    for (Wnd* w = target; w; w = w->GetParent())
        if (w->PreTranslateMessage(message))
            return true;
    // Unhandled, the wheel goes on to the parents, as the platform passes it up.
    for (Wnd* w = target; w; w = w->GetParent()) {
        const Point local = w == target ? point : w->ScreenToClient(target->ClientToScreen(point));
        if (w->OnMouseWheel(flags, delta, local))
            return true;
    }
    return false;
}

bool WndEvents::Key(Wnd* target, WndMessage::Kind kind, int key, unsigned flags, bool fieldKey, bool alt)
{
    WndMessage message{kind, target, {}, flags, key, fieldKey};
    for (Wnd* w = target; w; w = w->GetParent())
        if (w->PreTranslateMessage(message))
            return true;
    // The dialog's keys before the control's own, as the platform's dialog manager asks first.
    if (kind == WndMessage::Kind::KeyDown && DialogKey(target, key, flags, alt))
        return true;
    if (kind == WndMessage::Kind::KeyDown)
        return target->OnKeyDown(key);
    if (kind == WndMessage::Kind::KeyUp)
        return target->OnKeyUp(key);
    return target->OnChar(static_cast<wchar_t>(key));
}

void WndEvents::Paint(Wnd* owner, QWidget* widget, const QRect& dirty)
{
    DrawBitmap picture(std::max(1, widget->width()), std::max(1, widget->height()));
    // Only the part to repaint is drawn and shown: the context is clipped to it, and an owner
    // that asks for the clip box can leave the rest alone.
    const QRect part = dirty.intersected(QRect(0, 0, picture.Width(), picture.Height()));
    const bool whole = part == QRect(0, 0, picture.Width(), picture.Height());
    const Color background = owner->BackgroundColor();
    if (background != Wnd::kNoBackground && whole)
        picture.Fill(background);
    {
        DrawContext dc(picture);
        if (!whole) {
            dc.SetClip(RectFromQRect(part));
            if (background != Wnd::kNoBackground)
                dc.FillRect(RectFromQRect(part), background);
        }
        dc.SetFont(owner->m_font);
        owner->OnPaint(dc);
    }
    if (State().focusCues && State().focus == owner && ShowsFocusMark(owner))
        DrawFocusMark(picture.Image());
    // Drawn over what Qt put there before: the parent's pixels, for a window without background.
    QPainter painter(widget);
    painter.drawImage(part.topLeft(), picture.Image(), part);
}

void WndEvents::Focus(Wnd* owner)
{
    WndState& state = State();
    if (state.focus == owner)
        return;
    Wnd* old = state.focus;
    state.focus = owner;
    NoteDialogFocus(owner);
    // The focus mark moves along.
    if (old && ShowsFocusMark(old))
        old->Invalidate();
    if (ShowsFocusMark(owner))
        owner->Invalidate();
    if (old)
        old->OnKillFocus(owner);
    // The old window's handler may have moved the focus on already.
    if (state.focus == owner)
        owner->OnSetFocus(old);
}

bool WndWidget::event(QEvent* event)
{
    if (HandleWndEvent(this, *this, event))
        return true;
    return QWidget::event(event);
}

void WndWidget::paintEvent(QPaintEvent* event)
{
    if (gpuSurface) {
        // The GPU owns the pixels: the owner renders, nothing is painted over it.
        if (owner) {
            DrawBitmap scratch(std::max(width(), 1), std::max(height(), 1));
            DrawContext dc(scratch);
            WndEvents::PaintInto(owner, dc);
        }
        return;
    }
    if (owner)
        WndEvents::Paint(owner, this, event->rect());
}

void WndWidget::resizeEvent(QResizeEvent*)
{
    if (gpuContainer)
        gpuContainer->setGeometry(0, 0, width(), height());
    if (owner)
        WndEvents::Size(owner, width(), height());
}

// ---- Wnd

Wnd::Wnd() = default;

Wnd::~Wnd()
{
    DestroyWindow();
    for (Wnd* child : m_children)
        child->m_parent = nullptr;
    ForgetWindow(this);
}

bool Wnd::CreateChild(Wnd* parent, const Rect& rect, int id, unsigned style)
{
    return CreateWidget(parent, rect, id, style, WidgetKind::Plain, false);
}

bool Wnd::CreatePopup(Wnd* owner, const Rect& rect, unsigned style)
{
    return CreateWidget(owner, rect, 0, style, WidgetKind::Plain, true);
}

bool Wnd::CreateWidget(Wnd* parent, const Rect& rect, int id, unsigned style, WidgetKind kind, bool popup)
{
    if (m_widget || !HaveWidgetApplication())
        return false;
    if (!popup && (!parent || !parent->m_widget))
        return false;
    QWidget* parentWidget = parent ? parent->m_widget : nullptr;
    if (kind == WidgetKind::LineEdit) {
        auto* edit = new WndLineEdit(popup ? nullptr : parentWidget);
        edit->owner = this;
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setFrame(false);
        m_widget = edit;
    } else if (kind == WidgetKind::RichEdit) {
        m_widget = MakeRichEditWidget(popup ? nullptr : parentWidget, this);
    } else {
        Qt::WindowFlags flags = Qt::Widget;
        if (popup)
            flags = (style & kWndToolTip)      ? (Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
                    : (style & kWndOwnCaption) ? (Qt::Tool | Qt::FramelessWindowHint)
                                               : Qt::Window;
        // A popup of a dialog's control (a dropped list) belongs to the dialog's window: while
        // the dialog runs modally the toolkit hands input only to the dialog and the windows
        // it owns, and an unowned popup over it would ignore the mouse.
        QWidget* popupOwner = nullptr;
        if (popup && parentWidget && parentWidget->window()->property("wndCloseCancels").toBool())
            popupOwner = parentWidget->window();
        auto* widget = new WndWidget(popup ? popupOwner : parentWidget, flags);
        widget->owner = this;
        widget->setMouseTracking(true);
        if (style & kWndToolTip)
            widget->setAttribute(Qt::WA_ShowWithoutActivating);
        if (popup && (style & kWndCloseMessage))
            widget->setProperty("wndCloseMessage", true);
        if (popup && (style & kWndOwnCaption))
            widget->setProperty("wndOwnCaption", true);
        m_widget = widget;
    }
    m_parent = parent;
    if (parent)
        parent->m_children.push_back(this);
    m_id = id;
    State().windows.push_back(this);
    m_widget->setFocusPolicy((style & kWndNoClickFocus) ? Qt::NoFocus
                             : kind == WidgetKind::Plain ? Qt::ClickFocus
                                                         : Qt::StrongFocus);
    m_widget->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    if (popup)
        m_widget->setProperty("wndTopLeft", QPoint(rect.left, rect.top));
    if (!m_text.empty())
        m_widget->setWindowTitle(ToQString(m_text));
    if (style & kWndDisabled) {
        m_widget->setProperty(kDisabledItself, true);
        m_widget->setEnabled(false);
    } else if (IsOwnedPopup(*this) && parent->m_widget && !parent->m_widget->isEnabled()) {
        // Disabled by its owner, not by name: it follows the owner (or a widget parent it is
        // given later) when that is enabled again.
        m_widget->setEnabled(false);
        m_widget->setAttribute(Qt::WA_ForceDisabled, false);
    }
    if (style & kWndMouseThrough)
        m_widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    PreSubclassWindow();
    OnCreate();
    // A child left without an explicit hide would show with its parent.
    m_widget->setVisible((style & kWndVisible) != 0);
    return true;
}

void Wnd::Detach()
{
    if (auto* link = dynamic_cast<WndLink*>(m_widget))
        link->owner = nullptr;
}

void Wnd::DestroyWindow()
{
    if (!m_widget)
        return;
    OnDestroy();
    // Children first, so that no Wnd keeps a widget that Qt deletes with its parent.
    const std::vector<Wnd*> children = m_children;
    for (Wnd* child : children)
        child->DestroyWindow();
    ForgetWindow(this);
    Detach();
    // A destroyed window is nobody's child any more (the object may be created again, under
    // another parent).
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_parent = nullptr;
    }
    QWidget* widget = m_widget;
    m_widget = nullptr;
    delete widget;
}

WindowHandle Wnd::Handle() const
{
    return ToHandle(m_widget);
}

bool Wnd::GpuSurfacesAvailable()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

namespace {

// Hands the input of a GPU window to the widget that hosts it, as if it had come there.
class GpuInputForward : public QObject
{
public:
    GpuInputForward(WndWidget* host, QObject* parent) : QObject(parent), m_host(host) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            return HandleWndEvent(m_host, *m_host, event);
        case QEvent::Expose:
            // Uncovered (a window over it closed or moved away): what the window system shows
            // there is whatever was on the screen before, until the owner draws again. The
            // program's frames stop while a modal dialog runs, so it draws now.
            m_host->update();
            return false;
        case QEvent::Resize:
            // The surface takes its container's size only once the container is shown, after
            // the host was laid out: the owner hears of the size again, so that what it draws
            // follows the surface it is shown on.
            if (m_host->owner)
                WndEvents::Size(m_host->owner, m_host->width(), m_host->height());
            return false;
        default:
            return false;
        }
    }

private:
    WndWidget* m_host;
};

} // namespace

void* Wnd::CreateGpuSurface()
{
    auto* widget = dynamic_cast<WndWidget*>(m_widget);
    if (!widget || !GpuSurfacesAvailable())
        return nullptr;
    if (widget->gpuWindow)
        return widget->gpuWindow;
    // A window of its own with an OpenGL surface, hosted over the whole widget.
    auto* window = new QWindow();
    window->setSurfaceType(QSurface::OpenGLSurface);
    window->installEventFilter(new GpuInputForward(widget, window));
    QWidget* container = QWidget::createWindowContainer(window, widget);
    container->setGeometry(0, 0, widget->width(), widget->height());
    container->show();
    window->create();
    widget->gpuContainer = container;
    widget->gpuWindow = window;
    widget->gpuSurface = true;
    return window;
}

QWidget* Wnd::Widget() const
{
    return m_widget;
}

Wnd* Wnd::GetDlgItem(int id) const
{
    for (Wnd* child : m_children)
        if (child->m_id == id && child->m_widget)
            return child;
    return nullptr;
}

Wnd* Wnd::GetTopLevelParent()
{
    for (Wnd* w = this; w && w->m_widget; w = w->m_parent)
        if (w->m_widget->isWindow())
            return w;
    return nullptr;
}

void Wnd::ShowWindow(bool show)
{
    if (!show && State().dragging == this) {
        // A window hidden while it is dragged (a panel closed by its key) ends the drag.
        State().dragging = nullptr;
        if (GetCapture() == this)
            ReleaseCapture();
    }
    if (m_widget)
        m_widget->setVisible(show);
}

void Wnd::ShowWindowState(int showCommand)
{
    if (!m_widget)
        return;
    switch (showCommand) {
    case SW_HIDE: m_widget->hide(); return;
    case SW_SHOWMINIMIZED: m_widget->showMinimized(); return;
    case SW_SHOWMAXIMIZED: m_widget->showMaximized(); break;
    default: m_widget->showNormal(); break;
    }
    m_widget->raise();
    m_widget->activateWindow();
}

bool Wnd::SetIconFromFile(const std::string& path)
{
    const QIcon icon(QString::fromStdString(path));
    if (!m_widget || icon.pixmap(32, 32).isNull())
        return false;
    m_widget->setWindowIcon(icon);
    return true;
}

bool Wnd::IsIconic() const
{
    return m_widget && m_widget->isMinimized();
}

bool Wnd::IsZoomed() const
{
    return m_widget && m_widget->isMaximized();
}

Rect Wnd::GetNormalRect() const
{
    if (!m_widget)
        return {};
    const QRect r = m_widget->isWindow() ? m_widget->normalGeometry() : m_widget->geometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

bool Wnd::IsWindowVisible() const
{
    return m_widget && m_widget->isVisible();
}

// A disabled window takes no input, and neither do the windows it owns: children and dialogs
// follow their widget parent, and the popups it owns (top-level windows without a widget parent,
// which the window system does not tie to it) follow here, made before or after, except those
// disabled by name. A window enabled by name while its owner is disabled takes input (a
// progress window over the window it disabled).
void Wnd::EnableWindow(bool enable)
{
    if (!m_widget)
        return;
    m_widget->setProperty(kDisabledItself, !enable);
    if (m_widget->isEnabled() != enable) {
        m_widget->setEnabled(enable);
        m_widget->update();
    }
    EnableOwnedPopups(*this, enable);
}

bool Wnd::IsWindowEnabled() const
{
    return m_widget && m_widget->isEnabled();
}

void Wnd::MoveWindow(const Rect& rect, bool repaint)
{
    if (!m_widget)
        return;
    m_widget->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    if (repaint)
        m_widget->update();
}

bool Wnd::SetParent(Wnd* parent, const Rect& rect)
{
    if (!m_widget || (parent && !parent->m_widget))
        return false;
    for (const Wnd* w = parent; w; w = w->m_parent)
        if (w == this)
            return false;
    WndState& state = State();
    if (state.dragging == this)
        state.dragging = nullptr;
    // The pointer grab belongs to the native window, which the move replaces: taken again after.
    const bool grabbed = state.capture == this && UsesRealGrab();
    if (grabbed)
        m_widget->releaseMouse();
    const bool focused = state.focus == this;
    // The window that had the input as a top-level window hands it to the one it goes into.
    const bool active = m_widget->isWindow() && m_widget->isActiveWindow();
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parent = parent;
    if (parent)
        parent->m_children.push_back(this);
    const QRect geometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    if (parent) {
        m_widget->setParent(parent->m_widget, Qt::Widget);
        m_widget->setProperty("wndDetached", false);
    } else {
        // Enabled as it was: a window leaving a disabled parent is not disabled by it any more.
        const bool enabled = !m_widget->testAttribute(Qt::WA_ForceDisabled);
        m_widget->setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
        m_widget->setEnabled(enabled);
        m_widget->setProperty("wndDetached", true);
        m_widget->setProperty("wndTopLeft", geometry.topLeft());
    }
    m_widget->setGeometry(geometry);
    if (auto* widget = dynamic_cast<WndWidget*>(m_widget); widget && widget->gpuContainer) {
        widget->gpuContainer->setGeometry(0, 0, widget->width(), widget->height());
        widget->gpuContainer->show();
    }
    m_widget->show();
    if (!parent) {
        m_widget->raise();
        m_widget->activateWindow();
    } else if (active) {
        m_widget->window()->activateWindow();
    }
    if (grabbed)
        m_widget->grabMouse();
    if (focused)
        m_widget->setFocus(Qt::OtherFocusReason);
    return true;
}

Rect Wnd::GetClientRect() const
{
    return m_widget ? Rect{0, 0, m_widget->width(), m_widget->height()} : Rect{};
}

Rect Wnd::GetWindowRect() const
{
    return m_widget ? RectFromQRect(m_widget->geometry()) : Rect{};
}

Point Wnd::ClientToScreen(Point p) const
{
    if (!m_widget)
        return p;
    const QPoint q = m_widget->mapToGlobal(QPoint(p.x, p.y));
    return {q.x(), q.y()};
}

Point Wnd::ScreenToClient(Point p) const
{
    if (!m_widget)
        return p;
    const QPoint q = m_widget->mapFromGlobal(QPoint(p.x, p.y));
    return {q.x(), q.y()};
}

void Wnd::SendToBack()
{
    if (m_widget)
        m_widget->lower();
}

void Wnd::SetWindowRegion(const std::vector<Rect>& rects)
{
    if (!m_widget)
        return;
    QRegion region;
    for (const Rect& r : rects)
        region += QRegion(ToQRect(r));
    if (rects.empty())
        m_widget->clearMask();
    else
        m_widget->setMask(region);
}

void Wnd::SetWindowText(std::wstring_view text)
{
    if (auto* edit = dynamic_cast<QLineEdit*>(m_widget)) {
        edit->setText(ToQString(text));
        edit->setCursorPosition(0);
        return;
    }
    // Kept as the widget's title too, so that the layer's handle operations (WindowOps.h) and
    // this class read the same text.
    m_text = std::wstring(text);
    if (m_widget) {
        m_widget->setWindowTitle(ToQString(text));
        m_widget->update();
    }
}

std::wstring Wnd::GetWindowText() const
{
    if (auto* edit = dynamic_cast<QLineEdit*>(m_widget))
        return edit->text().toStdWString();
    return m_widget ? m_widget->windowTitle().toStdWString() : m_text;
}

void Wnd::SetFont(const DrawFont& font)
{
    m_font = font;
    if (m_widget) {
        m_widget->setFont(ToQFont(font));
        m_widget->update();
    }
}

void Wnd::Invalidate()
{
    if (m_widget)
        m_widget->update();
}

void Wnd::Invalidate(const Rect& rect)
{
    if (m_widget && !rect.IsEmpty())
        m_widget->update(ToQRect(rect));
}

void Wnd::UpdateWindow()
{
    if (m_widget && m_widget->isVisible())
        m_widget->repaint();
}

DrawBitmap Wnd::Grab()
{
    DrawBitmap picture;
    if (!m_widget)
        return picture;
    m_widget->ensurePolished();
    const QImage image = m_widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    picture.Image() = image;
    return picture;
}

void Wnd::SetFocus()
{
    if (!m_widget)
        return;
    m_widget->setFocus(Qt::OtherFocusReason);
    WndEvents::Focus(this);
}

Wnd* Wnd::GetFocus()
{
    return State().focus;
}

void Wnd::SetCapture()
{
    WndState& state = State();
    if (state.capture == this || !m_widget)
        return;
    Wnd* old = state.capture;
    if (old && old->m_widget && UsesRealGrab())
        old->m_widget->releaseMouse();
    state.capture = this;
    if (UsesRealGrab() && m_widget->isVisible())
        m_widget->grabMouse();
    if (old)
        old->OnCaptureChanged(this);
}

void Wnd::ReleaseCapture()
{
    WndState& state = State();
    Wnd* old = state.capture;
    if (!old)
        return;
    state.capture = nullptr;
    if (old->m_widget && UsesRealGrab())
        old->m_widget->releaseMouse();
    old->OnCaptureChanged(nullptr);
}

Wnd* Wnd::GetCapture()
{
    return State().capture;
}

int Wnd::SetTimer(int id, int ms)
{
    WndState& state = State();
    const uint64_t due = ProgramClockMs() + static_cast<uint64_t>(std::max(1, ms));
    for (WndTimer& timer : state.timers)
        if (timer.wnd == this && timer.id == id) {
            timer.interval = std::max(1, ms);
            timer.due = due;
            ScheduleTimerTick();
            return id;
        }
    state.timers.push_back({this, id, std::max(1, ms), due});
    ScheduleTimerTick();
    return id;
}

void Wnd::KillTimer(int id)
{
    auto& timers = State().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const WndTimer& t) { return t.wnd == this && t.id == id; }),
                 timers.end());
}

void Wnd::PostMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    State().posted.push_back({this, msg, wParam, lParam});
    SchedulePump();
}

intptr_t Wnd::SendMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    return OnMessage(msg, wParam, lParam);
}

intptr_t Wnd::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    (void)lParam;
    if (msg == WM_COMMAND)
        OnCommand(static_cast<int>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF));
    return 0;
}

void Wnd::OnPaint(DrawContext& dc)
{
    DrawItem(dc);
}

Point Wnd::GetCursorPos()
{
    const WndState& state = State();
    if (state.scriptedCursor)
        return *state.scriptedCursor;
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void Wnd::SetCursorPos(Point screen)
{
    WndState& state = State();
    if (state.scriptedCursor) {
        state.scriptedCursor = screen;
        return;
    }
    SetCursorScreenPos(screen);
}

bool Wnd::IsAppActive()
{
    if (State().scriptedActive)
        return true;
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool Wnd::ModalDialogActive()
{
    return QApplication::activeModalWidget() != nullptr;
}

Wnd* Wnd::FromHandle(WindowHandle handle)
{
    auto* link = dynamic_cast<WndLink*>(ToWidget(handle));
    return link ? link->owner : nullptr;
}

void Wnd::ChangeColors(const ColorChange& change)
{
    // A handler may destroy windows (or make new ones): each window is asked only while it is
    // still in the list.
    const std::vector<Wnd*> windows = State().windows;
    for (Wnd* wnd : windows) {
        const auto& now = State().windows;
        if (std::find(now.begin(), now.end(), wnd) == now.end())
            continue;
        wnd->OnColorsChanged(change);
        wnd->Invalidate();
    }
}

void Wnd::OnColorsChanged(const ColorChange& change)
{
    if (m_background != kNoBackground)
        m_background = change.Ground(m_background);
}

Wnd* Wnd::FromScreenPoint(Point screen)
{
    // The last-created visible top-level window under the point, then the deepest child there
    // as Qt stacks them (lowered windows below, regions respected).
    const auto& windows = State().windows;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        Wnd* top = *it;
        if (!top->m_widget->isWindow() || !top->IsWindowVisible())
            continue;
        const Point local = top->ScreenToClient(screen);
        if (!top->GetClientRect().Contains(local))
            continue;
        for (QWidget* w = top->m_widget->childAt(local.x, local.y); w; w = w->parentWidget())
            if (auto* link = dynamic_cast<WndLink*>(w); link && link->owner)
                return link->owner;
        return top;
    }
    return nullptr;
}

void ForgetWindow(Wnd* wnd)
{
    WndState& state = State();
    if (state.capture == wnd)
        state.capture = nullptr;
    if (state.focus == wnd)
        state.focus = nullptr;
    if (state.dragging == wnd)
        state.dragging = nullptr;
    auto& timers = state.timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const WndTimer& t) { return t.wnd == wnd; }),
                 timers.end());
    for (WndPosted& posted : state.posted)
        if (posted.wnd == wnd)
            posted.wnd = nullptr;
    auto& windows = state.windows;
    windows.erase(std::remove(windows.begin(), windows.end(), wnd), windows.end());
}
