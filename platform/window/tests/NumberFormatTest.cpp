// Number texts formatted in a locale's format, as numbers and as prices: separators, grouping,
// rounding half up, the sign of what rounds to zero, and the refusals (no number, a buffer too
// small), counted as the platform counts them: characters written with the terminating zero.
#include "platform/window/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Points for numbers, commas for prices, the symbol first with a blank.
const NumberFormatInfo kSwiss{.decimalPoint = L".", .thousandsSep = L"'", .grouping = "\3", .monDecimalPoint = L",",
                              .monThousandsSep = L" ", .monGrouping = "\3", .currencySymbol = L"CHF", .fracDigits = 2,
                              .symbolPrecedes = true, .symbolSeparatedBySpace = true};

std::wstring Number(const wchar_t* value, const NumberFormatInfo* format, int chars = 200)
{
    wchar_t out[200] = L"x";
    const int n = GetNumberFormatW(value, format, out, chars);
    return n > 0 && size_t(n) == std::wstring(out).size() + 1 ? std::wstring(out) : L"<" + std::to_wstring(n) + L">";
}

std::wstring Price(const wchar_t* value, const NumberFormatInfo* format, int chars = 200)
{
    wchar_t out[200] = L"x";
    const int n = GetCurrencyFormatW(value, format, out, chars);
    return n > 0 && size_t(n) == std::wstring(out).size() + 1 ? std::wstring(out) : L"<" + std::to_wstring(n) + L">";
}

} // namespace

TEST(NumberFormat, NumbersAndPricesInAGivenFormat)
{
    const NumberFormatInfo& ch = kSwiss;
    EXPECT_EQ(Number(L"1234567.891000", &ch), L"1'234'567.89");
    EXPECT_EQ(Number(L"2.675000", &ch), L"2.68");
    EXPECT_EQ(Number(L"999.995000", &ch), L"1'000.00");
    EXPECT_EQ(Number(L"-0.004000", &ch), L"0.00");
    EXPECT_EQ(Number(L"-12.5", &ch), L"-12.50");
    EXPECT_EQ(Price(L"-1234.500000", &ch), L"-CHF 1 234,50");
    EXPECT_EQ(Price(L"0.005000", &ch), L"CHF 0,01");
    NumberFormatInfo yen = ch;
    yen.fracDigits = 0;
    yen.currencySymbol = L"¥";
    yen.symbolSeparatedBySpace = false;
    EXPECT_EQ(Price(L"1234.5", &yen), L"¥1 235");
}

TEST(NumberFormat, RefusesWhatIsNoNumberAndABufferTooSmall)
{
    const NumberFormatInfo& ch = kSwiss;
    for (const wchar_t* text : {L"inf", L"-nan", L"", L"-", L"12a", L"1.2.3", L"1e5"})
        EXPECT_EQ(Number(text, &ch), L"<0>") << text;
    EXPECT_EQ(GetNumberFormatW(nullptr, &ch, nullptr, 0), 0);
    // "1'234.00" is 8 characters and its zero.
    EXPECT_EQ(Number(L"1234", &ch, 8), L"<0>");
    EXPECT_EQ(Number(L"1234", &ch, 9), L"1'234.00");
}

TEST(NumberFormat, TheUsersFormatComesFromTheEnvironment)
{
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(Number(L"1234.5", nullptr), L"1234.50");
    EXPECT_EQ(Price(L"1234.5", nullptr), L"1234.50");
    EXPECT_EQ(UserNumberFormat().decimalPoint, L".");
}
