#include "settings/TimeOfDay.h"

#include "core/Caption.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>
#include <vector>

namespace {
constexpr float kPresetPi = 3.14159265358979f;

float Channel(double value) { return static_cast<float>(std::pow(std::clamp(value / 255.0, 0.0, 1.0), 2.2)); }

// A finite number within the bounds that keep every derived colour and exposure finite, also
// after blending two hours; anything else in the file counts as 0.
float ParseFloat(const std::wstring& text, float low, float high)
{
    const float value = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f;
}

// Light is never negative, and a thousand times the brightest preset is still far beyond
// anything the tone mapping shows.
constexpr float kMaxIntensity = 1000.0f;
// Exposure in stops: 2 to the power of these, times 1.2, stays a normal float.
constexpr float kMaxStops = 64.0f;
constexpr float kMaxFifthValue = 1.0e6f;
} // namespace

std::array<TimeOfDayState, 24>& TimeOfDayPresets()
{
    static std::array<TimeOfDayState, 24> presets;
    return presets;
}

ColorTemperatureEntries& ColorTemperatureTable()
{
    static ColorTemperatureEntries table{};
    return table;
}

void BuildColorTemperatureTable(ColorTemperatureEntries& table)
{
    for (int i = 0; i < 256; ++i) {
        const double t = (1000.0 + i * 9000.0 / 255.0) / 100.0;
        const double red = t <= 66 ? 255.0 : 329.698727446 * std::pow(t - 60, -0.1332047592);
        const double green =
            t <= 66 ? 99.4708025861 * std::log(t) - 161.1195681661 : 288.1221695283 * std::pow(t - 60, -0.0755148492);
        const double blue = t >= 66 ? 255.0 : t < 19 ? 0.0 : 138.5177312231 * std::log(t - 10) - 305.0447927307;
        table[static_cast<size_t>(i)] = {Channel(red), Channel(green), Channel(blue)};
    }
}

const std::array<float, 3>& ColorOfTemperature(float kelvin)
{
    const float unit = std::clamp((kelvin - 1000.0f) / 9000.0f, 0.0f, 1.0f);
    const int index = std::min(255, static_cast<int>(unit * 256.0f));
    return ColorTemperatureTable()[static_cast<size_t>(std::max(0, index))];
}

bool ParseTimeOfDayPreset(const std::wstring& value, TimeOfDayState& state)
{
    std::vector<std::wstring> items;
    SplitString(value.c_str(), items, L',');
    if (items.size() != 10)
        return false;
    // The colour table takes any temperature.
    constexpr float kAnyKelvin = std::numeric_limits<float>::max();
    static const float kLow[9] = {0, 0, -kAnyKelvin, -kAnyKelvin, -kMaxFifthValue, -kMaxStops, 0, 0, 0};
    static const float kHigh[9] = {kMaxIntensity, kMaxIntensity, kAnyKelvin, kAnyKelvin, kMaxFifthValue, kMaxStops,
                                   255, 255, 255};
    float v[9];
    for (int i = 0; i < 9; ++i)
        v[i] = ParseFloat(items[static_cast<size_t>(i)], kLow[i], kHigh[i]);
    const auto& sun = ColorOfTemperature(v[2]);
    const auto& ambient = ColorOfTemperature(v[3]);
    for (int c = 0; c < 3; ++c) {
        state.SunColor[c] = v[0] * sun[static_cast<size_t>(c)] * kPresetPi;
        state.AmbientColor[c] = v[1] * ambient[static_cast<size_t>(c)] * kPresetPi;
        state.FogColor[c] = Channel(v[6 + c]);
    }
    state.Exposure = 1.0f / (std::pow(2.0f, v[5]) * 1.2f);
    state.FifthValue = v[4];
    state.SoundPath = L"data\\sound\\ambient\\" + items[9];
    return true;
}
