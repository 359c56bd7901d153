/*
 * Adds theme colours and two input filters, digitsOnly and fileNameSafe, to the platform's edit.
 * Typed characters pass through OnChar, which refuses them one by one with a balloon tip. Pasted
 * text goes through OnPaste, which builds the complete new text with PasteResult and sets it in
 * one go.
 */
#include "ui/Edit.h"

#include "core/StringTable.h"
#include "platform/window/Clipboard.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cwctype>

namespace {
constexpr uint32_t kRefusedCharsText = 9728;
}

bool Edit::Create(Wnd* parent, const Rect& rect, int id, unsigned style)
{
    return EditWnd::Create(parent, rect, id, style);
}

void Edit::PreSubclassWindow()
{
    SetFont(UiFont());
    ApplyColors();
}

void Edit::ApplyColors()
{
    const UiThemeColors& c = UiColors();
    SetColors(c.DlgTextColor, IsWindowEnabled() ? c.EditBackColor : c.BackColor, c.EditBorderColor);
}

// The argument is not needed: ApplyColors asks the window for its state and picks the background
// by it.
void Edit::OnEnable(bool enabled)
{
    (void)enabled;
    ApplyColors();
}

// The view ends before the literal's terminator, so NUL is not found here; IsRefusedTyped tests
// for it separately.
bool Edit::IsRefusedPasted(wchar_t c)
{
    return std::wstring_view(L"/\\:*\"<>|?").find(c) != std::wstring_view::npos;
}

bool Edit::IsRefusedTyped(wchar_t c)
{
    return c == 0 || c == L'\t' || IsRefusedPasted(c);
}

std::wstring Edit::RefusedCharsText()
{
    const std::wstring& text = LoadStr(kRefusedCharsText);
    return text.empty() ? std::wstring(L"The following characters are not allowed here:\n\\ / : * ? \" < > |") : text;
}

std::wstring Edit::DigitsOnlyText() { return L"Only digits can be typed here."; }

bool Edit::OnChar(wchar_t ch)
{
    // Control characters (Backspace, the clipboard keys) edit; every other character is typed.
    if (digitsOnly && ch >= L' ' && !(ch >= L'0' && ch <= L'9')) {
        ShowBalloonTip(DigitsOnlyText());
        return true;
    }
    if (fileNameSafe && IsRefusedTyped(ch)) {
        ShowBalloonTip(RefusedCharsText());
        return true;
    }
    return false;
}

std::wstring Edit::PasteResult(const std::wstring& current, int selStart, int selEnd, std::wstring pasted,
                               bool fileNameSafe, int limit, int* caret)
{
    // Order matters: refused characters go before the blanks are trimmed, so "/ plan" becomes "
    // plan" and then "plan".
    pasted.erase(std::remove_if(pasted.begin(), pasted.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }),
                 pasted.end());
    if (fileNameSafe) {
        pasted.erase(std::remove_if(pasted.begin(), pasted.end(), IsRefusedPasted), pasted.end());
        const size_t first = pasted.find_first_not_of(L" \t");
        const size_t last = pasted.find_last_not_of(L" \t");
        pasted = first == std::wstring::npos ? std::wstring() : pasted.substr(first, last - first + 1);
    }
    const int length = static_cast<int>(current.size());
    // The selection may come in either order and is bounded to the text: "abcdef" with 4 and 2 and
    // "XY" pasted gives "abXYef".
    const int a = std::clamp(std::min(selStart, selEnd), 0, length);
    const int b = std::clamp(std::max(selStart, selEnd), 0, length);
    std::wstring result = current.substr(0, static_cast<size_t>(a)) + pasted + current.substr(static_cast<size_t>(b));
    // A limit of 0 or less means none; otherwise the end of the combined text is cut, so a limit
    // of 5 turns "abXYef" into "abXYe".
    if (limit > 0 && static_cast<int>(result.size()) > limit)
        result.resize(static_cast<size_t>(limit));
    if (caret)
        *caret = 0;
    return result;
}

bool Edit::OnPaste()
{
    const std::optional<std::wstring> text = GetClipboardText();
    if (!text)
        return true;
    // A paste with any non-digit is refused whole, not filtered: "12a" leaves the field as it was.
    if (digitsOnly && text->find_first_not_of(L"0123456789") != std::wstring::npos) {
        ShowBalloonTip(DigitsOnlyText());
        return true;
    }
    int start = 0, end = 0;
    GetSel(start, end);
    SetWindowText(PasteResult(GetWindowText(), start, end, *text, fileNameSafe, GetLimitText(), nullptr));
    return true;
}
