#pragma once

// Prices in the user's number format, as the platform's locale settings give it (LANG, LC_ALL,
// LC_NUMERIC, LC_MONETARY). The process locale is left alone, so every other number text keeps
// "." as its decimal point.
#include "platform/window/NumberFormat.h"

#include <string>
#include <string_view>

struct LocaleNumberFormat : NumberFormatInfo
{
    // The format of the user's locale now: kept per thread until the locale environment changes.
    static LocaleNumberFormat User();
};

// The value printed with "%f", then formatted by the platform as a price or as a number.
std::wstring FormatLocaleNumber(double value, bool currency);
std::wstring FormatLocaleNumber(double value, bool currency, const LocaleNumberFormat& format);
// The characters a typed price may hold: native digits, ASCII digits, the monetary decimal
// separator and, with thousands, the monetary thousands separator.
std::wstring GetNumericChars(bool withThousands);
std::wstring GetNumericChars(bool withThousands, const LocaleNumberFormat& format);
double ParseLocaleNumber(std::wstring_view text);
double ParseLocaleNumber(std::wstring_view text, const LocaleNumberFormat& format);
// The same two for the material list's prices, in the user's format.
inline std::wstring FormatCurrency(double amount, bool currency) { return FormatLocaleNumber(amount, currency); }
inline double ParseCurrency(std::wstring_view text) { return ParseLocaleNumber(text); }
