/*
 * Formats and parses numbers, first with hand-built locale settings so that the results don't
 * depend on the machine, then with the locale taken from the environment.
 */
#include "core/LocaleNumber.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Grouping strings hold group sizes as bytes, counted from the decimal point, and the last size
// repeats: "\3" alone gives 1.234.567.
LocaleNumberFormat German()
{
    LocaleNumberFormat f;
    f.decimalPoint = L",";
    f.thousandsSep = L".";
    f.grouping = "\3";
    f.monDecimalPoint = L",";
    f.monThousandsSep = L".";
    f.monGrouping = "\3\3";
    f.currencySymbol = L"€";
    f.fracDigits = 2;
    f.symbolPrecedes = false;
    f.symbolSeparatedBySpace = true;
    return f;
}

} // namespace

TEST(LocaleNumber, FormatsWithTheLocalesSeparators)
{
    const LocaleNumberFormat de = German();
    EXPECT_EQ(FormatLocaleNumber(1234567.891, false, de), L"1.234.567,89");
    EXPECT_EQ(FormatLocaleNumber(-1234.5, true, de), L"-1.234,50 €");
    EXPECT_EQ(FormatLocaleNumber(999, true, de), L"999,00 €");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(FormatLocaleNumber(-0.001, false, de), L"0,00");
    EXPECT_EQ(FormatLocaleNumber(1.0 / 0.0, false, de), L"");
    // The value goes to the platform as "%f" prints it, and is rounded there: 2.675 is
    // "2.675000", though the double lies just below it.
    EXPECT_EQ(FormatLocaleNumber(2.675, false, de), L"2,68");
    // "0.125000" is a tie at two decimals and goes up; rounding half to even would give 0,12.
    EXPECT_EQ(FormatLocaleNumber(0.125, true, de), L"0,13 €");
    // More than the 200 characters the platform is given: nothing.
    EXPECT_EQ(FormatLocaleNumber(1e300, false, de), L"");
    // One group of three, then groups of two: 12345678 becomes 1.23.45.678.
    LocaleNumberFormat indian = de;
    indian.grouping = "\3\2";
    EXPECT_EQ(FormatLocaleNumber(12345678, false, indian), L"1.23.45.678,00");
}

TEST(LocaleNumber, ParsesTypedPrices)
{
    const LocaleNumberFormat de = German();
    // Leading blanks, the thousands separators and the trailing symbol are all skipped.
    EXPECT_DOUBLE_EQ(ParseLocaleNumber(L" \t1.234,50 €", de), 1234.5);
    EXPECT_DOUBLE_EQ(ParseLocaleNumber(L"", de), 0);
    // The flag adds the thousands separator after the decimal point.
    EXPECT_EQ(GetNumericChars(true, de), L"01234567890123456789,.");
    EXPECT_EQ(GetNumericChars(false, de), L"01234567890123456789,");
    LocaleNumberFormat arabic = de;
    arabic.nativeDigits = L"٠١٢٣٤٥٦٧٨٩";
    // Native digits are read with the format's own decimal comma.
    EXPECT_DOUBLE_EQ(ParseLocaleNumber(L"١٢,٥", arabic), 12.5);
}

TEST(LocaleNumber, CLocaleOfTheEnvironment)
{
    // LC_ALL overrides the other locale variables. It stays set for the rest of the process.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(FormatLocaleNumber(1234.5, false), L"1234.50");
    EXPECT_EQ(FormatLocaleNumber(1234.5, true), L"1234.50");
    EXPECT_DOUBLE_EQ(ParseLocaleNumber(L"$1,234.50"), 1234.5);
    EXPECT_EQ(GetNumericChars(true), L"01234567890123456789.,");
}
