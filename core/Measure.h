#pragma once

// Measured values as the user reads and types them. Designs store lengths in inches, areas in
// square inches, volumes in cubic inches, angles in degrees, times in seconds and plant ages in
// months; the texts follow the preference "Metric", read at every call. Measure texts always
// use "." as the decimal point; only prices follow the user's locale (LocaleNumber.h).
#include <string>
#include <string_view>

struct Vec3;

// The unit system of every measure text: the "Metric" preference, as the core host answers it.
bool UsesMetricUnits();

// Value kinds: numeric property rows carry them as their units number, so the numbers are a
// stored vocabulary and must not change.
enum ValueKind : int {
    kValuePlain = 0,
    kValueLength = 1,          // feet and inches / metres or centimetres
    kValueSmallLength = 2,     // inches / millimetres
    kValueAngle = 3,
    kValueAngularSpeed = 4,
    kValueTime = 5,
    kValuePercent = 6,
    kValueSpeedFeet = 7,       // feet per second
    kValueSpeedInches = 8,     // inches per second
    kValueArea = 9,
    kValueVolume = 10,
    kValueLiquidVolume = 11,
    kValueFeet = 12,
    kValueInches = 13,
    kValueFeetInches = 14,
    kValueMetres = 15,
    kValueMillimetres = 16,
    kValueMillimetresBare = 17,
    kValueKelvin = 18,
    kValueFiveHundredths = 19,
};

// Rounds half away from zero to a 32-bit integer (saturating outside its range).
int RoundHalfAway(double value);

// ---- Formatting ----
std::wstring FormatValue(int kind, float value, int decimals);
std::wstring FormatNumber(float value, int decimals);
std::wstring FormatLengthImperial(float inches, int decimals, bool inchesOnly);
std::wstring FormatLengthMetric(float inches, int decimals, bool millimetres, bool withUnit);
std::wstring FormatFeet(float feet, int decimals);
std::wstring FormatInches(float inches, int decimals);
float ConvertToDisplayUnits(int kind, float value);
std::wstring FormatDisplayQuantity(int kind, float value);
// The same text as the material list window shows it in its quantity column.
inline std::wstring FormatQuantity(int kind, float value) { return FormatDisplayQuantity(kind, value); }
// Label units choice (0 Default ... 6 Millimeters without units) to a value kind.
int DimensionUnitKind(int choice);
std::wstring FormatAge(float months, float maxMonths, bool decimalYears);
// The compass bearing of a plan direction, measured from the design's north direction.
std::wstring FormatBearing(const Vec3& direction, const Vec3& north);
std::wstring FormatClockTime(float seconds);
std::wstring FormatTimeProgress(float elapsed, float total);
std::wstring FormatTimeRemaining(float seconds);

// ---- Parsing ----
// A typed length (or speed) in either unit system, in inches (inches per second); 0 when the
// text fits neither grammar.
float ParseLength(std::wstring_view text);
float ParseValue(int kind, std::wstring_view text);
// The grammars and their pieces work on a null-terminated text; the cursor moves only on
// success.
bool ParseImperialMeasure(const wchar_t*& cursor, float& value);
bool ParseMetricMeasure(const wchar_t*& cursor, float& value);
bool ParseFeetPart(const wchar_t*& cursor, float& value);
bool ParseInchesPart(const wchar_t*& cursor, float& value);
bool ParseNumber(const wchar_t*& cursor, float& value);
bool ParseFraction(const wchar_t*& cursor, float& value);
float ParseAge(std::wstring_view text);
float ParseBearing(std::wstring_view text);
void AppendDefaultLengthUnit(std::wstring& text);
// A bare number typed for a paper length is centimetres (metric) or inches: the unit goes on
// when the text names none (no apostrophe, double quote, c or m).
void AppendDefaultPaperUnit(std::wstring& text);
