/*
 * Prints numbers through the platform's locale formatting and reads typed ones back. The overloads
 * without a format fetch the user's and pass it on. Parsing filters the text by GetNumericChars,
 * rewrites what is left in ASCII and leaves the conversion to ReadLeadingNumber.
 */
#include "core/LocaleNumber.h"

#include "core/TextUtil.h"

#include <cwchar>

LocaleNumberFormat LocaleNumberFormat::User()
{
    LocaleNumberFormat format;
    static_cast<NumberFormatInfo&>(format) = UserNumberFormat();
    return format;
}

std::wstring FormatLocaleNumber(double value, bool currency)
{
    return FormatLocaleNumber(value, currency, LocaleNumberFormat::User());
}

std::wstring FormatLocaleNumber(double value, bool currency, const LocaleNumberFormat& format)
{
    // "%f" of the largest double has 309 digits before its point.
    wchar_t printed[400];
    if (std::swprintf(printed, 400, L"%f", value) < 0)
        return {};
    // What the platform cannot format (an infinite value) is an empty text.
    wchar_t formatted[200];
    const int written = currency ? GetCurrencyFormatW(printed, &format, formatted, 200)
                                 : GetNumberFormatW(printed, &format, formatted, 200);
    return written > 0 ? std::wstring(formatted) : std::wstring();
}

std::wstring GetNumericChars(bool withThousands)
{
    return GetNumericChars(withThousands, LocaleNumberFormat::User());
}

std::wstring GetNumericChars(bool withThousands, const LocaleNumberFormat& format)
{
    // ParseLocaleNumber filters with this same set, so a character added here is also let through
    // there.
    std::wstring chars = format.nativeDigits + L"0123456789";
    chars += format.monDecimalPoint.empty() ? L"." : format.monDecimalPoint;
    if (withThousands)
        chars += format.monThousandsSep.empty() ? L"," : format.monThousandsSep;
    return chars;
}

double ParseLocaleNumber(std::wstring_view text)
{
    return ParseLocaleNumber(text, LocaleNumberFormat::User());
}

double ParseLocaleNumber(std::wstring_view text, const LocaleNumberFormat& format)
{
    while (!text.empty() && (text.front() == L' ' || text.front() == L'\t'))
        text.remove_prefix(1);
    // Without the thousands separator in the set, grouping drops out: with "," as the decimal
    // separator, "1.234,50" is kept as "1234,50" and becomes "1234.50". A minus sign is dropped as
    // well.
    const std::wstring allowed = GetNumericChars(false, format);
    const std::wstring decimal = format.monDecimalPoint.empty() ? L"." : format.monDecimalPoint;
    std::wstring kept;
    for (const wchar_t c : text)
        if (allowed.find(c) != std::wstring::npos)
            kept += c;
    std::wstring ascii;
    for (size_t i = 0; i < kept.size();) {
        // The separator may be longer than one character, so it is matched whole. It is never
        // empty here, so the index always advances.
        if (kept.compare(i, decimal.size(), decimal) == 0) {
            ascii += L'.';
            i += decimal.size();
            continue;
        }
        const size_t native = format.nativeDigits.find(kept[i]);
        // A native digit's position in its list is its value; an ASCII digit that is not in the
        // list passes unchanged.
        ascii += native != std::wstring::npos && native < 10 ? static_cast<wchar_t>(L'0' + native) : kept[i];
        ++i;
    }
    return ReadLeadingNumber(ascii);
}
