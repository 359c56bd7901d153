/*
 * Keeps the rich text's text form in stored and shows a preview made from its plain characters.
 * SetText derives the preview and reports the full form; EditText gives the dialog a copy, so a
 * cancelled edit leaves stored alone.
 */
#include "ui/UIRText.h"

#include "core/TextCompare.h"
#include "render/RText.h"
#include "ui/UiHost.h"

UIRText::UIRText(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
                 bool first, bool second)
    : UITextRow(parentControl, propertyId, value, caption, L"Error creating rtext group window"),
      option1(first ? 1 : 0), option2(second ? 1 : 0)
{
    SetText(value, true, true);
}

void UIRText::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    // Read before the preview changes, because both comparisons below need the text shown until
    // now.
    const std::wstring before = preview.GetWindowText();
    stored = text;
    RText rich;
    rich.FromString(text);
    std::wstring plain;
    rich.GetPlainText(plain);
    const std::wstring shown = PreviewText(plain);
    if (!EqualNoCase(before, shown))
        preview.SetWindowText(shown);
    if (notify && parent)
        parent->OnControl(id, text, isFinal);
    if (!EqualNoCase(plain, before))
        preview.Invalidate();
}

void UIRText::EditText()
{
    std::wstring text = stored;
    if (TheUiHost().RunRTextDlg(this, text, option1, option2))
        SetText(text, true, true);
}
