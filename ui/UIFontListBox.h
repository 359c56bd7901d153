#pragma once

// The font family row of a property panel: a label and the font combo box; the value is the
// family name.
#include "ui/FontComboBox.h"
#include "ui/UIListRow.h"

#include <string>

class UIFontListBox : public UIListRow
{
public:
    UIFontListBox(UIControl* parentControl, int propertyId, const std::wstring& value);
    ~UIFontListBox() override;

    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    std::wstring GetText() override { return family; }

    FontComboBox fonts;
    std::wstring family;

protected:
    bool OnCommand(int commandId, int code) override;
};
