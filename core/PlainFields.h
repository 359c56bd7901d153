#pragma once

// Values as this program writes them: plain decimals ("-12.5", "3") and integers, separated by
// single commas. Read from wide text, or from UTF-16 little-endian units where they lie in a
// stream's memory (Utf16LeUnits), by one reading: both give the same results to the bit.
// Included by the few readers of many numbers only: it carries the library's number reader.
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

// UTF-16 little-endian units where they lie in bytes, taken one at a time as a pointer would be.
struct Utf16LeUnits
{
    const uint8_t* at = nullptr;

    static_assert(std::endian::native == std::endian::little, "units are read as they lie");
    char16_t operator*() const { return (*this)[0]; }
    char16_t operator[](size_t i) const
    {
        char16_t unit;
        std::memcpy(&unit, at + 2 * i, sizeof unit);
        return unit;
    }
    Utf16LeUnits& operator++()
    {
        at += 2;
        return *this;
    }
    Utf16LeUnits operator+(size_t n) const { return {at + 2 * n}; }
    friend bool operator<(Utf16LeUnits a, Utf16LeUnits b) { return a.at < b.at; }
    friend bool operator==(Utf16LeUnits a, Utf16LeUnits b) { return a.at == b.at; }
};

// The general reading of the n units from begin, for ReadPlainDecimalUnits: kept out of the
// short ways, which are taken into their callers.
template <class Units>
[[gnu::noinline]] bool ReadPlainDecimalByLibrary(Units begin, size_t n, float& value)
{
    char ascii[64];
    for (size_t i = 0; i < n; ++i)
        ascii[i] = static_cast<char>(begin[i]);
    const auto result = std::from_chars(ascii, ascii + n, value);
    return result.ec == std::errc() && result.ptr == ascii + n;
}

// ReadPlainDecimal (core/TextUtil.h) over any units: wide characters or Utf16LeUnits. Taken into
// its callers: a design reads millions of numbers.
template <class Units>
[[gnu::always_inline]] inline bool ReadPlainDecimalUnits(Units& p, const Units end, float& value)
{
    // Measured as a copy into 64 characters would take it (at most 60 digits: a longer run
    // stops short and fails what follows), reading the digits as they go by.
    const Units begin = p;
    size_t n = 0;
    uint64_t mantissa = 0;  // wraps on long runs, which never take the short ways
    const auto takeDigits = [&] {
        for (; n < 60 && p < end; ++p, ++n) {
            // One test for both bounds: a unit below "0" wraps far above 9.
            const uint32_t digit = static_cast<uint32_t>(*p) - uint32_t('0');
            if (digit > 9)
                break;
            mantissa = mantissa * 10 + digit;
        }
    };
    if (p < end && *p == '-')
        ++n, ++p;
    const size_t sign = n;
    takeDigits();
    value = 0.0f;
    if (n == sign)
        return false;
    const size_t whole = n;
    if (p < end && *p == '.') {
        ++n, ++p;
        takeDigits();
    }
    // Few digits: the digits as an integer and the power of ten are both exact floats, so one
    // division rounds correctly, as the general reader does.
    const size_t decimals = n > whole ? n - whole - 1 : 0;
    if (n - sign <= 12 && decimals <= 10 && mantissa <= (uint64_t(1) << 24)) {
        static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                            1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
        // A whole number is its digits (dividing by one changes no float): most values of a
        // design are "0" or a few whole inches, and take no division.
        value = decimals == 0 ? float(mantissa) : float(mantissa) / kPowers[decimals];
        value = sign ? -value : value;
        return true;
    }
    // Up to 19 digits the integer is exact, and below 2^53 it and the powers of ten up to 10^22
    // are exact doubles: their quotient is the value rounded once, to double. Rounded again to
    // float it is the value rounded to float, unless the double fell exactly halfway between
    // two floats, where the first rounding may have decided the tie.
    const size_t count = n - sign - (n > whole ? 1 : 0);
    if (count <= 19 && decimals <= 22 && mantissa < (uint64_t(1) << 53)) {
        static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const double quotient = double(mantissa) / kExact[decimals];
        uint64_t bits;
        std::memcpy(&bits, &quotient, sizeof bits);
        // Every quotient here is 0 or above 1e-22, a normal float: its halfway points have the
        // 29 bits below a float's last place at exactly 1000...0.
        constexpr uint64_t kBelowFloat = (uint64_t(1) << 29) - 1;
        if ((bits & kBelowFloat) != (uint64_t(1) << 28)) {
            value = float(quotient);
            value = sign ? -value : value;
            return true;
        }
    }
    return ReadPlainDecimalByLibrary(begin, n, value);
}

// The fields of one value, read in order. Anything but plain fields (exponents, blanks, signs
// other than a leading minus, words, missing fields, text left over) fails it, and the caller's
// general reader takes the value, whose results on plain text are the same.
template <class Units>
class PlainFields
{
public:
    PlainFields() = default;
    PlainFields(Units begin, Units end) : m_p(begin), m_end(end) {}

    [[gnu::always_inline]] float Float()
    {
        float value = 0.0f;
        m_ok = m_ok && ReadPlainDecimalUnits(m_p, m_end, value);
        return value;
    }
    // At most nine digits, so that no integer read here overflows.
    int Int()
    {
        Units p = m_p;
        const bool negative = p < m_end && *p == '-';
        if (negative)
            ++p;
        int value = 0, digits = 0;
        for (; digits < 9 && p < m_end; ++p, ++digits) {
            const uint32_t digit = static_cast<uint32_t>(*p) - uint32_t('0');
            if (digit > 9)
                break;
            value = value * 10 + static_cast<int>(digit);
        }
        m_ok = m_ok && digits > 0;
        m_p = p;
        return negative ? -value : value;
    }
    void Comma()
    {
        m_ok = m_ok && m_p < m_end && *m_p == ',';
        if (m_ok)
            ++m_p;
    }
    bool Ok() const { return m_ok; }
    // Where the reading stands.
    Units At() const { return m_p; }
    // Takes the units up to to as a field, read by other means.
    void SkipTo(Units to) { m_p = to; }
    // Every field read and nothing left over.
    bool Done() const { return m_ok && m_p == m_end; }

private:
    Units m_p{};
    Units m_end{};
    bool m_ok = true;
};
