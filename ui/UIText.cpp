/*
 * Keeps the full text in stored while the preview shows a shortened form. SetText updates stored
 * and the preview before it reports, so a parent that calls GetText during the report gets the new
 * text.
 */
#include "ui/UIText.h"

#include "core/TextCompare.h"
#include "ui/UiHost.h"

UIText::UIText(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption)
    : UITextRow(parentControl, propertyId, value, caption, L"Error creating text group window")
{
    SetText(value, true, true);
}

void UIText::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    const std::wstring before = stored;
    stored = text;
    const std::wstring shown = PreviewText(text);
    if (!EqualNoCase(preview.GetWindowText(), shown))
        preview.SetWindowText(shown);
    if (notify && parent)
        parent->OnControl(id, text, isFinal);
    if (!EqualNoCase(before, stored))
        Invalidate();
}

void UIText::EditText()
{
    // The dialog works on a copy, so a false return leaves stored as it was.
    std::wstring text = stored;
    if (TheUiHost().RunTextDlg(this, text))
        SetText(text, true, true);
}
