#pragma once

// The lighting of one moment of the day, the 24 hourly presets it is made from, and the table
// of colour temperatures they refer to.
#include <array>
#include <string>

struct TimeOfDayState
{
    float SunColor[3] = {0, 0, 0};
    float AmbientColor[3] = {0, 0, 0};
    float FogColor[3] = {0, 0, 0};
    float Exposure = 1.0f / 1.2f;
    float FifthValue = 0;
    std::wstring SoundPath = L"data\\sound\\ambient\\";
};

// One state per hour 0..23; all empty until the presets are loaded.
std::array<TimeOfDayState, 24>& TimeOfDayPresets();

// 256 linear RGB colours for 1000 K to 10000 K in equal steps; filled once at start-up.
using ColorTemperatureEntries = std::array<std::array<float, 3>, 256>;
ColorTemperatureEntries& ColorTemperatureTable();
// Fills the given table (the program's own unless another is given).
void BuildColorTemperatureTable(ColorTemperatureEntries& table = ColorTemperatureTable());
// The table's colour of a temperature (clamped into the table).
const std::array<float, 3>& ColorOfTemperature(float kelvin);

// The preset of one "timeofday.txt" value (ten comma-separated items); false when the value
// does not hold exactly ten items.
bool ParseTimeOfDayPreset(const std::wstring& value, TimeOfDayState& state);
