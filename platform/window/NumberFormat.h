#pragma once

// Numbers and prices in a locale's format: the user's own locale as the desktop sets it (the C
// library's locale of the environment: LANG, LC_ALL, LC_NUMERIC, LC_MONETARY), or a format given.
// The process locale is left alone, so every other number text keeps "." as its decimal point.
#include <string>

struct NumberFormatInfo
{
    std::wstring decimalPoint = L".";
    std::wstring thousandsSep;
    std::string grouping; // as localeconv gives it
    std::wstring monDecimalPoint;
    std::wstring monThousandsSep;
    std::string monGrouping;
    std::wstring currencySymbol;
    int fracDigits = 2; // of prices; plain numbers show two
    bool symbolPrecedes = true;
    bool symbolSeparatedBySpace = false;
    std::wstring nativeDigits = L"0123456789"; // the locale's own digits 0 to 9
};

// The format of the user's locale now: read again whenever the locale environment changed.
NumberFormatInfo UserNumberFormat();

// Formats a number text (an optional "-", digits, an optional "." and digits, as "%f" prints a
// value) with the format's separators and grouping, rounded half up to two decimals; format null
// is the user's own. Writes the text and its terminating zero into out, at most outChars
// characters; returns the characters written, the zero included, or 0 when the text is no
// number or the buffer is too small (out then holds an empty text when it has room for one).
int GetNumberFormatW(const wchar_t* value, const NumberFormatInfo* format, wchar_t* out, int outChars);
// The same as a price: the monetary separators and grouping, the format's decimals and its
// currency symbol before or after the number.
int GetCurrencyFormatW(const wchar_t* value, const NumberFormatInfo* format, wchar_t* out, int outChars);
