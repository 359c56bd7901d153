#pragma once

// The square box where the plan view's two rulers meet.
#include "platform/window/Wnd.h"

class RulerOrigin : public Wnd
{
public:
    // None while the parent has no window.
    RulerOrigin(Wnd* parent, const Rect& rect);

protected:
    void OnPaint(DrawContext& dc) override;
};
