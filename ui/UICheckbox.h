#pragma once

// The check box row of a property panel: "1" checked, "0" clear, empty for a selection whose
// objects differ (shown indeterminate). A click reports the new value and the change.
#include "platform/window/Wnd.h"
#include "ui/Checkbox.h"
#include "ui/UIControl.h"

#include <string>

class UICheckbox : public Wnd, public UIControl
{
public:
    static constexpr int kBoxId = 1000;

    UICheckbox(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& label);
    ~UICheckbox() override;

    Wnd* GetWnd() override { return this; }
    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    void Enable(bool enable) override;
    bool IsEnabled() override { return box.IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;

    Checkbox box;
    int column = 0;
    int columnCount = 1;

protected:
    void OnSize(int cx, int cy) override;
    bool OnCommand(int commandId, int code) override;
};
