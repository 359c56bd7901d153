#include "ui/ColorWindow.h"

#include "platform/window/ColorDialog.h"
#include "platform/window/DialogCodes.h"
#include "platform/window/WindowMessages.h"
#include "settings/Settings.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

namespace {
constexpr int kHoverTimer = 1;
constexpr int kHoverMs = 100;
}

ColorWindow::~ColorWindow()
{
    // OnDestroy must run while this is still a ColorWindow.
    DestroyWindow();
}

bool ColorWindow::Create(Wnd* parent, const Rect& rect, int id, uint32_t value)
{
    color = value;
    if (!CreateChild(parent, rect, id))
        return false;
    Invalidate();
    timerId = SetTimer(kHoverTimer, kHoverMs);
    return true;
}

bool ColorWindow::CreateFromPlaceholder(Wnd* dialog, int placeholderId, uint32_t value)
{
    if (!dialog)
        return false;
    Wnd* placeholder = dialog->GetDlgItem(placeholderId);
    if (!placeholder)
        return false;
    placeholder->SetDlgCtrlID(0);
    const Rect client = placeholder->GetClientRect();
    const Point topLeft = dialog->ScreenToClient(placeholder->ClientToScreen({client.left, client.top}));
    const Rect rect{topLeft.x, topLeft.y, topLeft.x + client.Width(), topLeft.y + client.Height()};
    const bool created = Create(dialog, rect, placeholderId, value);
    placeholder->ShowWindow(false);
    return created;
}

void ColorWindow::PreSubclassWindow()
{
    SetFont(UiFont());
}

void ColorWindow::SetColor(uint32_t value)
{
    color = value;
    Invalidate();
}

void ColorWindow::DrawItem(DrawContext& dc)
{
    const UiThemeColors& theme = UiColors();
    const Rect client = GetClientRect();
    dc.FillRect(client, color != 0 && IsWindowEnabled() ? (color & 0x00FFFFFFu) : theme.BackColor);
    dc.FrameRect(client, theme.DivLineColor);
    if (hot)
        dc.FrameRect(client.Deflated(1, 1), kHotColor, 2);
}

void ColorWindow::OnLButtonDown(unsigned flags, Point point)
{
    (void)flags, (void)point;
    if (Wnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MakeWParam(static_cast<unsigned>(GetDlgCtrlID()), 0), 0);
}

void ColorWindow::OnTimer(int id)
{
    if (id != kHoverTimer || TheUiHost().ShuttingDown())
        return;
    // No capture of our own: a slider dragged elsewhere holds it, and then nothing lights up.
    const bool over = !Wnd::GetCapture() && Wnd::IsAppActive() &&
                      GetClientRect().Contains(ScreenToClient(Wnd::GetCursorPos()));
    if (over == hot || (over && !IsWindowEnabled()))
        return;
    hot = over;
    Invalidate();
}

void ColorWindow::OnDestroy()
{
    if (timerId)
        KillTimer(timerId);
    timerId = 0;
}

bool ChooseCustomColor(Wnd* owner, uint32_t& color)
{
    Settings* settings = Settings::Current();
    uint32_t scratch[16] = {};
    uint32_t* custom = settings ? settings->CustomColors : scratch;
    uint32_t chosen = color & 0x00FFFFFFu;
    if (!ChooseColorDialog(owner, chosen, custom))
        return false;
    if (settings)
        settings->SaveCustomColors(custom);
    color = chosen & 0x00FFFFFFu;
    return true;
}

unsigned ColorWindow::OnGetDlgCode() { return DLGC_BUTTON; }

intptr_t ColorWindow::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg != BM_CLICK)
        return Wnd::OnMessage(msg, wParam, lParam);
    // Space: the click that opens the colour chooser.
    if (Wnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, MakeWParam(static_cast<unsigned>(GetDlgCtrlID()), 0), 0);
    return 0;
}
