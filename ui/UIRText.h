#pragma once

// A rich text row, edited in the rich-text dialog; the preview shows the first line of its
// plain characters. The value is the rich text's text form.
#include "ui/UITextRow.h"

#include <cstdint>

class UIRText : public UITextRow
{
public:
    UIRText(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
            bool option1, bool option2);

    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    std::wstring GetText() override { return stored; }

    // The plain characters of a rich text's text form (empty when it has none), and the
    // rich-text dialog (false when cancelled); installed by the program. Without the first, the
    // text form is taken as plain text.
    static inline std::wstring (*plainText)(const std::wstring& richText) = nullptr;
    static inline bool (*runRTextDlg)(Wnd* owner, std::wstring& richText, uint8_t option1, uint8_t option2) = nullptr;

    uint8_t option1 = 0;
    uint8_t option2 = 0;

protected:
    void EditText() override;
};
