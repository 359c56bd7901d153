#pragma once

// A spin button of a Slider: one step on every release; held down, a first repeat after 200 ms
// and further ones at least 31 ms apart (tracking reports), driven by a 30 ms timer.
#include "platform/window/Wnd.h"

#include <cstdint>

class Slider;

class SliderSpinButton : public Wnd
{
public:
    explicit SliderSpinButton(bool plusSign) : plusSign(plusSign) {}
    bool Create(Slider* owner, const Rect& rect, int id);

    Slider* slider = nullptr;
    bool pressed = false;
    uint64_t repeatMark = 0;
    int repeatTimer = 0;
    bool plusSign = false;

protected:
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnLButtonUp(unsigned flags, Point point) override;
    void OnCaptureChanged(Wnd* newCapture) override;
    void OnTimer(int id) override;
    void OnPaint(DrawContext& dc) override;

private:
    void Release();
};
