/*
 * Checks how measurements are turned into text and how typed text is read back. Lengths are inches
 * throughout, whichever unit system is shown. The formatting and parsing functions take no unit
 * argument: they follow the system set by the UnitSystem object in scope, so one has to be alive
 * before a call whose result depends on it. Tables carry an imperial and a metric expectation for
 * the same input, and round trip tests feed formatted text back to the parsers.
 */
#include "core/Measure.h"

#include "core/Vec3.h"
#include "core/tests/UnitSystem.h"

#include <cmath>
#include <gtest/gtest.h>

#include <limits>

namespace {

// One input with its text in both systems. The value is in inches, or square or cubic inches, for
// the kinds that measure length, area or volume.
struct FormatCase
{
    int kind;
    float value;
    int decimals;
    const wchar_t* imperial;
    const wchar_t* metric;
};

// Inches round before feet are split off: 23.99 at one decimal becomes 24.0 and prints as 2', not
// 1'-12". In metric, 12.5 * 0.0254 = 0.3175 gives 0.32 m, while 0.2 inches is small enough to
// change to centimetres, 0.51 cm. Trailing zeros are dropped. Kinds 12 to 17 carry their own unit,
// so both columns agree, and the unknown kinds 20 and -1 give an empty text.
const FormatCase kFormatCases[] = {
    {1, 12.5f, 0, L"1'-1\"", L"0.32 m"},
    {1, 12.5f, 1, L"1'-0.5\"", L"0.32 m"},
    {1, 23.99f, 1, L"2'", L"0.61 m"},
    {1, 23.99f, 2, L"1'-11.99\"", L"0.61 m"},
    {1, -18, 0, L"-1'-6\"", L"-0.46 m"},
    {1, 0.2f, 0, L"0'", L"0.51 cm"},
    {1, 0, 0, L"0'", L"0 m"},
    {1, -0.001f, 0, L"0'", L"0 cm"}, // below half the last decimal: no sign
    {1, 6, 0, L"6\"", L"0.15 m"},
    {1, 120, 0, L"10'", L"3.05 m"},
    {2, 12.5f, 0, L"13\"", L"318 mm"},
    {2, 0, 0, L"0\"", L"0 mm"},
    {13, 12.5f, 0, L"12.5\"", L"12.5\""},
    {12, 30, 0, L"2.5'", L"2.5'"},
    {14, 30, 0, L"2'-6\"", L"2'-6\""},
    {15, 30, 0, L"0.76 m", L"0.76 m"},
    {16, 30, 0, L"762 mm", L"762 mm"},
    {17, 30, 0, L"762", L"762"},
    {9, 144, 0, L"1 sq ft", L"0 sq m"},
    {9, 1550, 2, L"10.76 sq ft", L"1 sq m"},
    {10, 1728, 3, L"1 cu ft", L"0.028 cu m"},
    {11, 1728, 1, L"7.5 gals.", L"28.3 L"},
    {7, 10, 2, L"10 ft/s", L"3.05 m/s"},
    {8, 10, 1, L"10 in/s", L"25.4 cm/s"},
    {3, 44.5f, 0, L"45°", L"45°"},
    {3, -44.5f, 0, L"-45°", L"-45°"},
    {3, 12.25f, 1, L"12.3°", L"12.3°"},
    {4, 45, 0, L"45 °/s", L"45 °/s"},
    {4, 4.5f, 1, L"4.5 °/s", L"4.5 °/s"},
    {5, 2.5f, 1, L"2.5 s", L"2.5 s"},
    {6, 12.345f, 1, L"12.3%", L"12.3%"},
    {18, 6500, 0, L"6500 K", L"6500 K"},
    {19, 1.37f, 2, L"1.35", L"1.35"},
    {0, 2.5f, 0, L"3", L"3"},
    {0, -2.5f, 0, L"-3", L"-3"},
    {0, 100, 2, L"100", L"100"},
    {0, 3.14159f, 3, L"3.142", L"3.142"},
    {0, -0.004f, 2, L"0", L"0"},
    {20, 5, 0, L"", L""},
    {-1, 5, 0, L"", L""},
};

TEST(FormatValue, CasesInBothUnitSystems)
{
    for (const bool metric : {false, true}) {
        // Lives for one turn of the loop, so the whole table runs under a single system.
        UnitSystem units(metric);
        for (const FormatCase& c : kFormatCases)
            EXPECT_EQ(FormatValue(c.kind, c.value, c.decimals), metric ? c.metric : c.imperial)
                << "kind " << c.kind << " value " << c.value << " decimals " << c.decimals
                << (metric ? " metric" : " imperial");
    }
}

// Both values are beyond a 32-bit int, so a conversion through one would overflow. A float holds
// them exactly, which is why every digit can be expected.
TEST(FormatNumber, HugeValuesStillPrint)
{
    EXPECT_EQ(FormatNumber(3e9f, 0), L"3000000000");
    EXPECT_EQ(FormatNumber(-1e10f, 2), L"-10000000000");
}

// 1e12 inches is about 8.3e10 feet, more than an int holds, so the feet stop at a bound that keeps
// its sign. NaN reads as 0'.
TEST(FormatLengthImperial, LengthsBeyondAnIntOfFeetAreBounded)
{
    EXPECT_EQ(FormatLengthImperial(1e12f, 0, false), L"2147483008'");
    EXPECT_EQ(FormatLengthImperial(-std::numeric_limits<float>::infinity(), 0, false), L"-2147483008'");
    EXPECT_EQ(FormatLengthImperial(std::numeric_limits<float>::quiet_NaN(), 0, false), L"0'");
    EXPECT_EQ(FormatLengthImperial(30, 0, false), L"2'-6\"");
}

// Display quantities are rounded more coarsely than FormatValue: 125 inches is 10.42 ft and shows
// as 10, and 100 inches is 2.54 m and shows as 2.5. Kind 6 has no unit to convert and passes
// through unchanged.
TEST(DisplayQuantity, ConvertsAndRounds)
{
    {
        // The inner block ends this object before the metric one is made.
        UnitSystem units(false);
        EXPECT_EQ(ConvertToDisplayUnits(1, 125), 10);
        EXPECT_EQ(ConvertToDisplayUnits(9, 144 * 2.6f), 3);
        EXPECT_EQ(ConvertToDisplayUnits(6, 7.25f), 7.25f);
        EXPECT_EQ(FormatDisplayQuantity(1, 125), L"10 ft");
        EXPECT_EQ(FormatDisplayQuantity(10, 1728 * 3), L"3 cu ft");
        EXPECT_EQ(FormatDisplayQuantity(0, 7.6f), L"8");
    }
    UnitSystem units(true);
    EXPECT_FLOAT_EQ(ConvertToDisplayUnits(1, 100), 2.5f);
    EXPECT_EQ(FormatDisplayQuantity(1, 100), L"2.5 m");
    EXPECT_EQ(FormatDisplayQuantity(9, 15500), L"10 sq m");
}

// Choice 0 is the ordinary length kind 1, and choices 1 to 6 lead to the fixed-unit kinds 12 to
// 17. An index outside the list falls back to 1.
TEST(DimensionUnitKind, MapsLabelUnits)
{
    const int expected[] = {1, 12, 13, 14, 15, 16, 17};
    for (int choice = 0; choice < 7; ++choice)
        EXPECT_EQ(DimensionUnitKind(choice), expected[choice]);
    EXPECT_EQ(DimensionUnitKind(7), 1);
    EXPECT_EQ(DimensionUnitKind(-1), 1);
}

// An age past the maximum prints the maximum with a plus: 130 of 120 months is "10+ years". Below
// a year the text counts months. Otherwise 18 months is 1.5 years, rounded to 2 unless decimals
// are asked for.
TEST(FormatAge, Cases)
{
    struct Case
    {
        float months, maxMonths;
        bool decimalYears;
        const wchar_t* text;
    } cases[] = {
        {1, 120, false, L"1 month"},    {5, 1, false, L"1+ months"},
        {6, 120, false, L"6 months"},   {0, 120, false, L"0 months"},
        {12, 120, false, L"1 year"},    {13, 120, false, L"1 year"},
        {18, 120, false, L"2 years"},   {18, 120, true, L"1.5 years"},
        {24, 120, true, L"2 years"},    {130, 120, true, L"10+ years"},
        {130, 12, false, L"1+ years"},  {150, 120, false, L"10+ years"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAge(c.months, c.maxMonths, c.decimalYears), c.text) << c.months;
}

// With hours present the minutes are not padded: 3907 = 3600 + 5 * 60 + 7 gives 1:5:07. The
// remaining time never shows zero, starting at 5 seconds. It changes to minutes after 55 seconds,
// and 120 still reads as one minute while 121 reads as two.
TEST(FormatTime, ClockProgressAndRemaining)
{
    EXPECT_EQ(FormatClockTime(125), L"2:05");
    EXPECT_EQ(FormatClockTime(3907), L"1:5:07");
    EXPECT_EQ(FormatClockTime(0), L"0:00");
    EXPECT_EQ(FormatTimeProgress(5, 65), L"0:05 / 1:05");
    EXPECT_EQ(FormatTimeRemaining(0), L"Time Remaining: 5 Seconds");
    EXPECT_EQ(FormatTimeRemaining(55), L"Time Remaining: 60 Seconds");
    EXPECT_EQ(FormatTimeRemaining(56), L"Time Remaining: 1 Minute");
    EXPECT_EQ(FormatTimeRemaining(120), L"Time Remaining: 1 Minute");
    EXPECT_EQ(FormatTimeRemaining(121), L"Time Remaining: 2 Minutes");
}

// A plan direction at the given angle from north (+Z) towards east (+X).
Vec3 Bearing(double degrees)
{
    // Worked in double and narrowed at the end, since the tests look at single seconds of arc.
    const double r = degrees * M_PI / 180;
    return {static_cast<float>(std::sin(r)), 0, static_cast<float>(std::cos(r))};
}

// The angle is counted from north or south, whichever is nearer, towards east or west: 200 degrees
// is 20 past south, so S 20 W. Due north and due south leave out the second letter, and exactly 90
// counts from north. As for seconds, 0.504167 * 60 is 30.25 minutes, hence 30'15".
TEST(FormatBearing, Cases)
{
    const Vec3 north{0, 0, 1};
    EXPECT_EQ(FormatBearing(Bearing(0), north), L"N 0°0'0\"");
    EXPECT_EQ(FormatBearing(Bearing(180), north), L"S 0°0'0\"");
    EXPECT_EQ(FormatBearing(Bearing(45.504167), north), L"N 45°30'15\" E");
    EXPECT_EQ(FormatBearing(Bearing(200), north), L"S 20°0'0\" W");
    EXPECT_EQ(FormatBearing(Bearing(90), north), L"N 90°0'0\" E");
    EXPECT_EQ(FormatBearing(Bearing(135), north), L"S 45°0'0\" E");
    EXPECT_EQ(FormatBearing(Bearing(300), north), L"N 60°0'0\" W");
    // A turned north turns every bearing with it.
    EXPECT_EQ(FormatBearing(Bearing(100), Bearing(55)), L"N 45°0'0\" E");
    // Seconds that round up to a minute carry into the minutes.
    EXPECT_EQ(FormatBearing(Bearing(10 + 59.0 / 60 + 59.9 / 3600), north), L"N 11°0'0\" E");
}

// Expected inches under each system. The two differ where the text names no unit.
struct ParseCase
{
    const wchar_t* text;
    float imperial, metric;
};

// A bare number is feet or metres: "5" is 60 inches, or 5 m = 196.85. A trailing space turns the
// imperial reading into inches. A dash between numbers separates feet from inches in both systems,
// and a fraction over zero is ignored. Speeds come back as inches per second, so 10 mph is 176.
// Text that does not parse as a whole, such as "5 feet" or "1e", gives 0.
const ParseCase kParseCases[] = {
    {L"5", 60, 196.85f},
    {L"5 ", 5, 196.85f},
    {L"5'6", 66, 66},
    {L"5' 6 1/2\"", 66.5f, 66.5f},
    {L"5'-6\"", 66, 66},
    {L"5 ft 6 in", 66, 66},
    {L"5FT", 60, 60},
    {L"5-6", 66, 66},
    {L"-5'6", -66, -66},
    {L"+5'", 60, 60},
    {L"6\"", 6, 6},
    {L"1/2", 6, 19.685f},
    {L"6 1/2", 78, 255.91f},
    {L"5 1/0", 60, 196.85f},
    {L"150 cm", 59.055f, 59.055f},
    {L"1500mm", 59.055f, 59.055f},
    {L"2 M", 78.74f, 78.74f},
    {L"10 mph", 176, 176},
    {L"10 kph", 109.36f, 109.36f},
    {L"3 m/s", 118.11f, 118.11f},
    {L"10 in/s", 10, 10},
    {L"5 feet", 0, 0},
    {L"5 inches", 0, 0},
    {L"", 0, 0},
    {L"abc", 0, 0},
    {L"1.2.3", 0, 0},
    {L"5'6\" extra", 0, 0},
    // Numbers with an exponent, as the C-locale reading takes them.
    {L"2e1", 240, 787.4f},
    {L"15e-2 m", 5.9055f, 5.9055f},
    {L"1E+1\"", 10, 10},
    {L"1e", 0, 0},
    {L"1e-", 0, 0},
};

// The tolerance covers expectations written to two or three decimals. The text is narrowed for the
// message because a narrow stream does not print wide strings.
TEST(ParseLength, CasesInBothUnitSystems)
{
    for (const bool metric : {false, true}) {
        UnitSystem units(metric);
        for (const ParseCase& c : kParseCases) {
            const float expected = metric ? c.metric : c.imperial;
            EXPECT_NEAR(ParseLength(c.text), expected, 0.01f)
                << "\"" << std::string(c.text, c.text + wcslen(c.text)) << "\""
                << (metric ? " metric" : " imperial");
        }
    }
}

// A length typed far past any range reads as a length that large, which a field clamps to its
// limit, never as no length (0); past the float range it is the largest float.
TEST(ParseLength, HugeNumbersStayHugeAndFinite)
{
    for (const bool metric : {false, true}) {
        UnitSystem units(metric);
        // A bare number grows when converted to inches, by 12 or about 39.37, so 1e30 is a lower
        // limit in both systems.
        EXPECT_GE(ParseLength(L"1e30"), 1e30f) << metric;
        EXPECT_LE(ParseLength(L"-1e30"), -1e30f) << metric;
        EXPECT_EQ(ParseLength(L"1e300"), std::numeric_limits<float>::max()) << metric;
        EXPECT_EQ(ParseLength(L"-1e300'"), -std::numeric_limits<float>::max()) << metric;
    }
}

// Metric text keeps two decimals of a metre, so up to 0.005 m, or 0.197 inches, is lost; hence the
// wider tolerance of 0.2.
TEST(ParseLength, FormattedLengthsReadBack)
{
    for (const bool metric : {false, true}) {
        UnitSystem units(metric);
        for (const float inches : {0.5f, 6.0f, 12.5f, 66.0f, 1234.0f, -30.0f})
            EXPECT_NEAR(ParseLength(FormatValue(1, inches, 2)), inches, metric ? 0.2f : 0.01f)
                << inches;
    }
}

// The kind chooses the reading and the unit of the result: 10 mph is 176 inches per second for
// kind 8 but 176 / 12 feet per second for kind 7. Plain numbers skip leading space and ignore what
// follows. Kind 13 can be formatted but is not read back, and gives 0 like an unknown kind.
TEST(ParseValue, ByKind)
{
    UnitSystem units(false);
    EXPECT_FLOAT_EQ(ParseValue(0, L" 12.5 things"), 12.5f);
    EXPECT_FLOAT_EQ(ParseValue(3, L"-45°"), -45);
    EXPECT_FLOAT_EQ(ParseValue(1, L"5'6"), 66);
    EXPECT_FLOAT_EQ(ParseValue(8, L"10"), 120); // a bare number is feet, even for speeds
    EXPECT_FLOAT_EQ(ParseValue(8, L"10 in/s"), 10);
    EXPECT_FLOAT_EQ(ParseValue(7, L"10 mph"), 176.0f / 12);
    EXPECT_FLOAT_EQ(ParseValue(13, L"5"), 0);
    EXPECT_FLOAT_EQ(ParseValue(42, L"5"), 0);
}

// The result is in months. A number without a letter is years, so "1.5" is 18, and a second number
// after the years is months: 2 * 12 + 6 = 30.
TEST(ParseAge, Cases)
{
    const std::pair<const wchar_t*, float> cases[] = {
        {L"2", 24},     {L"2y6", 30},   {L"2y 6m", 30}, {L"1.5", 18}, {L"6m", 6},
        {L"6 months", 6}, {L"2 years", 24}, {L"", 0},   {L"x", 0},
    };
    for (const auto& [text, months] : cases)
        EXPECT_FLOAT_EQ(ParseAge(text), months) << std::string(text, text + wcslen(text));
}

// Gives degrees clockwise from north: S45E is 180 - 45 = 135 and S45W is 180 + 45 = 225. Without a
// second letter a southern angle counts as west. A text that does not begin with N or S in either
// case gives 0, and an angle too large stops at 359.99.
TEST(ParseBearing, Cases)
{
    const std::pair<const wchar_t*, float> cases[] = {
        {L"N 45°30'15\" E", 45.504167f}, {L"N45E", 45}, {L"N 45 E", 45}, {L"S45E", 135},
        {L"S45W", 225}, {L"S45", 225}, {L"N45W", 315}, {L"E45", 0}, {L"\t n 10 30 e", 10.5f},
        {L"N 0°0'0\"", 0}, {L"S 0°0'0\"", 180}, {L"N 400 E", 359.99f}, {L"N", 0}, {L"", 0},
    };
    for (const auto& [text, degrees] : cases)
        EXPECT_NEAR(ParseBearing(text), degrees, 1e-3f) << std::string(text, text + wcslen(text));
}

// The text holds whole seconds, so rounding costs at most half a second, about 0.00014 degrees,
// well within the tolerance.
TEST(ParseBearing, ReadsWhatFormatBearingWrites)
{
    UnitSystem units(false);
    for (const double degrees : {0.0, 12.5, 89.99, 90.0, 135.25, 180.0, 225.75, 300.1})
        EXPECT_NEAR(ParseBearing(FormatBearing(Bearing(degrees), {0, 0, 1})), degrees, 1e-3) << degrees;
}

// The added unit is inches or centimetres, not the feet or metres ParseLength takes for a bare
// number: "5" alone would read as 60 inches, "5\"" as 5. So whether this runs before parsing
// changes the value.
TEST(AppendDefaultLengthUnit, AddsTheSystemsUnit)
{
    {
        UnitSystem units(false);
        std::wstring bare = L"5", marked = L"5'";
        AppendDefaultLengthUnit(bare);
        AppendDefaultLengthUnit(marked);
        EXPECT_EQ(bare, L"5\"");
        EXPECT_EQ(marked, L"5'");
    }
    UnitSystem units(true);
    std::wstring bare = L"5", metres = L"5 m";
    AppendDefaultLengthUnit(bare);
    AppendDefaultLengthUnit(metres); // "m" is one of the characters of "cm"
    EXPECT_EQ(bare, L"5cm");
    EXPECT_EQ(metres, L"5 m");
}

// A unit already typed is kept even when it belongs to the other system, such as 2 mm under
// imperial.
TEST(AppendDefaultPaperUnit, BareNumbersArePaperUnits)
{
    struct Case
    {
        bool metric;
        const wchar_t* typed;
        const wchar_t* expected;
    } cases[] = {
        {false, L"0.5", L"0.5\""}, {true, L"0.5", L"0.5cm"}, {false, L"2 mm", L"2 mm"},
        {true, L"2 mm", L"2 mm"},  {false, L"3'", L"3'"},    {true, L"4\"", L"4\""},
    };
    for (const Case& c : cases) {
        UnitSystem units(c.metric);
        std::wstring text = c.typed;
        AppendDefaultPaperUnit(text);
        EXPECT_EQ(text, c.expected);
    }
}

} // namespace
