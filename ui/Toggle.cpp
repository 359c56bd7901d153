#include "ui/Toggle.h"

#include "platform/window/DialogCodes.h"
#include "platform/window/WindowMessages.h"
#include "ui/Button.h"
#include "ui/ThemedDraw.h"
#include "ui/ToolTip.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

Toggle::Toggle(bool canUncheck, bool flatSelected) : canUncheck(canUncheck), flatSelected(flatSelected) {}

Toggle::~Toggle()
{
    tooltip.reset();
}

bool Toggle::Create(Wnd* parent, const Rect& rect, int id, const std::wstring& caption, unsigned style)
{
    return CreateUiChild(*this, parent, rect, id, caption, style);
}

void Toggle::SetCommand(int commandId)
{
    helpTopic = AttachCommandTip(tooltip, this, commandId);
}

void Toggle::SetChecked(bool on)
{
    if (checked != on) {
        checked = on;
        Invalidate();
    }
}

void Toggle::OnToggled()
{
    Invalidate();
    if (Wnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, MakeWParam(static_cast<unsigned>(GetDlgCtrlID()), 0), 0);
}

void Toggle::OnLButtonDown(unsigned flags, Point point)
{
    (void)flags, (void)point;
    SetFocus();
    if (checked && !canUncheck)
        return;
    checked = !checked;
    OnToggled();
}

void Toggle::OnMouseMove(unsigned flags, Point point)
{
    (void)flags;
    if (hover) {
        if (!GetClientRect().Contains(point)) {
            ReleaseCapture();
            hover = false;
            Invalidate();
        }
    } else {
        SetCapture();
        hover = true;
        Invalidate();
    }
}

void Toggle::OnCaptureChanged(Wnd* newCapture)
{
    if (newCapture && newCapture != this) {
        hover = false;
        Invalidate();
    }
}

bool Toggle::PreTranslateMessage(WndMessage& message)
{
    return tooltip && message.target == this && tooltip->RelayEvent(message);
}

void Toggle::DrawItem(DrawContext& dc)
{
    const bool enabled = IsWindowEnabled();
    const std::wstring caption =
        icon == -1 && !image ? FormatKeyHint(GetWindowText(), !enabled) : std::wstring();
    int row = 0;
    Point offset{0, 0};
    if (!enabled)
        row = 4;
    else if (checked && flatSelected)
        row = 3;
    else if (checked) {
        row = 1;
        offset = {1, 1};
    } else if (hover)
        row = 2;
    const Color color = enabled ? UiColors().DlgTextColor : UiColors().DlgDisabledTextColor;
    const Rect client = GetClientRect();
    DrawButtonFace(dc, client, caption.c_str(), row, color, offset, false, 9);
    const int shown = checked && checkedIcon != -1 ? checkedIcon : icon;
    if (caption.empty() && shown != -1)
        DrawUiIcon(dc, client, shown, !enabled);
    if (image)
        DrawBitmapCentred(dc, client, *image, imageMask.get());
}

unsigned Toggle::OnGetDlgCode() { return DLGC_BUTTON; }

intptr_t Toggle::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg != BM_CLICK)
        return Wnd::OnMessage(msg, wParam, lParam);
    // Space: the click.
    if (!(checked && !canUncheck)) {
        checked = !checked;
        OnToggled();
    }
    return 0;
}
