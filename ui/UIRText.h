#pragma once

// A rich text row, edited in the rich-text dialog; the preview shows the first line of its
// plain characters. The value is the rich text's text form. option1 shows the dialog's
// alignment buttons, option2 lets it accept an empty text.
#include "ui/UITextRow.h"

#include <cstdint>

class UIRText : public UITextRow
{
public:
    UIRText(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
            bool option1, bool option2);

    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    std::wstring GetText() override { return stored; }

    uint8_t option1 = 0;
    uint8_t option2 = 0;

protected:
    void EditText() override;
};
