#pragma once

// Prices in the user's number format, taken from the C library's locale of the environment
// (LANG, LC_ALL, LC_NUMERIC, LC_MONETARY). The process locale is left alone, so every other
// number text keeps "." as its decimal point.
#include <string>
#include <string_view>

struct LocaleNumberFormat
{
    std::wstring decimalPoint = L".";
    std::wstring thousandsSep;
    std::string grouping; // as localeconv gives it
    std::wstring monDecimalPoint;
    std::wstring monThousandsSep;
    std::string monGrouping;
    std::wstring currencySymbol;
    int fracDigits = 2;
    bool symbolPrecedes = true;
    bool symbolSeparatedBySpace = false;
    std::wstring nativeDigits = L"0123456789"; // the locale's own digits 0 to 9

    // The format of the user's locale now: kept per thread until the locale environment changes.
    static LocaleNumberFormat User();
};

std::wstring FormatLocaleNumber(double value, bool currency);
std::wstring FormatLocaleNumber(double value, bool currency, const LocaleNumberFormat& format);
// The characters a typed price may hold: native digits, ASCII digits, the monetary decimal
// separator and, with thousands, the monetary thousands separator.
std::wstring GetNumericChars(bool withThousands);
std::wstring GetNumericChars(bool withThousands, const LocaleNumberFormat& format);
double ParseLocaleNumber(std::wstring_view text);
double ParseLocaleNumber(std::wstring_view text, const LocaleNumberFormat& format);
