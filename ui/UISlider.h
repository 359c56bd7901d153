#pragma once

// The slider under a number row: it drives the row's edit (the buddy, whose text is the value).
// The slider's own range stays 0..100 and spans the row's soft range: position p stands for
// p * scale + offset. Dragging writes the value into the buddy live (non-final reports) and
// once more, final, at the end; the buddy reports it to the panel.
#include "ui/Slider.h"
#include "ui/UIControl.h"

class UISlider : public Slider, public UIControl
{
public:
    static constexpr int kId = 101;

    // step 0: one unit of the buddy's value (1 / scale).
    UISlider(UIControl* parent, UIControl* buddy, float softMin, float softMax, int decimals, float step);

    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    Wnd* GetWnd() override { return this; }
    void Enable(bool enable) override { EnableWindow(enable); }
    bool IsEnabled() override { return IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;

    UIControl* buddy = nullptr;
    float scale = 1;
    float offset = 0;
    int decimals = 0;

protected:
    void OnValueChanged(float position, bool tracking) override;
};
