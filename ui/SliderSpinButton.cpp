#include "ui/SliderSpinButton.h"

#include "platform/window/WindowClock.h"
#include "ui/Slider.h"
#include "ui/ThemedDraw.h"
#include "ui/UiMetrics.h"
#include "ui/UiServices.h"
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
    if (UiShuttingDown() || UiWalkthroughRunning() || !GetCapture() || !IsWindowVisible() || !pressed)
        return;
    const uint64_t now = ProgramClockMs();
    if (now - repeatMark >= 201) {
        slider->Step(plusSign);
        slider->OnValueChanged(slider->value, true);
        repeatMark = now - 170;
    }
}

void SliderSpinButton::Release()
{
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
    const UiThemeColors& colors = UiColors();
    dc.FillRect(client, colors.BackColor);
    const Point c = client.CenterPoint();
    const int w = Slider::SpinWidth();
    DrawButtonFace(dc, {c.x - w / 2, c.y - w / 2, c.x - w / 2 + w, c.y - w / 2 + w}, nullptr, pressed ? 1 : 0,
                   colors.DlgTextColor, {0, 0}, false, 9);
    int m = w - 2 * ScalePx(2);
    int o = static_cast<int>(1.5f * UiScale());
    if (o < 2)
        o = 1;
    const int r = o / 2;
    if ((r + m) % 2 == 0)
        m -= 1;
    const int h = m / 2;
    dc.FillRect({c.x - h, c.y - r, c.x - h + m, c.y - r + o}, colors.DlgTextColor);
    if (plusSign)
        dc.FillRect({c.x - r, c.y - h, c.x - r + o, c.y - h + m}, colors.DlgTextColor);
}
