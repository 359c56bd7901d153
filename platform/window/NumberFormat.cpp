/*
 * Turns a plain number text into a wide text with a locale's separators, digit grouping and, for
 * prices, currency symbol. Both public formatters run Format, which splits and rounds the text
 * with ReadNumberText, groups the whole part with GroupDigits, adds decimal point, symbol and
 * sign, and hands the result to Deliver. The work is done on digit characters, not on a
 * floating-point value, so long numbers lose no digits. Without a given format the user's is taken
 * from a per-thread cache that is keyed by the locale environment. Reading that format switches
 * the calling thread's locale for a moment and puts it back before returning.
 */
#include "platform/window/NumberFormat.h"

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <langinfo.h>
#include <locale.h>
#include <vector>

namespace {

std::wstring Widen(const char* text)
{
    std::wstring out;
    if (!text)
        return out;
    std::mbstate_t state{};
    const char* p = text;
    // The locale's texts are in its own encoding; this thread's locale reads them.
    const size_t n = std::mbsrtowcs(nullptr, &p, 0, &state);
    // A text that is invalid in the locale's encoding is still kept: its bytes become the
    // characters of the same number, so 0xA0 gives U+00A0.
    if (n == static_cast<size_t>(-1)) {
        for (; *text; ++text)
            out += static_cast<wchar_t>(static_cast<unsigned char>(*text));
        return out;
    }
    // n leaves out the terminating zero, and the second pass writes exactly n characters; the
    // string keeps its own terminator. Pointer and shift state start afresh for that pass.
    out.resize(n);
    p = text;
    state = {};
    std::mbsrtowcs(out.data(), &p, n, &state);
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
        // The zero is added for an unset variable too, so every variable keeps its place in the
        // key, and an unset one differs from one set to an empty text.
        key += '\0';
    }
    return key;
}

NumberFormatInfo ReadUserFormat()
{
    NumberFormatInfo format;
    locale_t user = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    // An environment naming a locale that is not installed makes newlocale fail; the C locale then
    // stands in, and if even that fails the struct's defaults are returned.
    if (!user)
        user = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (!user)
        return format;
    // localeconv reads the calling thread's locale; switch to the user's for the moment.
    const locale_t previous = uselocale(user);
    const lconv* conv = localeconv();
    // localeconv's strings belong to the library and may change with the locale, so they are
    // copied here, while the user's locale is still active for Widen.
    format.decimalPoint = Widen(conv->decimal_point);
    format.thousandsSep = Widen(conv->thousands_sep);
    format.grouping = conv->grouping;
    format.monDecimalPoint = Widen(conv->mon_decimal_point);
    format.monThousandsSep = Widen(conv->mon_thousands_sep);
    format.monGrouping = conv->mon_grouping;
    format.currencySymbol = Widen(conv->currency_symbol);
    // CHAR_MAX is localeconv's mark for "not given", as in the C locale; prices then show two
    // decimals.
    format.fracDigits = conv->frac_digits == CHAR_MAX ? 2 : conv->frac_digits;
    format.symbolPrecedes = conv->p_cs_precedes != 0; // CHAR_MAX (unknown) reads as before
    format.symbolSeparatedBySpace = conv->p_sep_by_space == 1;
    if (format.decimalPoint.empty())
        format.decimalPoint = L".";
#ifdef _NL_CTYPE_OUTDIGIT0_MB
    std::wstring digits;
    for (int i = 0; i < 10; ++i) {
        // The locale's digits are taken only when all ten are single characters; otherwise the
        // default 0 to 9 stays.
        const std::wstring d = Widen(nl_langinfo_l(static_cast<nl_item>(_NL_CTYPE_OUTDIGIT0_MB + i), user));
        if (d.size() != 1)
            break;
        digits += d;
    }
    if (digits.size() == 10)
        format.nativeDigits = digits;
#endif
    // The thread has to leave the locale before it is freed, as freeing a locale in use is
    // undefined.
    uselocale(previous);
    freelocale(user);
    return format;
}

// Groups the digits of a whole number by a localeconv grouping string.
std::wstring GroupDigits(const std::wstring& digits, const std::string& grouping, const std::wstring& separator)
{
    // Groups are cut from the right and joined in reverse. "1234567" with sizes 3, 2 gives "567",
    // "34", "12" and so "12,34,567"; with the single size 3, which repeats, it gives "1,234,567".
    if (separator.empty() || grouping.empty())
        return digits;
    std::vector<std::wstring> groups;
    size_t remaining = digits.size();
    size_t groupIndex = 0;
    size_t groupSize = static_cast<unsigned char>(grouping[0]);
    while (remaining > 0) {
        // A size of 0 or CHAR_MAX ends the grouping: the digits left form one group, as they do
        // when they fit the current size.
        if (groupSize == 0 || groupSize == CHAR_MAX || groupSize >= remaining) {
            groups.push_back(digits.substr(0, remaining));
            break;
        }
        groups.push_back(digits.substr(remaining - groupSize, groupSize));
        remaining -= groupSize;
        if (groupIndex + 1 < grouping.size())
            groupSize = static_cast<unsigned char>(grouping[++groupIndex]);
    }
    std::wstring out;
    for (size_t i = groups.size(); i-- > 0;) {
        out += groups[i];
        if (i)
            out += separator;
    }
    return out;
}

// The number text split and rounded half up to `decimals`: false when it is no number.
bool ReadNumberText(const wchar_t* value, int decimals, bool& negative, std::wstring& whole, std::wstring& fraction)
{
    if (!value)
        return false;
    const wchar_t* p = value;
    negative = *p == L'-';
    if (negative)
        ++p;
    for (; *p >= L'0' && *p <= L'9'; ++p)
        whole += *p;
    if (*p == L'.')
        for (++p; *p >= L'0' && *p <= L'9'; ++p)
            fraction += *p;
    // Text after the digits is refused, so "1e3" and "5 " are no numbers, nor are "-" and "."
    // alone; ".5" and "5." pass.
    if (*p != 0 || (whole.empty() && fraction.empty()))
        return false;
    if (whole.empty())
        whole = L"0";
    // decimals must not be negative, as it indexes and sizes the fraction. Only the first dropped
    // digit decides the rounding.
    const bool roundUp = static_cast<int>(fraction.size()) > decimals && fraction[size_t(decimals)] >= L'5';
    fraction.resize(size_t(decimals), L'0');
    if (roundUp) {
        // The carry runs through whole and fraction as one digit string: "9.995" at two decimals
        // becomes "999", then "000", then "1000", which splits into "10" and "00".
        std::wstring digits = whole + fraction;
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == L'9')
            digits[--i] = L'0';
        if (i == 0)
            digits.insert(digits.begin(), L'1');
        else
            ++digits[i - 1];
        whole = digits.substr(0, digits.size() - fraction.size());
        fraction = digits.substr(whole.size());
    }
    while (whole.size() > 1 && whole[0] == L'0')
        whole.erase(0, 1);
    // A value that rounds to zero shows no sign.
    negative = negative && (whole != L"0" || fraction.find_first_not_of(L'0') != std::wstring::npos);
    return true;
}

int Deliver(const std::wstring& text, wchar_t* out, int outChars)
{
    if (!out || outChars <= 0)
        return 0;
    // The terminating zero needs room as well: "1.50" needs five characters and returns 5. A text
    // that does not fit is not cut but replaced by an empty one.
    if (text.size() + 1 > static_cast<size_t>(outChars)) {
        out[0] = 0;
        return 0;
    }
    text.copy(out, text.size());
    out[text.size()] = 0;
    return static_cast<int>(text.size() + 1);
}

int Format(const wchar_t* value, const NumberFormatInfo& format, bool currency, wchar_t* out, int outChars)
{
    bool negative = false;
    std::wstring whole, fraction;
    if (!ReadNumberText(value, currency ? format.fracDigits : 2, negative, whole, fraction)) {
        // Deliver would count the zero it writes for the empty text, so its result is dropped and
        // 0 reports the failure.
        Deliver(std::wstring(), out, outChars);
        return 0;
    }
    std::wstring number = currency ? GroupDigits(whole, format.monGrouping, format.monThousandsSep)
                                   : GroupDigits(whole, format.grouping, format.thousandsSep);
    if (!fraction.empty()) {
        // A locale without a monetary decimal point, such as C, uses the plain one for prices.
        number += currency && !format.monDecimalPoint.empty() ? format.monDecimalPoint : format.decimalPoint;
        number += fraction;
    }
    if (currency && !format.currencySymbol.empty()) {
        const std::wstring gap = format.symbolSeparatedBySpace ? L" " : L"";
        number = format.symbolPrecedes ? format.currencySymbol + gap + number : number + gap + format.currencySymbol;
    }
    // The sign goes before everything, the currency symbol included: "-$1.50".
    return Deliver(negative ? L"-" + number : number, out, outChars);
}

} // namespace

// Building a locale costs far more than the number it formats, and prices are read and written
// in bulk: the format is kept per thread until the locale environment changes.
NumberFormatInfo UserNumberFormat()
{
    thread_local std::string cachedFor;
    thread_local NumberFormatInfo cached;
    thread_local bool valid = false;
    std::string environment = LocaleEnvironment();
    // The environment is compared on every call, so a change made while the program runs takes
    // effect at the next call on this thread.
    if (!valid || environment != cachedFor) {
        cached = ReadUserFormat();
        cachedFor = std::move(environment);
        valid = true;
    }
    return cached;
}

int GetNumberFormatW(const wchar_t* value, const NumberFormatInfo* format, wchar_t* out, int outChars)
{
    return Format(value, format ? *format : UserNumberFormat(), false, out, outChars);
}

int GetCurrencyFormatW(const wchar_t* value, const NumberFormatInfo* format, wchar_t* out, int outChars)
{
    return Format(value, format ? *format : UserNumberFormat(), true, out, outChars);
}
