#pragma once

// The number row of a property panel: a label, a slider over the soft range and, when shown,
// an edit for the exact value. Values are plain numbers in internal units; the edit shows them
// in the user's units. Typing and dragging both report through the edit.
#include "platform/window/Wnd.h"
#include "ui/Static.h"
#include "ui/UIControl.h"

#include <memory>
#include <string>

class UIFloatEdit;
class UISlider;

class UIFloat : public Wnd, public UIControl
{
public:
    UIFloat(UIControl* parentControl, int propertyId, const std::wstring& value, float minimum, float maximum,
            float sliderMinimum, float sliderMaximum, int decimals, const std::wstring& labelText, int kind,
            bool showEdit, float sliderStep);
    ~UIFloat() override;

    Wnd* GetWnd() override { return this; }
    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    void OnControl(int childId, const std::wstring& text, bool isFinal) override;
    void Enable(bool enable) override;
    bool IsEnabled() override { return IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;

    Static label;
    std::unique_ptr<UIFloatEdit> edit;
    std::unique_ptr<UISlider> slider;
    float minimum = 0;
    float maximum = 0;
    int decimals = 0;
    bool showEdit = false;

protected:
    void OnSize(int cx, int cy) override;
};
