/*
 * Finds out what the user typed by comparing the window text with the committed text. Tab, Enter
 * and focus loss all end in Commit, which reports through SetText.
 */
#include "ui/UIStringEdit.h"

#include "ui/UiMetrics.h"

UIStringEdit::UIStringEdit(UIControl* row, const std::wstring& value) : UIControl(kId, row)
{
    Wnd* parentWnd = row ? row->GetWnd() : nullptr;
    if (!parentWnd || !Create(parentWnd, {0, 0, 0, BaseUnitsY(12, 8)}, kId))
        return;
    SetWindowText(value);
    if (!value.empty()) {
        // The initial value counts as committed and is reported as final at once; an empty one
        // leaves committed empty.
        committed = value;
        if (parent)
            parent->OnControl(kId, value, true);
    }
    RegisterFocusable(this);
}

UIStringEdit::~UIStringEdit()
{
    DestroyWindow();
}

void UIStringEdit::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    // committed moves first, so a Commit that runs while the text is being shown or reported
    // already compares with the new text.
    committed = text;
    if (GetWindowText() != text)
        SetWindowText(text);
    if (notify && parent && !text.empty())
        parent->OnControl(kId, text, isFinal);
}

UiExtent UIStringEdit::Measure(int availableWidth)
{
    return {0, 0, availableWidth, BaseUnitsY(12, 8)};
}

void UIStringEdit::Commit()
{
    std::wstring text = GetWindowText();
    if (text == committed)
        return;
    // SetText reports no empty text, so the line feed carries a cleared field past that test.
    if (text.empty())
        text = L"\n";
    SetText(text, true, true);
}

bool UIStringEdit::OnChar(wchar_t ch)
{
    if (ch == L'\t' || ch == L'\r') {
        Commit();
        FocusNext(this);
        return true;
    }
    return Edit::OnChar(ch);
}

void UIStringEdit::OnKillFocus(Wnd* newFocus)
{
    (void)newFocus;
    Commit();
}
