/*
 * Steps the owning slider through its Step and OnValueChanged, from the repeat timer while the
 * button is held and once more on release. The pressed flag, the mouse capture and the repeat
 * timer start together in OnLButtonDown and end together in Release. Create must set the slider
 * before input arrives, as both paths go through that pointer.
 */
#include "ui/SliderSpinButton.h"

#include "platform/window/WindowClock.h"
#include "ui/Slider.h"
#include "ui/ThemedDraw.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

bool SliderSpinButton::Create(Slider* owner, const Rect& rect, int id)
{
    slider = owner;
    if (!CreateChild(owner, rect, id, 0))
        return false;
    SetBackgroundColor(UiColors().BackColor);
    return true;
}

void SliderSpinButton::OnLButtonDown(unsigned flags, Point point)
{
    (void)flags, (void)point;
    SetFocus();
    pressed = true;
    repeatMark = ProgramClockMs();
    SetCapture();
    if (repeatTimer)
        KillTimer(repeatTimer);
    repeatTimer = SetTimer(1, 30);
    Invalidate();
}

void SliderSpinButton::OnTimer(int id)
{
    (void)id;
    if (TheUiHost().ShuttingDown() || TheUiHost().WalkthroughRunning() || !GetCapture() || !IsWindowVisible() || !pressed)
        return;
    const uint64_t now = ProgramClockMs();
    if (now - repeatMark >= 201) {
        slider->Step(plusSign);
        slider->OnValueChanged(slider->value, true);
        // After a press, ticks up to 180 ms do nothing and the one at 210 ms steps. Setting the
        // mark 170 ms back leaves 31 ms to reach 201, so a tick only 30 ms later waits.
        repeatMark = now - 170;
    }
}

void SliderSpinButton::Release()
{
    // Cleared first, so a capture change caused by ReleaseCapture does not step again.
    pressed = false;
    ReleaseCapture();
    if (repeatTimer)
        KillTimer(repeatTimer);
    repeatTimer = 0;
    slider->Step(plusSign);
    slider->OnValueChanged(slider->value, false);
    Invalidate();
}

void SliderSpinButton::OnLButtonUp(unsigned flags, Point point)
{
    (void)flags, (void)point;
    if (pressed)
        Release();
}

void SliderSpinButton::OnCaptureChanged(Wnd* newCapture)
{
    if (pressed && newCapture && newCapture != this)
        Release();
}

void SliderSpinButton::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    dc.FillRect(client, UiColors().BackColor);
    DrawSpinFace(dc, client, plusSign, pressed ? 1 : 0);
}
