#pragma once

// The colour row of a property panel: a label and a colour swatch; a click on the swatch opens
// the colour chooser with the program's custom colours. The value text is the colour as an
// unsigned decimal number, 0xFF in the top byte for a chosen colour (black is "4278190080").
#include "platform/window/Wnd.h"
#include "ui/ColorWindow.h"
#include "ui/Static.h"
#include "ui/UIControl.h"

#include <cstdint>
#include <string>

class UIColor : public Wnd, public UIControl
{
public:
    UIColor(UIControl* parentControl, int propertyId, uint32_t colorValue, const std::wstring& labelText);
    ~UIColor() override;

    Wnd* GetWnd() override { return this; }
    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    std::wstring GetText() override;
    void Enable(bool enable) override;
    bool IsEnabled() override { return IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;

    ColorWindow swatch;
    Static label;

protected:
    void OnSize(int cx, int cy) override;
    bool OnCommand(int id, int code) override;
};
