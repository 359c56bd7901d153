#pragma once

// The splash picture with "Loading...", the version and the legal notice: a topmost window
// without title, centred on the screen, painted at once when it is made.
#include "platform/draw/DrawBitmap.h"
#include "platform/window/Wnd.h"

class SplashChild : public Wnd
{
public:
    // The splash layout at 96 DPI.
    static constexpr int kWidth = 530;
    static constexpr int kHeight = 348;

    // Makes the window owned by the owner; a failure ends the program.
    explicit SplashChild(Wnd* owner);
    ~SplashChild() override;

protected:
    void OnPaint(DrawContext& dc) override;

private:
    DrawBitmap m_picture;
};
