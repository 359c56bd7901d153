#include "ui/PushButtonBase.h"

#include "platform/window/DialogCodes.h"
#include "platform/window/WindowMessages.h"
#include "ui/ToolTip.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"

PushButtonBase::PushButtonBase() = default;
PushButtonBase::~PushButtonBase()
{
    // The tooltip is a window of its own that refers to this one.
    tooltip.reset();
}

void PushButtonBase::PreSubclassWindow()
{
    SetFont(UiFont());
}

bool PushButtonBase::Create(Wnd* parent, const Rect& rect, int id, const std::wstring& caption, unsigned style)
{
    return CreateUiChild(*this, parent, rect, id, caption, style);
}

void PushButtonBase::SetCommand(int commandId)
{
    helpTopic = AttachCommandTip(tooltip, this, commandId);
}

void PushButtonBase::OnLButtonDown(unsigned flags, Point point)
{
    (void)flags, (void)point;
    captured = pressed = hot = true;
    SetFocus();
    SetCapture();
    Invalidate();
}

void PushButtonBase::OnMouseMove(unsigned flags, Point point)
{
    (void)flags;
    if (!captured) {
        SetCapture();
        captured = hot = true;
        Invalidate();
        return;
    }
    const bool inside = GetClientRect().Contains(point);
    const bool wasHot = hot;
    hot = inside;
    if (!pressed && !inside) {
        captured = false;
        ReleaseCapture();
        Invalidate();
    } else if (hot != wasHot) {
        Invalidate();
    }
}

void PushButtonBase::OnLButtonUp(unsigned flags, Point point)
{
    (void)flags;
    if (!captured)
        return;
    if (pressed) {
        pressed = captured = false;
        ReleaseCapture();
        if (GetClientRect().Contains(point)) {
            PerformClick();
            if (Wnd* parent = GetParent())
                parent->PostMessage(WM_COMMAND, MakeWParam(static_cast<unsigned>(GetDlgCtrlID()), 0), 0);
        }
    } else {
        captured = false;
        ReleaseCapture();
    }
    Invalidate();
}

void PushButtonBase::OnCaptureChanged(Wnd* newCapture)
{
    // Taken by another window, or let go of by the layer while the button still counted on it
    // (a modal dialog opened over it): neither press nor hover lasts.
    if (newCapture != this && (captured || (newCapture && hot))) {
        pressed = hot = captured = false;
        Invalidate();
    }
}

bool PushButtonBase::PreTranslateMessage(WndMessage& message)
{
    return tooltip && message.target == this && tooltip->RelayEvent(message);
}

intptr_t PushButtonBase::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == BM_CLICK) {
        // Space or the mnemonic: the click, as a completed press of the mouse gives it.
        if (!IsWindowEnabled())
            return 0;
        PerformClick();
        Invalidate();
        if (Wnd* parent = GetParent())
            parent->PostMessage(WM_COMMAND, MakeWParam(static_cast<unsigned>(GetDlgCtrlID()), 0), 0);
        return 0;
    }
    if (msg == kHelpRequest) {
        if (helpTopic != 0 && TheUiHost().DesignOpen())
            TheUiHost().ShowHelpTopic(helpTopic);
        return 1;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}

unsigned PushButtonBase::OnGetDlgCode() { return DLGC_BUTTON; }
