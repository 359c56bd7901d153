#pragma once

// The base class of the program's own windows. A Wnd is an object that may own a window of the
// window system (created by CreateChild or CreatePopup, gone with DestroyWindow or the
// destructor). The window system's events reach the object through the virtual handlers below,
// which keep the platform's names (OnPaint, OnLButtonDown, OnTimer, ...); a derived class
// overrides those it needs.
//
// Rules every window follows:
// - Painting is double-buffered: OnPaint draws into a picture of the client size, which is then
//   shown at once. Grab() paints a window with its children into a picture (tests, thumbnails).
// - Mouse capture, keyboard focus, timers and posted messages are the layer's own: SetCapture
//   sends every mouse event to the capturing window (in its client coordinates) until
//   ReleaseCapture or another SetCapture, and the window losing it gets OnCaptureChanged;
//   focus changes call OnKillFocus and OnSetFocus; timers run on the program clock
//   (WindowClock.h); PostMessage queues a message that OnMessage receives later.
// - Mouse and keyboard events pass PreTranslateMessage of the target window and then of each
//   parent up to the top before their handler runs; any that answers true consumes the event.
// - Sizes and positions are pixels; the layer does no DPI scaling of its own.
// - The destructor destroys the window with its children's windows; a derived class whose
//   OnDestroy must run calls DestroyWindow in its own destructor (the base destructor runs
//   after the derived part is gone). Timers, capture, focus and queued messages of a window go
//   with it in any case.
// - Member windows (child controls held as members) may be destroyed before or after their
//   parent: whichever goes first takes its window along and unlinks itself.
#include "platform/draw/DrawContext.h"
#include "platform/draw/DrawFont.h"
#include "platform/draw/DrawTypes.h"
#include "platform/window/ColorChange.h"
#include "platform/window/WindowHandle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;
class WndWidget;

// Window styles of CreateChild and CreatePopup.
constexpr unsigned kWndVisible = 0x1;
constexpr unsigned kWndDisabled = 0x2;
// Popups: a tool window on top of the others, without frame, that never takes the focus.
constexpr unsigned kWndToolTip = 0x10;
// Popups: closing the window (its close button, the window manager) only sends WM_CLOSE; the
// window stays until the program destroys it.
constexpr unsigned kWndCloseMessage = 0x20;
// Children: the mouse passes through the window to the one under it (an anchor that only gives a
// tooltip its place).
constexpr unsigned kWndMouseThrough = 0x40;
// Popups: a frameless tool window over its owner with a caption of its own drawing. A left press
// where OnHitCaption answers true drags the window by the program's own hand (the window
// manager moves only framed windows): WM_ENTERSIZEMOVE, then for every pointer move WM_MOVING
// with the proposed rectangle (the window's rectangle moved by the pointer's step, which the
// handler may change), and WM_EXITSIZEMOVE when the button goes up. A window destroyed or
// hidden during the drag ends it without further messages.
constexpr unsigned kWndOwnCaption = 0x80;
// Children: a click does not give this window the focus, as a tool bar's does not; it goes to the
// nearest parent that takes it (a frame, which passes it on to its view), and SetFocus still
// gives it. Keys the program reads from its view keep reaching it after a button is pressed.
constexpr unsigned kWndNoClickFocus = 0x100;

// Show commands of ShowWindowState, with the platform's values.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;

// An input event as PreTranslateMessage sees it.
struct WndMessage
{
    enum class Kind { MouseMove, LButtonDown, LButtonUp, LButtonDblClk, RButtonDown, RButtonUp, KeyDown, Char,
                      MButtonDown, MButtonUp, MouseWheel, KeyUp };
    Kind kind = Kind::MouseMove;
    class Wnd* target = nullptr;
    Point point;        // in the target's client coordinates (mouse events)
    unsigned flags = 0; // MK_ flags (mouse events; MK_SHIFT and MK_CONTROL with key downs too)
    int key = 0;        // virtual key code (KeyDown, KeyUp), character (Char) or wheel delta
    // KeyDown: the target is a text field that edits with the key (types it, moves its caret,
    // or takes it as its clipboard, select-all or undo key).
    bool fieldKey = false;
};

class Wnd
{
public:
    Wnd();
    virtual ~Wnd();
    Wnd(const Wnd&) = delete;
    Wnd& operator=(const Wnd&) = delete;

    // A child window of the parent at the rectangle (parent's client coordinates) with the
    // control id. False when the parent has no window.
    bool CreateChild(Wnd* parent, const Rect& rect, int id, unsigned style = kWndVisible);
    // A top-level window at the rectangle (screen coordinates); owner may be null.
    bool CreatePopup(Wnd* owner, const Rect& rect, unsigned style = 0);
    // Destroys the window (OnDestroy first) and those of its children; the object stays.
    void DestroyWindow();
    bool HasWindow() const { return m_widget != nullptr; }
    WindowHandle Handle() const;

    Wnd* GetParent() const { return m_parent; }
    // The top-level window the window stands in (itself when it is one): a frame, a dialog, a
    // popup; null without a window.
    Wnd* GetTopLevelParent();
    int GetDlgCtrlID() const { return m_id; }
    void SetDlgCtrlID(int id) { m_id = id; }
    // The first child window with the control id, or null.
    Wnd* GetDlgItem(int id) const;
    const std::vector<Wnd*>& Children() const { return m_children; }

    void ShowWindow(bool show);
    // Shows a top-level window normal, maximised or minimised (SW_ values) and activates it.
    void ShowWindowState(int showCommand);
    bool IsIconic() const;
    bool IsZoomed() const;
    // A top-level window's rectangle when neither maximised nor minimised (screen coordinates).
    Rect GetNormalRect() const;
    bool IsWindowVisible() const;
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    // Places the window (parent's client coordinates; screen for popups); OnSize follows when
    // the size changed.
    void MoveWindow(const Rect& rect, bool repaint = true);
    // Moves the window between a parent and the screen. With a parent it becomes that window's
    // child at the rectangle (the parent's client coordinates); without one a top-level window
    // without frame at the rectangle (screen coordinates), raised and made active, whose close
    // request (the window manager's) only sends WM_CLOSE. Shown in both cases; OnSize follows when
    // the size changed. The window keeps its children, its capture, the focus and its GPU surface:
    // the surface moves along, so what draws on it goes on drawing. A top-level window that had
    // the input and goes into a parent hands it to the parent's top-level window. Enabled or not as its new
    // parent is (a top-level window: as it was itself). False when the window or the parent has
    // no window of the window system, or the parent lies inside the window.
    bool SetParent(Wnd* parent, const Rect& rect);
    Rect GetClientRect() const;
    Rect GetWindowRect() const;
    Point ClientToScreen(Point p) const;
    Point ScreenToClient(Point p) const;
    // Moves the window below all its siblings.
    void SendToBack();
    // Limits the window (drawing and input) to the rectangles; an empty list lifts the limit.
    void SetWindowRegion(const std::vector<Rect>& rects);

    void SetWindowText(std::wstring_view text);
    // The icon a top-level window shows (title bar, task list), from a picture file (SVG, PNG);
    // false when the file is no picture.
    bool SetIconFromFile(const std::string& path);
    std::wstring GetWindowText() const;
    void SetFont(const DrawFont& font);
    const DrawFont& GetFont() const { return m_font; }

    // Schedules a repaint; UpdateWindow paints a scheduled one at once. With a rectangle (client
    // coordinates) only that part is repainted: OnPaint's context is clipped to what is to be
    // repainted (DrawContext::ClipBox), and the rest of the window stays as it is.
    void Invalidate();
    void Invalidate(const Rect& rect);
    void UpdateWindow();
    // The window and its visible children as they look now.
    DrawBitmap Grab();

    void SetFocus();
    bool HasFocus() const { return GetFocus() == this; }
    static Wnd* GetFocus();
    void SetCapture();
    static void ReleaseCapture();
    static Wnd* GetCapture();

    // Starts (or restarts) the timer with the id, every ms milliseconds; answers the id.
    int SetTimer(int id, int ms);
    void KillTimer(int id);

    // Queued for OnMessage; dropped when the window is destroyed first.
    void PostMessage(unsigned msg, uintptr_t wParam, intptr_t lParam);
    intptr_t SendMessage(unsigned msg, uintptr_t wParam, intptr_t lParam);

    // The cursor position on the screen.
    static Point GetCursorPos();
    // Moves the cursor to the screen point (the script's cursor while one runs).
    static void SetCursorPos(Point screen);
    // Whether the program is the active application (its windows have the input).
    static bool IsAppActive();
    // The window of this layer whose client area holds the screen point (deepest child).
    static Wnd* FromScreenPoint(Point screen);
    // Whether a modal dialog is open (the program's other windows take no input then).
    static bool ModalDialogActive();

    // Windows the GPU draws into: whether the platform has them (Qt's offscreen platform has no
    // OpenGL; ask before making one), and the window's native surface (a QWindow with an OpenGL
    // surface) or null. The layer stops painting such a window; OnPaint still runs, with a
    // context that is thrown away, so the owner can draw its frame then.
    static bool GpuSurfacesAvailable();
    void* CreateGpuSurface();
    static Wnd* FromHandle(WindowHandle handle);

    // The program's colours changed: every window with a widget hears OnColorsChanged, in
    // creation order, and is repainted. Windows made during the calls are not asked.
    static void ChangeColors(const ColorChange& change);

    // What the control is to the dialog it stands in and which keys it keeps from it (the
    // DLGC_ codes of DialogCodes.h); 0 for a window that takes no input there.
    unsigned GetDlgCode() { return OnGetDlgCode(); }

    // Inside the layer only.
    QWidget* Widget() const;

protected:
    // Handlers with the platform's names. The defaults do nothing unless stated.
    // The window exists (its widget, id and text are set) and no handler has run yet: where a
    // control adds its own styles and font.
    virtual void PreSubclassWindow() {}
    virtual void OnCreate() {}
    virtual void OnDestroy() {}
    // Draw the whole client area; the context is a picture of the client size, first filled
    // with the background colour (SetBackgroundColor).
    virtual void OnPaint(DrawContext& dc);
    // Owner-drawn controls draw here; the default OnPaint calls it with the whole client picture.
    virtual void DrawItem(DrawContext& dc) { (void)dc; }
    virtual void OnSize(int cx, int cy) { (void)cx, (void)cy; }
    virtual void OnLButtonDown(unsigned flags, Point point) { (void)flags, (void)point; }
    virtual void OnLButtonUp(unsigned flags, Point point) { (void)flags, (void)point; }
    // Without an override, a double click is a second OnLButtonDown.
    virtual void OnLButtonDblClk(unsigned flags, Point point) { OnLButtonDown(flags, point); }
    virtual void OnRButtonDown(unsigned flags, Point point) { (void)flags, (void)point; }
    virtual void OnRButtonUp(unsigned flags, Point point) { (void)flags, (void)point; }
    virtual void OnMButtonDown(unsigned flags, Point point) { (void)flags, (void)point; }
    virtual void OnMButtonUp(unsigned flags, Point point) { (void)flags, (void)point; }
    // delta: multiples of WHEEL_DELTA per notch, positive away from the user; the point is in
    // client coordinates. Answer true when handled.
    virtual bool OnMouseWheel(unsigned flags, int delta, Point point) { (void)flags, (void)delta, (void)point; return false; }
    virtual void OnMouseMove(unsigned flags, Point point) { (void)flags, (void)point; }
    virtual void OnCaptureChanged(Wnd* newCapture) { (void)newCapture; }
    virtual void OnTimer(int id) { (void)id; }
    // Asked when the mouse moves over the window while no window holds the capture; set the
    // cursor (SetCursor) and answer true, or false for the arrow.
    virtual bool OnSetCursor() { return false; }
    // Windows of kWndOwnCaption: whether the client point lies on the caption that drags it.
    virtual bool OnHitCaption(Point point) { (void)point; return false; }
    virtual void OnSetFocus(Wnd* oldFocus) { (void)oldFocus; }
    virtual void OnKillFocus(Wnd* newFocus) { (void)newFocus; }
    // Answer true when the key or character was handled (no default handling follows).
    virtual bool OnKeyDown(int key) { (void)key; return false; }
    // The key went up; auto-repeat sends further key downs only.
    virtual bool OnKeyUp(int key) { (void)key; return false; }
    virtual bool OnChar(wchar_t ch) { (void)ch; return false; }
    virtual void OnEnable(bool enabled) { (void)enabled; }
    // Ctrl+V (or Shift+Insert) in an edit: answer true when the paste was handled here.
    virtual bool OnPaste() { return false; }
    // Posted and sent messages. The default turns WM_COMMAND into OnCommand and answers 0.
    virtual intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam);
    // A command from a child control or menu: id and notification code.
    virtual bool OnCommand(int id, int code) { (void)id, (void)code; return false; }
    virtual bool PreTranslateMessage(WndMessage& message) { (void)message; return false; }
    // A plain window is no tab stop of a dialog; controls that take input answer their codes.
    virtual unsigned OnGetDlgCode() { return 0; }
    // The colours kept when the window was made move with the change (ChangeColors). The default
    // moves the background as a ground; an override that keeps colours of its own calls it too.
    virtual void OnColorsChanged(const ColorChange& change);

    void SetBackgroundColor(Color color) { m_background = color; }
    // The colour OnPaint's picture starts with; kNoBackground lets the parent show through
    // wherever OnPaint draws nothing.
    static constexpr Color kNoBackground = 0xFF000000;
    virtual Color BackgroundColor() const { return m_background; }

    // Subclasses of the layer that stand on a different widget (the edit) make it here.
    enum class WidgetKind { Plain, LineEdit, RichEdit };
    bool CreateWidget(Wnd* parent, const Rect& rect, int id, unsigned style, WidgetKind kind, bool popup);

private:
    friend class WndWidget;
    friend class WndEvents;
    void Detach();

    QWidget* m_widget = nullptr;
    Wnd* m_parent = nullptr;
    std::vector<Wnd*> m_children;
    int m_id = 0;
    DrawFont m_font;
    Color m_background = 0xFFFFFF;
    std::wstring m_text;
};
