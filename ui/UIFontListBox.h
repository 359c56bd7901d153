#pragma once

// The font family row of a property panel: a label and the font combo box; the value is the
// family name.
#include "platform/window/Wnd.h"
#include "ui/FontComboBox.h"
#include "ui/Static.h"
#include "ui/UIControl.h"

#include <string>

class UIFontListBox : public Wnd, public UIControl
{
public:
    static constexpr int kListId = 1;

    UIFontListBox(UIControl* parentControl, int propertyId, const std::wstring& value);
    ~UIFontListBox() override;

    Wnd* GetWnd() override { return this; }
    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    std::wstring GetText() override { return family; }
    void Enable(bool enable) override;
    bool IsEnabled() override { return IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;

    Static label;
    FontComboBox fonts;
    std::wstring family;

protected:
    void OnSize(int cx, int cy) override;
    bool OnCommand(int commandId, int code) override;
};
