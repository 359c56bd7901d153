#pragma once

// A thin grey line between the rows of a panel group; it reaches a little further left and
// right than the rows and never reports.
#include "platform/window/Wnd.h"
#include "ui/UIControl.h"

class UIDivider : public Wnd, public UIControl
{
public:
    static constexpr Color kLineColor = 0x828282; // RGB(130, 130, 130)

    UIDivider(UIControl* parentControl, int propertyId);
    ~UIDivider() override;

    Wnd* GetWnd() override { return this; }
    void Enable(bool) override {}
    bool IsEnabled() override { return true; }
    UiExtent Measure(int availableWidth) override;

protected:
    void OnPaint(DrawContext& dc) override;
};
