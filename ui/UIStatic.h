#pragma once

// A read-only value row: an optional label and the value in a framed field. The caption
// "(italic)" drops the label and shows the value in small italics.
#include "platform/window/Wnd.h"
#include "ui/Static.h"
#include "ui/UIControl.h"

#include <memory>
#include <string>

class Prop;

class UIStatic : public Wnd, public UIControl
{
public:
    // background: the field's colour, 0 for the theme's.
    UIStatic(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
             Color background);
    ~UIStatic() override;

    Wnd* GetWnd() override { return this; }
    // Shows the text; never reports.
    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    void Enable(bool enable) override;
    bool IsEnabled() override { return IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;
    // The field's colour a static-text row's first extra text gives ("%u"; 0 for the theme's).
    static Color BackgroundOf(const Prop& prop);

    std::unique_ptr<Static> label;
    Static value;

protected:
    void OnSize(int cx, int cy) override;
};
