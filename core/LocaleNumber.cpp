#include "core/LocaleNumber.h"

#include "core/TextConv.h"
#include "core/TextUtil.h"

#include <climits>
#include <cstdlib>
#include <clocale>
#include <cmath>
#include <langinfo.h>
#include <locale.h>
#include <vector>

namespace {

// Groups the digits of a whole number by a localeconv grouping string.
std::wstring GroupDigits(const std::string& digits, const std::string& grouping,
                         const std::wstring& separator)
{
    if (separator.empty() || grouping.empty())
        return AsciiToWide(digits);
    std::wstring out;
    size_t remaining = digits.size();
    size_t groupIndex = 0;
    size_t groupSize = static_cast<unsigned char>(grouping[0]);
    std::vector<std::string> groups;
    while (remaining > 0) {
        if (groupSize == 0 || groupSize == CHAR_MAX || groupSize >= remaining) {
            groups.push_back(digits.substr(0, remaining));
            break;
        }
        groups.push_back(digits.substr(remaining - groupSize, groupSize));
        remaining -= groupSize;
        if (groupIndex + 1 < grouping.size())
            groupSize = static_cast<unsigned char>(grouping[++groupIndex]);
    }
    for (size_t i = groups.size(); i-- > 0;) {
        out += AsciiToWide(groups[i]);
        if (i)
            out += separator;
    }
    return out;
}

// What newlocale(LC_ALL_MASK, "") consults: a category the environment names wrongly makes the
// whole locale fail, so every category's variable counts, not only the numeric ones.
constexpr const char* kLocaleVariables[] = {
    "LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES",
    "LC_PAPER", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION",
    "LANG", "LOCPATH"};

std::string LocaleEnvironment()
{
    std::string key;
    for (const char* name : kLocaleVariables) {
        if (const char* value = std::getenv(name)) {
            key += name;
            key += '=';
            key += value;
        }
        key += '\0';
    }
    return key;
}

LocaleNumberFormat ReadUserFormat();

} // namespace

// Building a locale costs far more than the number it formats, and prices are read and written
// in bulk; the environment is read again at every call so that a changed setting still shows.
LocaleNumberFormat LocaleNumberFormat::User()
{
    thread_local std::string cachedFor;
    thread_local LocaleNumberFormat cached;
    thread_local bool valid = false;
    std::string environment = LocaleEnvironment();
    if (!valid || environment != cachedFor) {
        cached = ReadUserFormat();
        cachedFor = std::move(environment);
        valid = true;
    }
    return cached;
}

namespace {

LocaleNumberFormat ReadUserFormat()
{
    LocaleNumberFormat format;
    locale_t user = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    if (!user)
        user = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (!user)
        return format;
    // localeconv reads the calling thread's locale; switch to the user's for the moment.
    const locale_t previous = uselocale(user);
    const lconv* conv = localeconv();
    format.decimalPoint = Utf8ToWide(conv->decimal_point);
    format.thousandsSep = Utf8ToWide(conv->thousands_sep);
    format.grouping = conv->grouping;
    format.monDecimalPoint = Utf8ToWide(conv->mon_decimal_point);
    format.monThousandsSep = Utf8ToWide(conv->mon_thousands_sep);
    format.monGrouping = conv->mon_grouping;
    format.currencySymbol = Utf8ToWide(conv->currency_symbol);
    format.fracDigits = conv->frac_digits == CHAR_MAX ? 2 : conv->frac_digits;
    format.symbolPrecedes = conv->p_cs_precedes != 0; // CHAR_MAX (unknown) reads as before
    format.symbolSeparatedBySpace = conv->p_sep_by_space == 1;
    if (format.decimalPoint.empty())
        format.decimalPoint = L".";
#ifdef _NL_CTYPE_OUTDIGIT0_MB
    std::wstring digits;
    for (int i = 0; i < 10; ++i) {
        const std::wstring d = Utf8ToWide(nl_langinfo_l(static_cast<nl_item>(_NL_CTYPE_OUTDIGIT0_MB + i), user));
        if (d.size() != 1)
            break;
        digits += d;
    }
    if (digits.size() == 10)
        format.nativeDigits = digits;
#endif
    uselocale(previous);
    freelocale(user);
    return format;
}

} // namespace

std::wstring FormatLocaleNumber(double value, bool currency)
{
    return FormatLocaleNumber(value, currency, LocaleNumberFormat::User());
}

std::wstring FormatLocaleNumber(double value, bool currency, const LocaleNumberFormat& format)
{
    if (!std::isfinite(value))
        return {};
    const int digits = currency ? format.fracDigits : 2;
    const std::string fixed = FormatFixed(std::fabs(value), digits);
    const size_t point = fixed.find('.');
    const std::string whole = fixed.substr(0, point);
    std::wstring number = currency ? GroupDigits(whole, format.monGrouping, format.monThousandsSep)
                                   : GroupDigits(whole, format.grouping, format.thousandsSep);
    if (point != std::string::npos) {
        number += currency && !format.monDecimalPoint.empty() ? format.monDecimalPoint
                                                               : format.decimalPoint;
        number += AsciiToWide(fixed.substr(point + 1));
    }
    const bool negative = value < 0 && fixed.find_first_not_of("0.") != std::string::npos;
    if (currency && !format.currencySymbol.empty()) {
        const std::wstring gap = format.symbolSeparatedBySpace ? L" " : L"";
        number = format.symbolPrecedes ? format.currencySymbol + gap + number
                                       : number + gap + format.currencySymbol;
    }
    return negative ? L"-" + number : number;
}

std::wstring GetNumericChars(bool withThousands)
{
    return GetNumericChars(withThousands, LocaleNumberFormat::User());
}

std::wstring GetNumericChars(bool withThousands, const LocaleNumberFormat& format)
{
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
    const std::wstring allowed = GetNumericChars(false, format);
    const std::wstring decimal = format.monDecimalPoint.empty() ? L"." : format.monDecimalPoint;
    std::wstring kept;
    for (const wchar_t c : text)
        if (allowed.find(c) != std::wstring::npos)
            kept += c;
    std::wstring ascii;
    for (size_t i = 0; i < kept.size();) {
        if (kept.compare(i, decimal.size(), decimal) == 0) {
            ascii += L'.';
            i += decimal.size();
            continue;
        }
        const size_t native = format.nativeDigits.find(kept[i]);
        ascii += native != std::wstring::npos && native < 10 ? static_cast<wchar_t>(L'0' + native) : kept[i];
        ++i;
    }
    return ReadLeadingNumber(ascii);
}
