#pragma once

// A toggle row: one toggle button in a column of its line, without a row window of its own.
// Every click flips it and reaches the panel as OnControlChanged; the panel drives its state.
#include "ui/Toggle.h"
#include "ui/UIControl.h"

#include <string>

class UIToggle : public Toggle, public UIControl
{
public:
    // caption: "#n" for string n.
    UIToggle(UIControl* parentControl, int propertyId, const std::wstring& caption, int column, int columnCount);
    ~UIToggle() override;

    // -1 disables it, 1 enables it checked, 0 shows it unchecked; an unchanged state does nothing.
    void SetState(int state);

    Wnd* GetWnd() override { return this; }
    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    void Enable(bool enable) override;
    bool IsEnabled() override { return IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;

    int column = 0;
    int columnCount = 2;
    int state = 0;

protected:
    void OnToggled() override;
};
