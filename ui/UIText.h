#pragma once

// A multi-line text row, edited in the text dialog; the preview shows its first line.
#include "ui/UITextRow.h"

class UIText : public UITextRow
{
public:
    UIText(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption);

    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    std::wstring GetText() override { return stored; }

protected:
    void EditText() override;
};
