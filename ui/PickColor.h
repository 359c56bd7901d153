#pragma once

// A toggle that picks a colour from the screen: checked, it captures the mouse and shows the
// colour-picker cursor; the next click elsewhere takes the colour of the pixel under it, ends
// picking and posts WM_COMMAND (control id) to the parent. A click on the toggle itself, or the
// right button, ends picking without a command. Pixels are read from the program's own windows.
#include "ui/Toggle.h"

class PickColor : public Toggle
{
public:
    PickColor() : Toggle(true, false) {}

    bool picking = false;
    Color color = 0;

    // Ends picking, when it is on, without taking a colour or telling the parent.
    void CancelPicking();
    // True while picking and some window holds the mouse; otherwise picking ends here.
    bool IsPicking();

protected:
    void OnToggled() override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnRButtonDown(unsigned flags, Point point) override;
    void OnMouseMove(unsigned flags, Point point) override;
    void OnCaptureChanged(Wnd* newCapture) override;

private:
    void StopPicking();
};
