/*
 * Turns mouse, keyboard and spin-button input into a float value and reports changes through the
 * virtual OnValueChanged. ValueAt maps a client x to a value and ThumbPosition maps the value back
 * to pixels; both use the same track length and m_inset, so they must change together. SetValue
 * stores and repaints but reports nothing, so each input path calls OnValueChanged after it. The
 * dragging flag and the mouse capture span a drag from OnLButtonDown to EndDrag, while the hover
 * timer started in Create shows and hides the spin buttons until OnDestroy stops it.
 */
#include "ui/Slider.h"

#include "platform/window/Dialog.h"
#include "platform/window/DialogCodes.h"
#include "platform/window/WindowClock.h"
#include "platform/window/WindowMessages.h"
#include "ui/CursorTable.h"
#include "ui/ThemedDraw.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kSliderHoverTimer = 1;
constexpr int kArrowCursor = 0;
constexpr int kDragCursor = 5;
} // namespace

int Slider::ThumbWidth() { return ScalePx(12); }
int Slider::ThumbHeight() { return ScalePx(20); }
int Slider::SpinWidth() { return ScalePx(13); }
int Slider::MinHeight() { return ScalePx(20); }

// With unscaled sizes this is 12 / 2 + 13 + 1 = 20, so the thumb stays clear of the spin buttons
// at both ends of the track.
Slider::Slider() : m_inset(ThumbWidth() / 2 + SpinWidth() + ScalePx(1)) {}

bool Slider::Create(Wnd* parent, const Rect& rect, int id, bool clampingOn)
{
    clamping = clampingOn;
    if (!CreateChild(parent, rect, id, kWndVisible))
        return false;
    SetBackgroundColor(UiColors().BackColor);
    const Rect client = GetClientRect();
    const int w = SpinWidth();
    // Both buttons are created without the visible flag; OnTimer shows them once the mouse is over
    // the slider.
    minusButton.Create(this, {0, 0, w, client.bottom}, 1);
    plusButton.Create(this, {client.right - w, 0, client.right, client.bottom}, 2);
    hoverTimer = SetTimer(kSliderHoverTimer, 100);
    return true;
}

bool Slider::CreateFromPlaceholder(Wnd* dialog, int placeholderId, float minValue, float maxValue)
{
    Wnd* placeholder = dialog ? dialog->GetDlgItem(placeholderId) : nullptr;
    if (!placeholder)
        return false;
    Rect rect = placeholder->GetWindowRect();
    if (rect.Height() < MinHeight())
        rect.bottom = rect.top + MinHeight();
    const bool created = Create(dialog, rect, placeholderId, true);
    max = maxValue;
    min = minValue;
    placeholder->ShowWindow(false);
    placeholder->EnableWindow(false);
    // The dialog finds the slider by the id from now on.
    placeholder->SetDlgCtrlID(0);
    return created;
}

void Slider::SetValue(float x)
{
    if (clamping) {
        // The upper limit is tested first, so x becomes max even when min lies above max.
        if (max <= std::max(x, min))
            x = max;
        else if (x <= min)
            x = min;
    }
    if (std::fabs(x - value) < 1e-5f)
        return;
    value = x;
    if (max < 10) {
        const float n = std::round(x); // half away from zero
        // With max 5, 2.4 becomes 2 and 2.6 becomes 3, while 2.5 lies exactly 0.5 from 3 and is
        // kept.
        if (std::fabs(x - n) < 0.5f)
            value = n;
    }
    Invalidate();
    UpdateWindow();
}

// Loading goes through SetValue, so the number is clamped when clamping is on and the parent gets
// no change message.
void Slider::Exchange(DataExchange& dx, int id, int& number)
{
    dx.PrepareCtrl(id);
    if (dx.saveAndValidate)
        number = static_cast<int>(std::lround(value));
    else
        SetValue(static_cast<float>(number));
}

void Slider::OnValueChanged(float position, bool tracking)
{
    (void)position, (void)tracking;
    // The message is posted and carries the id but no value, so a handler has to read the slider
    // and sees the value current by then. Id 3 gives 0x30005.
    if (Wnd* parent = GetParent())
        parent->PostMessage(WM_HSCROLL, (static_cast<uintptr_t>(GetDlgCtrlID()) << 16) + SB_THUMBTRACK, 0);
}

void Slider::Step(bool plus)
{
    SetValue(plus ? value + step : value - step);
}

// An empty range puts the thumb at the left end instead of dividing by zero. In a client 241 px
// wide with inset 20, value 50 of 0 to 100 gives length 200 and position 20 + 100 - 6 = 114.
int Slider::ThumbPosition() const
{
    const Rect client = GetClientRect();
    const float range = max - min;
    const float t = range != 0 ? (std::min(max, std::max(value, min)) - min) / range : 0.0f;
    const int length = client.right - client.left - 2 * m_inset - 1;
    return client.left + m_inset + static_cast<int>(length * t) - ThumbWidth() / 2;
}

// The inverse of ThumbPosition for the thumb's centre: in the same 241 px client, x = 120 gives
// 100 * 100 / 200 = 50.
float Slider::ValueAt(int x) const
{
    const Rect client = GetClientRect();
    const int length = client.right - client.left - 2 * m_inset - 1;
    if (length <= 0)
        return min;
    const float v = static_cast<float>(x - (client.left + m_inset)) * (max - min) / length + min;
    // std::clamp needs ordered bounds, which min and max need not be.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

void Slider::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    const UiThemeColors& colors = UiColors();
    dc.FillRect(client, colors.BackColor);
    const int mid = (client.top + client.bottom) / 2;
    dc.FillRect({client.left, mid - 1, client.right, mid + 1}, colors.DivLineColor);
    const int p = ThumbPosition();
    const int top = mid - ThumbHeight() / 2;
    const bool enabled = IsWindowEnabled();
    DrawButtonFace(dc, {p + 1, top, p + ThumbWidth() - 1, top + ThumbHeight()}, nullptr, enabled ? 0 : 4,
                   enabled ? colors.DlgTextColor : colors.DlgDisabledTextColor, {0, 0}, false, 9);
}

void Slider::DragTo(Point point)
{
    const float v = ValueAt(point.x);
    if (v == value)
        return;
    SetValue(v);
    OnValueChanged(value, dragging);
}

void Slider::OnLButtonDown(unsigned flags, Point point)
{
    (void)flags;
    SetFocus();
    SetCapture();
    // Set before DragTo, so the jump to the pressed position is reported as tracking.
    dragging = true;
    SetProgramCursor(kArrowCursor);
    DragTo(point);
}

void Slider::OnMouseMove(unsigned flags, Point point)
{
    (void)flags;
    if (dragging)
        DragTo(point);
}

void Slider::EndDrag()
{
    // Cleared before the capture is released, so a capture change caused by the release finds no
    // drag to end a second time.
    dragging = false;
    ReleaseCapture();
    SetProgramCursor(kArrowCursor);
    OnValueChanged(value, false);
}

void Slider::OnLButtonUp(unsigned flags, Point point)
{
    (void)flags, (void)point;
    if (dragging)
        EndDrag();
}

void Slider::OnCaptureChanged(Wnd* newCapture)
{
    // Another window taking the capture ends the drag with its final report; a null newCapture
    // does not.
    if (dragging && newCapture && newCapture != this)
        EndDrag();
}

bool Slider::OnSetCursor()
{
    if (!GetCapture() && !dragging) {
        const Point point = ScreenToClient(GetCursorPos());
        const int p = ThumbPosition();
        const int top = (GetClientRect().top + GetClientRect().bottom) / 2 - ThumbHeight() / 2 + 1;
        const Rect hit{p + 1, top, p + ThumbWidth() + 1, top + ThumbHeight()};
        SetProgramCursor(hit.Contains(point) ? kDragCursor : kArrowCursor);
    }
    return true;
}

void Slider::OnTimer(int id)
{
    if (id != kSliderHoverTimer)
        return;
    // While the capture is held, for example by a pressed spin button, visibility is left alone,
    // so the button does not vanish during the press.
    if (TheUiHost().ShuttingDown() || TheUiHost().WalkthroughRunning() || GetCapture() || dragging || !IsAppActive())
        return;
    // The test covers the whole client rectangle, so the mouse over a spin button still counts as
    // over the slider.
    const bool over = GetClientRect().Contains(ScreenToClient(GetCursorPos())) && IsWindowEnabled() &&
                      IsWindowVisible();
    if (over != buttonsShown) {
        minusButton.ShowWindow(over);
        plusButton.ShowWindow(over);
        buttonsShown = over;
    }
}

void Slider::OnSize(int cx, int cy)
{
    // Create places the buttons itself; a size change before both have windows leaves them alone.
    if (cx != 0 && cy != 0 && minusButton.HasWindow() && plusButton.HasWindow()) {
        minusButton.MoveWindow({0, 0, SpinWidth(), cy});
        plusButton.MoveWindow({cx - SpinWidth(), 0, cx, cy});
    }
}

void Slider::OnDestroy()
{
    if (hoverTimer)
        KillTimer(hoverTimer);
    hoverTimer = 0;
}

// Without this code a dialog would use the arrow keys to move the focus between its controls.
unsigned Slider::OnGetDlgCode() { return DLGC_WANTARROWS; }

bool Slider::OnKeyDown(int key)
{
    if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN)
        return false;
    // A step of a spin button, pressed and let go.
    Step(key == VK_RIGHT || key == VK_UP);
    // Reported as a finished change, even when clamping kept the value at its limit.
    OnValueChanged(value, false);
    Invalidate();
    return true;
}
