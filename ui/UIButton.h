#pragma once

// A button row of a property panel: a push button in a column of its line. Its click reaches
// the panel as OnControlChanged with the property id; the object's panel decides what it does.
#include "ui/Button.h"
#include "ui/UIControl.h"

#include <string>

class UIButton : public Button, public UIControl
{
public:
    UIButton(UIControl* parentControl, int propertyId, const std::wstring& caption, int column, int columnCount);
    ~UIButton() override;

    // The click, as the group window hands it back.
    void Clicked();

    Wnd* GetWnd() override { return this; }
    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    void Enable(bool enable) override { EnableWindow(enable); }
    bool IsEnabled() override { return IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;

    int column = 0;
    int columnCount = 2;
};
