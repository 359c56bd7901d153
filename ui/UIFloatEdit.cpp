#include "ui/UIFloatEdit.h"

#include "core/Measure.h"
#include "core/TextCompare.h"
#include "core/WindowUtils.h"
#include "platform/window/WindowMessages.h"
#include "ui/UiMetrics.h"

#include <cwchar>

namespace {
constexpr unsigned kSelectAllMessage = WM_USER + 200;

std::wstring FormatPlain(float value)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%f", static_cast<double>(value));
    return text;
}
} // namespace

UIFloatEdit::UIFloatEdit(UIControl* row, int kind, float minimum, float maximum, int decimals)
    : UIControl(kId, row), kind(kind), minimum(minimum), maximum(maximum), decimals(decimals)
{
    Wnd* parentWnd = row ? row->GetWnd() : nullptr;
    if (parentWnd && Create(parentWnd, {0, 0, 0, 0}, kId))
        RegisterFocusable(this);
}

float UIFloatEdit::Clamp(float x) const
{
    if (x < minimum)
        return minimum;
    if (!(x < maximum))
        return maximum;
    return x;
}

std::wstring UIFloatEdit::GetText()
{
    return shownText.empty() ? std::wstring() : FormatPlain(value);
}

void UIFloatEdit::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    if (text.empty()) {
        shownText.clear();
        SetWindowText(L"");
        return;
    }
    value = Clamp(static_cast<float>(std::wcstod(text.c_str(), nullptr)));
    shownText = FormatValue(kind, value, decimals);
    SetWindowTextIfChanged(Handle(), shownText);
    SetSelAll();
    if (notify && parent)
        parent->OnControl(kId, GetText(), isFinal);
}

void UIFloatEdit::Commit()
{
    const std::wstring typed = GetWindowText();
    if (EqualNoCase(typed, shownText))
        return;
    const float parsed = Clamp(ParseValue(kind, typed));
    SetText(FormatPlain(parsed), true, true);
}

UiExtent UIFloatEdit::Measure(int availableWidth)
{
    return {0, 0, availableWidth, BaseUnitsY(12, 8)};
}

bool UIFloatEdit::OnChar(wchar_t ch)
{
    if (ch == L'\t' || ch == L'\r') {
        Commit();
        FocusNext(this);
        return true;
    }
    return Edit::OnChar(ch);
}

void UIFloatEdit::OnKillFocus(Wnd* newFocus)
{
    (void)newFocus;
    Commit();
}

void UIFloatEdit::OnLButtonDown(unsigned flags, Point point)
{
    (void)flags, (void)point;
    // The first click selects the whole text: once the edit has placed its caret.
    if (!HasFocus())
        PostMessage(kSelectAllMessage, 0, 0);
}

intptr_t UIFloatEdit::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == kSelectAllMessage) {
        SetSelAll();
        return 0;
    }
    return Edit::OnMessage(msg, wParam, lParam);
}
