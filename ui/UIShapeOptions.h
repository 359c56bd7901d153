#pragma once

// The shape options row: the "Shape Options" button at the right half of the previous row's
// line.
#include "platform/window/Wnd.h"
#include "ui/ShapeOptionsButton.h"
#include "ui/UIControl.h"

class UIShapeOptions : public Wnd, public UIControl
{
public:
    UIShapeOptions(UIControl* parentControl, int propertyId);
    ~UIShapeOptions() override;

    Wnd* GetWnd() override { return this; }
    void Enable(bool enable) override { button.Enable(enable); }
    bool IsEnabled() override { return button.IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;

    ShapeOptionsButton button;

protected:
    void OnSize(int cx, int cy) override;
};
