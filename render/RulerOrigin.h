#pragma once

// The square box where the plan view's two rulers meet. A click opens its small menu, "Set Ruler
// Origin..." and "Reset Ruler Origin", whose choice goes to the main frame's commands.
#include "platform/window/Wnd.h"

#include <memory>

class ToolTip;

class RulerOrigin : public Wnd
{
public:
    static constexpr int kSetCommand = 1804, kResetCommand = 1243, kSetText = 1805, kResetText = 1806,
                         kTooltipText = 6571, kIcon = 8;

    // None while the parent has no window.
    RulerOrigin(Wnd* parent, const Rect& rect);
    ~RulerOrigin() override;

    // The menu at the screen point; answers the chosen command (0 none), sent to the main frame.
    uint32_t ShowMenu(Point screen);

protected:
    void OnPaint(DrawContext& dc) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnRButtonDown(unsigned flags, Point point) override;
    bool PreTranslateMessage(WndMessage& message) override;

private:
    std::unique_ptr<ToolTip> m_tooltip;
};
