#include "ui/UIFloatEdit.h"

#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "core/WindowUtils.h"
#include "platform/window/WindowMessages.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

namespace {
constexpr unsigned kSelectAllMessage = WM_USER + 200;
constexpr unsigned kFocusSettledMessage = WM_USER + 201;

constexpr uint32_t kNotANumber = 61715; // "\"%s\" is not a number: ..."
constexpr uint32_t kOutOfRange = 61716; // "Please enter a number between %s and %s."

std::wstring FormatPlain(float value)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%f", static_cast<double>(value));
    return text;
}

// A plain number as the C library reads it, words after it ignored; but it must start as a
// number does ("inf", "nan" and bare words are none), and a magnitude beyond the float range
// stays a number, only a very large one.
bool ReadPlainNumber(const std::wstring& text, double& value)
{
    const wchar_t* p = text.c_str();
    while (std::iswspace(static_cast<wint_t>(*p)))
        ++p;
    const wchar_t* digits = (*p == L'+' || *p == L'-') ? p + 1 : p;
    if (digits[0] == L'.')
        ++digits;
    if (!std::iswdigit(static_cast<wint_t>(*digits)))
        return false;
    wchar_t* end = nullptr;
    value = std::wcstod(p, &end);
    return end != p && !std::isnan(value);
}

// What the user typed, read by the field's kind (lengths in the user's unit system, either
// system's words accepted); false when the text holds no value of that kind.
bool ReadTypedValue(int kind, const std::wstring& text, double& value)
{
    switch (kind) {
    case kValueLength: case kValueSmallLength: case kValueSpeedInches: case kValueSpeedFeet: {
        const bool metric = UsesMetricUnits();
        for (const bool m : {metric, !metric}) {
            const wchar_t* p = text.c_str();
            float length = 0;
            if (m ? ParseMetricMeasure(p, length) : ParseImperialMeasure(p, length)) {
                value = kind == kValueSpeedFeet ? double(length) / 12 : double(length);
                return !std::isnan(value);
            }
        }
        return false;
    }
    case kValuePlain: case kValueAngle: case kValueAngularSpeed: case kValueTime:
    case kValuePercent: case kValueArea: case kValueVolume: case kValueKelvin:
    case kValueFiveHundredths:
        return ReadPlainNumber(text, value);
    default:
        // Kinds that read no typed number at all.
        value = ParseValue(kind, text);
        return true;
    }
}
bool HoldsDigit(const std::wstring& text)
{
    return text.find_first_of(L"0123456789") != std::wstring::npos;
}

// A text pushed in by the program: its rows write their values as plain numbers in the
// program's own units (inches for lengths), and those are taken as they stand; any other text
// ("4'", "1.2 m", "5 1/2") is read as the same text typed into the field would be.
bool ReadPushedValue(int kind, const std::wstring& text, double& value)
{
    if (ReadPlainNumber(text, value)) {
        wchar_t* end = nullptr;
        std::wcstod(text.c_str(), &end);
        while (std::iswspace(static_cast<wint_t>(*end)))
            ++end;
        if (*end == 0)
            return true;
    }
    return ReadTypedValue(kind, text, value);
}
} // namespace

UIFloatEdit::UIFloatEdit(UIControl* row, int kind, float minimum, float maximum, int decimals)
    : UIControl(kId, row), kind(kind), minimum(minimum), maximum(maximum), decimals(decimals)
{
    Wnd* parentWnd = row ? row->GetWnd() : nullptr;
    if (parentWnd && Create(parentWnd, {0, 0, 0, 0}, kId))
        RegisterFocusable(this);
}

// Compared before it becomes a float: 1e300 is above the maximum, not infinite.
float UIFloatEdit::Bounded(double x) const
{
    if (x < double(minimum))
        return minimum;
    if (x > double(maximum))
        return maximum;
    return Clamp(static_cast<float>(x));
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
    double read = 0;
    if (!ReadPushedValue(kind, text, read))
        return; // nothing to take from it: the field keeps its value
    value = Bounded(read);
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
    double typedValue = 0;
    if (!ReadTypedValue(kind, typed, typedValue)) {
        // A length that no grammar reads but that holds a number ("5 feet") is what the parser
        // gives it, 0; only a text without any number leaves the field as it was.
        const bool length = kind == kValueLength || kind == kValueSmallLength || kind == kValueSpeedInches ||
                            kind == kValueSpeedFeet;
        if (!length || !HoldsDigit(typed)) {
            // Nothing is taken from it: the field shows its value again and the help bar says why.
            SetWindowTextIfChanged(Handle(), shownText);
            SetSelAll();
            TheUiHost().HelpText(FormatWithText(LoadStr(kNotANumber), typed));
            return;
        }
        typedValue = ParseValue(kind, typed);
    }
    const float bounded = Bounded(typedValue);
    if (typedValue < double(minimum) || typedValue > double(maximum))
        TheUiHost().HelpText(FormatWithText(FormatWithText(LoadStr(kOutOfRange), FormatValue(kind, minimum, decimals)),
                                            FormatValue(kind, maximum, decimals)));
    SetText(FormatPlain(bounded), true, true);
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

// The window system gives a clicked edit the focus before it hears the press: until the input
// of that moment is handled, the press still counts as the one that brought the focus.
void UIFloatEdit::OnSetFocus(Wnd* oldFocus)
{
    Edit::OnSetFocus(oldFocus);
    focusJustCame = true;
    PostMessage(kFocusSettledMessage, 0, 0);
}

void UIFloatEdit::OnLButtonDown(unsigned flags, Point point)
{
    (void)flags, (void)point;
    // The first click selects the whole text: once the edit has placed its caret.
    if (!HasFocus() || focusJustCame)
        PostMessage(kSelectAllMessage, 0, 0);
    focusJustCame = false;
}

intptr_t UIFloatEdit::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == kSelectAllMessage) {
        SetSelAll();
        return 0;
    }
    if (msg == kFocusSettledMessage) {
        focusJustCame = false;
        return 0;
    }
    return Edit::OnMessage(msg, wParam, lParam);
}
