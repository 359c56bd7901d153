/*
 * Turns stored measures into the texts the user reads. FormatValue is the general entry: the value
 * kind and, for some kinds, the unit preference choose a conversion and a suffix, and the number
 * itself is then usually printed by FormatNumber, which rounds and strips trailing zeros.
 * Quantities take a coarser path, in which ConvertToDisplayUnits rounds first and
 * FormatDisplayQuantity adds the unit. Ages, bearings and clock times have formatters of their own
 * that split the value into parts and carry or cap them. Nothing is cached here: unit names come
 * from the string table and the preference from the core host at the time of the call.
 */
#include "core/Measure.h"

#include "core/CoreHost.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "core/Vec3.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {
constexpr wchar_t kFootMark = L'\'';
constexpr wchar_t kInchMark = L'"';
constexpr wchar_t kDegreeMark = L'\u00B0';

// String table ids for LoadStr. The parsers load 9917 to 9920 as well, so the unit names printed
// here are the ones they accept; 9902, 9905 and 9921, absent here, are used only for reading.
enum UnitText : uint32_t {
    kYears = 9900, kYear = 9901, kMonths = 9903, kMonth = 9904, kSeconds = 9906,
    kMetresPerSecond = 9907, kFeetPerSecond = 9908, kCmPerSecond = 9909, kInchesPerSecond = 9910,
    kSquareMetres = 9911, kSquareFeet = 9912, kCubicMetres = 9913, kCubicFeet = 9914,
    kLitres = 9915, kGallons = 9916, kMillimetres = 9917, kCentimetres = 9918, kMetres = 9919,
    kFeet = 9920, kNorth = 9922, kSouth = 9923, kEast = 9924, kWest = 9925,
};

// "number unit" with one blank between.
std::wstring WithUnit(std::wstring number, uint32_t unitText)
{
    number += L' ';
    number += LoadStr(unitText);
    return number;
}

std::wstring Printf(const char* format, auto... args)
{
    // snprintf cuts a longer text at 127 characters instead of overrunning the buffer.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return AsciiToWide(buffer);
}

// The plan angle of a direction: +X is 0, +Z is -pi/2. The same angle as acos of the
// normalised x, negated when z > 0, but atan2 keeps its precision near the x axis, where acos
// would lose arc-seconds of a bearing close to due east or west.
float PlanHeading(const Vec3& v)
{
    // The squared limit means a plan length below 1e-5: too short to have a direction, so the
    // heading is 0.
    if (v.x * v.x + v.z * v.z < 1e-10f)
        return 0;
    // Due west is a case of its own because the negated atan2 would give -pi for z = +0 and +pi
    // for z = -0; both must give +pi, as the acos form does.
    return v.z == 0 && v.x < 0 ? 3.1415927f : -std::atan2(v.z, v.x);
}

} // namespace

bool UsesMetricUnits() { return TheCoreHost().MetricUnits(); }

int RoundHalfAway(double value)
{
    // The limits are tested before the cast, since converting a double outside the int range is
    // undefined.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    // The cast drops the fraction, so half is added on the side away from zero: 2.5 becomes 3, and
    // -2.5 becomes -(int)3.0 = -3.
    return value > 0 ? static_cast<int>(value + 0.5) : -static_cast<int>(0.5 - value);
}

// The decimals are a maximum, not a fixed count: 2.5 with two decimals scales to 250, prints as
// 2.50 and is stripped to 2.5, while 3.999 becomes 400 and ends as 4.
std::wstring FormatNumber(float value, int decimals)
{
    decimals = std::clamp(decimals, 0, 9);
    const float scale = static_cast<float>(std::pow(10.0, decimals));
    const float scaled = value * scale;
    std::string text;
    // Only a scaled value that fits 32 bits goes through the integer. That way also loses the sign
    // of a tiny negative: -0.001 with two decimals rounds to the integer 0 and prints 0, not -0.
    if (std::fabs(scaled) < 2147483647.0f) {
        const int rounded = RoundHalfAway(scaled);
        text = FormatFixed(static_cast<float>(rounded) / scale, decimals);
    } else {
        // Beyond the 32-bit rounding the printer's own rounding takes over.
        text = FormatFixed(value, decimals);
    }
    // Zeros are stripped only behind a decimal point; without this test 100 would shrink to 1.
    if (text.find('.') != std::string::npos) {
        while (text.size() > 1 && text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return AsciiToWide(text);
}

std::wstring FormatFeet(float feet, int decimals)
{
    if (std::fabs(feet) < 1e-5f)
        return L"0'";
    return FormatNumber(feet, decimals) + kFootMark;
}

std::wstring FormatInches(float inches, int decimals)
{
    if (std::fabs(inches) < 1e-5f)
        return L"0\"";
    return FormatNumber(inches, decimals) + kInchMark;
}

// Splits the magnitude into whole feet and a rest in inches and puts the sign in front at the end,
// so that -30.5 becomes 2 feet and 6.5 inches and reads -2'-6.5". With inchesOnly the length stays
// in inches, however long.
std::wstring FormatLengthImperial(float inches, int decimals, bool inchesOnly)
{
    if (inchesOnly)
        return FormatInches(inches, decimals);
    const bool negative = inches < 0;
    // The feet must fit an int: longer lengths (and infinity) show as the longest that does, a
    // length that is no number as 0.
    constexpr float kMaxFeet = 2147483000.0f;
    const float magnitude = std::isnan(inches) ? 0.0f : std::min(std::fabs(inches), kMaxFeet * 12);
    int feet = static_cast<int>(std::min(magnitude / 12, kMaxFeet));
    const float rest = magnitude - static_cast<float>(feet) * 12;
    std::wstring text = FormatNumber(rest, decimals);
    // Reads the printed rest back, so the carry depends on what the user would see. With two
    // decimals 23.999 splits into 1 foot and 11.999, which prints as 12 and must therefore become
    // 2'.
    double restShown = ReadLeadingNumber(text);
    if (std::fabs(restShown - 12) < 1e-5) {
        // The rest rounded up to a whole foot: 1'-12" is written 2'.
        text = L"0";
        ++feet;
        restShown = 0;
    }
    text += kInchMark;
    const bool noInches = std::fabs(restShown) < 1e-5;
    const wchar_t* sign = negative ? L"-" : L"";
    // Zero inches are left out after feet, and feet are left out below one foot: 24 gives 2', 6
    // gives 6". A length that shows as nothing is 0' without a sign.
    if (feet >= 1) {
        std::wstring out = sign + std::to_wstring(feet) + kFootMark;
        if (!noInches)
            out += L'-' + text;
        return out;
    }
    if (noInches)
        return L"0'";
    return sign + text;
}

std::wstring FormatLengthMetric(float inches, int decimals, bool millimetres, bool withUnit)
{
    // An inch is exactly 0.0254 m; the product is taken in double and narrowed once.
    const float metres = static_cast<float>(static_cast<double>(inches) * 0.0254);
    if (millimetres) {
        // Millimetres are whole numbers whatever decimals asks for.
        std::wstring text = FormatNumber(metres * 1000, 0);
        return withUnit ? WithUnit(std::move(text), kMillimetres) : text;
    }
    // Metres and centimetres keep up to two decimals even when fewer are asked for, or short
    // lengths would lose most of their value.
    decimals = std::max(decimals, 2);
    std::wstring text;
    uint32_t unit = kMetres;
    // From 0.1 m up the text is in metres, below that in centimetres: 10 inches gives 0.25 with
    // the metre unit, 3 inches (0.0762 m) gives 7.62 with the centimetre unit. Zero keeps the
    // metre unit.
    if (std::fabs(metres) >= 0.1f) {
        text = FormatNumber(metres, decimals);
    } else if (std::fabs(metres) < 1e-5f) {
        text = L"0";
    } else {
        text = FormatNumber(metres * 100, decimals);
        unit = kCentimetres;
    }
    return withUnit ? WithUnit(std::move(text), unit) : text;
}

// The kind fixes the stored unit of value, and each case converts from it. Kinds that name their
// own unit, from kValueFeet to kValueMillimetresBare, ignore the preference, and an unknown kind
// gives an empty text.
std::wstring FormatValue(int kind, float value, int decimals)
{
    const bool metric = UsesMetricUnits();
    switch (kind) {
    case kValuePlain:
        return FormatNumber(value, decimals);
    case kValueLength:
        return metric ? FormatLengthMetric(value, decimals, false, true)
                      : FormatLengthImperial(value, decimals, false);
    case kValueSmallLength:
        return metric ? FormatLengthMetric(value, decimals, true, true)
                      : FormatLengthImperial(value, decimals, true);
    case kValueAngle:
        if (decimals == 0)
            return std::to_wstring(RoundHalfAway(value)) + kDegreeMark;
        return FormatNumber(value, decimals) + kDegreeMark;
    case kValueAngularSpeed: {
        std::wstring text = decimals == 0 ? std::to_wstring(RoundHalfAway(value))
                                          : FormatNumber(value, decimals);
        text += L' ';
        text += kDegreeMark;
        text += L'/';
        return text + LoadStr(kSeconds);
    }
    case kValueTime:
        return WithUnit(FormatNumber(value, decimals), kSeconds);
    case kValuePercent:
        return FormatNumber(value, decimals) + L'%';
    case kValueSpeedFeet:
        if (metric) {
            // Feet per second go through inches to metres: 10 ft/s is 120 in/s, or 3.048 m/s.
            const float metresPerSecond =
                static_cast<float>(static_cast<float>(value * 12.0f) * 0.0254);
            return WithUnit(FormatNumber(metresPerSecond, decimals), kMetresPerSecond);
        }
        return WithUnit(FormatNumber(value, decimals), kFeetPerSecond);
    case kValueSpeedInches:
        if (metric)
            return WithUnit(FormatNumber(static_cast<float>(value * 2.54), decimals), kCmPerSecond);
        return WithUnit(FormatNumber(value, decimals), kInchesPerSecond);
    case kValueArea:
        if (metric) {
            // Converts the side of the square with the same area and squares it again: 144 square
            // inches have a side of 12 inches, 0.3048 m, and so about 0.0929 square metres.
            const double side = std::sqrt(static_cast<double>(value)) * 0.0254;
            return WithUnit(FormatNumber(static_cast<float>(side * side), decimals), kSquareMetres);
        }
        return WithUnit(FormatNumber(value / 144, decimals), kSquareFeet);
    case kValueVolume: {
        // A cubic foot is 12 * 12 * 12 = 1728 cubic inches; both unit systems start from cubic
        // feet.
        const double cubicFeet = static_cast<double>(value) / 1728;
        if (metric)
            return WithUnit(FormatNumber(static_cast<float>(cubicFeet * 0.0283168466), decimals),
                            kCubicMetres);
        return WithUnit(FormatNumber(static_cast<float>(cubicFeet), decimals), kCubicFeet);
    }
    case kValueLiquidVolume: {
        // Goes through US gallons, about 7.48 to the cubic foot: 1728 cubic inches give 7.48
        // gallons or 28.32 litres.
        const float gallons = static_cast<float>(value * 7.4805192947387695) / 1728;
        if (metric)
            return WithUnit(FormatNumber(static_cast<float>(gallons * 3.785411834716797), decimals),
                            kLitres);
        return WithUnit(FormatNumber(gallons, decimals), kGallons);
    }
    case kValueFeet:
        return FormatFeet(value / 12, std::max(decimals, 2));
    case kValueInches:
        return FormatInches(value, std::max(decimals, 2));
    case kValueFeetInches:
        return FormatLengthImperial(value, decimals, false);
    case kValueMetres:
        return FormatLengthMetric(value, decimals, false, true);
    case kValueMillimetres:
        return FormatLengthMetric(value, decimals, true, true);
    case kValueMillimetresBare:
        return FormatLengthMetric(value, decimals, true, false);
    case kValueKelvin:
        return FormatNumber(value, decimals) + L" K";
    case kValueFiveHundredths: {
        // Integer division cuts the value down to a multiple of 0.05, towards zero: 0.38 becomes
        // 38 hundredths, then 35, and shows as 0.35.
        const int hundredths = static_cast<int>(value * 100) / 5 * 5;
        return FormatNumber(static_cast<float>(hundredths) / 100, decimals);
    }
    default:
        return {};
    }
}

// The number is already rounded for display: whole feet, square feet or cubic feet, or tenths of
// the metric unit. 30 inches give floor(2.5 + 0.5) = 3 feet, or 0.762 m and so 0.8. Kinds other
// than length, area and volume come back unchanged.
float ConvertToDisplayUnits(int kind, float value)
{
    if (!UsesMetricUnits()) {
        double divisor = 0;
        if (kind == kValueLength || kind == kValueSmallLength)
            divisor = 12;
        else if (kind == kValueArea)
            divisor = 144;
        else if (kind == kValueVolume)
            divisor = 1728;
        return divisor ? static_cast<float>(std::floor(value / divisor + 0.5)) : value;
    }
    double factor = 0;
    if (kind == kValueLength || kind == kValueSmallLength)
        factor = 0.0254;
    else if (kind == kValueArea)
        factor = 0.00064516;
    else if (kind == kValueVolume)
        factor = 1.6387064e-05;
    if (!factor)
        return value;
    return static_cast<float>(RoundHalfAway(value * factor * 10)) / 10;
}

std::wstring FormatDisplayQuantity(int kind, float value)
{
    const float shown = ConvertToDisplayUnits(kind, value);
    const bool metric = UsesMetricUnits();
    uint32_t unit = 0;
    if (kind == kValueLength || kind == kValueSmallLength)
        unit = metric ? kMetres : kFeet;
    else if (kind == kValueArea)
        unit = metric ? kSquareMetres : kSquareFeet;
    else if (kind == kValueVolume)
        unit = metric ? kCubicMetres : kCubicFeet;
    if (!unit)
        return FormatNumber(shown, 0);
    // The decimals match the rounding ConvertToDisplayUnits has done, one for metric and none for
    // imperial, so nothing more is lost here.
    return WithUnit(FormatNumber(shown, metric ? 1 : 0), unit);
}

int DimensionUnitKind(int choice)
{
    switch (choice) {
    case 1: return kValueFeet;
    case 2: return kValueInches;
    case 3: return kValueFeetInches;
    case 4: return kValueMetres;
    case 5: return kValueMillimetres;
    case 6: return kValueMillimetresBare;
    // Choice 0 and any unknown number fall back to the kind that follows the unit preference.
    default: return kValueLength;
    }
}

// Ages above maxMonths show the maximum with a plus sign: 300 months with a maximum of 240 give
// 20+ and the year unit.
std::wstring FormatAge(float months, float maxMonths, bool decimalYears)
{
    const float shownMonths = std::min(months, maxMonths);
    const int n = RoundHalfAway(shownMonths);
    const bool capped = months > maxMonths;
    const std::wstring mark = capped ? L"+" : L"";
    auto phrase = [&](std::wstring number, uint32_t unit) {
        return number + mark + L' ' + LoadStr(unit);
    };
    // A capped 1 means more than one, so it takes the plural unit.
    if (n == 1)
        return phrase(L"1", capped ? kMonths : kMonth);
    if (n < 12)
        return phrase(std::to_wstring(n), kMonths);
    if (n == 12)
        return phrase(L"1", capped ? kYears : kYear);
    // From 13 months on, 18 months show as 1.5 years with decimalYears and otherwise round to 2;
    // whole years carry no decimal.
    if (decimalYears)
        return phrase(AsciiToWide(FormatFixed(n / 12.0, n % 12 == 0 ? 0 : 1)), kYears);
    const int years = RoundHalfAway(shownMonths / 12);
    return phrase(std::to_wstring(years), years == 1 && !capped ? kYear : kYears);
}

std::wstring FormatBearing(const Vec3& direction, const Vec3& north)
{
    // Turn the direction so that north lies on the heading of -pi/2, the plan's +Z.
    const float turn = -(PlanHeading(north) + 1.5707964f);
    const float c = std::cos(turn), s = std::sin(turn);
    const Vec3 turned{direction.x * c + direction.z * s, direction.y,
                      -direction.x * s + direction.z * c};
    // Adding a quarter turn makes north 0 and lets the angle grow towards east: with north at +Z,
    // the direction +X has heading 0 and so a bearing of 90 degrees.
    float a = PlanHeading(turned) + 1.5707964f;
    while (a < 0)
        a += 6.2831855f;
    while (a > 6.2831855f)
        a -= 6.2831855f;
    a *= 57.295776f;

    // Folds the full circle into an angle of at most 90 degrees from north or south plus a side:
    // 120 becomes south 60 east, 200 becomes south 20 west.
    uint32_t letter = kNorth, side = kEast;
    float d = a;
    if (a <= 90) {
        d = a;
    } else if (a <= 180) {
        letter = kSouth;
        d = 180 - a;
    } else if (a < 270) {
        letter = kSouth;
        d = a - 180;
        side = kWest;
    } else {
        d = 360 - a;
        side = kWest;
    }
    int degrees = static_cast<int>(d);
    const float minutesExact = (d - static_cast<float>(degrees)) * 60;
    int minutes = static_cast<int>(minutesExact);
    int seconds = RoundHalfAway((minutesExact - static_cast<float>(minutes)) * 60);
    // Seconds are rounded while degrees and minutes are cut off, so 60 seconds can appear and must
    // carry: 12.99999 degrees split into 12, 59 and 60, which becomes 13°0'0".
    if (seconds == 60) {
        seconds = 0;
        if (++minutes == 60) {
            minutes = 0;
            if (++degrees == 360)
                degrees = 0;
        }
    }
    std::wstring text = LoadStr(letter) + L' ' + std::to_wstring(degrees) + kDegreeMark +
                        std::to_wstring(minutes) + kFootMark + std::to_wstring(seconds) + kInchMark;
    // Up to 0.1 degrees past north, or less than 0.1 either way of south, the side letter says
    // nothing useful and is left out.
    const bool dueNorth = letter == kNorth && a <= 0.1f;
    const bool dueSouth = letter == kSouth && std::fabs(a - 180) < 0.1f;
    if (!dueNorth && !dueSouth)
        text += L' ' + LoadStr(side);
    return text;
}

// Rounds to whole seconds first, so that the parts agree with each other: 74.6 becomes 75 and
// prints 1:15. Hours appear only from 3600 seconds on.
std::wstring FormatClockTime(float seconds)
{
    const unsigned total = static_cast<unsigned>(RoundHalfAway(seconds));
    const unsigned hours = total / 3600, rest = total % 3600;
    if (hours > 0)
        return Printf("%u:%u:%02u", hours, rest / 60, rest % 60);
    return Printf("%u:%02u", rest / 60, rest % 60);
}

std::wstring FormatTimeProgress(float elapsed, float total)
{
    return FormatClockTime(elapsed) + L" / " + FormatClockTime(total);
}

// The estimate gets coarser with its length: above 120 seconds whole minutes, cut off (150 gives
// 2); up to 55 the next higher multiple of five (42 gives (8 + 1) * 5 = 45, and 40 gives 45 too);
// between them one fixed text.
std::wstring FormatTimeRemaining(float seconds)
{
    const int s = RoundHalfAway(seconds);
    if (s > 120)
        return FormatWithNumber(LoadStr(7195), s / 60);
    if (s <= 55)
        return FormatWithNumber(LoadStr(7197), (s / 5 + 1) * 5);
    return LoadStr(7196);
}
