// The time-of-day presets of Settings and the lighting and sun of an hour.
#include "settings/Settings.h"
#include "settings/AmbientSound.h"
#include "settings/TimeOfDay.h"

#include "document/KeyValueFile.h"
#include "document/SuperFileMgr.h"
#include "objects/DesignHost.h"
#include "settings/SettingsHost.h"
#include "document/PathUtils.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
constexpr float kSunPi = 3.14159265358979f;
constexpr float kSunDegree = kSunPi / 180.0f;
constexpr int kErrorReading = 7000;

void ReportError(const std::wstring& path, const std::wstring& hourSuffix)
{
    // The hour is named after the filled text: "Error reading <path> (7)".
    TheDesignHost().ErrorBoxRes(kErrorReading, ShownPath(path) + hourSuffix);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Picks the byte at the shift and raises it to the power 2.2, turning a stored colour into linear
// light: 128 becomes about 0.22.
float Linear(uint32_t colour, int shift) { return std::pow(static_cast<float>((colour >> shift) & 0xFF) / 255.0f, 2.2f); }
} // namespace

// The file in the custom folder wins; the program's own is read when the folder is empty or the
// file is missing or unreadable. A malformed hour does not cause that fallback: loading stops
// there, with the earlier hours already replaced. An hour without an entry keeps the preset it
// had.
void Settings::LoadTimeOfDay()
{
    const std::wstring custom = TheSettingsHost().DefaultFolder(10, nullptr);
    std::wstring path = custom + L"default\\timeofday.txt";
    KeyValueFile file;
    if (custom.empty() || !SuperFileMgr::Get().Exists(path) || !file.Read(path)) {
        file = KeyValueFile();
        path = L"data\\default\\timeofday.txt";
        if (!file.Read(path)) {
            ReportError(path, {});
            return;
        }
    }
    auto& presets = TimeOfDayPresets();
    for (int hour = 0; hour < 24; ++hour) {
        const KeyValueFile::Entry* entry = file.Find(std::to_wstring(hour));
        if (!entry)
            continue;
        TimeOfDayState state;
        if (!ParseTimeOfDayPreset(entry->value, state)) {
            ReportError(path, L" (" + std::to_wstring(hour) + L")");
            return;
        }
        presets[static_cast<size_t>(hour)] = state;
        // ParseTimeOfDayPreset puts this same prefix before the file name, so the cut leaves the
        // bare name and cannot start past the end.
        TimeOfDaySounds()[static_cast<size_t>(hour)] = state.SoundPath.substr(std::wstring(L"data\\sound\\ambient\\").size());
    }
}

void Settings::GetTimeOfDayState(float hour, TimeOfDayState& state) const
{
    const auto& presets = TimeOfDayPresets();
    // The clamp comes before the conversion to int, which is undefined for values out of range. A
    // hour that is not finite counts as 0.
    const float whole = std::isfinite(hour) ? std::floor(hour) : 0.0f;
    const int h = static_cast<int>(std::clamp(whole, 0.0f, 23.0f));
    // The day wraps: 23.5 lies halfway between the presets of 23 and 0.
    const int next = h == 23 ? 0 : h + 1;
    // Measured from the clamped hour, so 24 gives h = 23 and t = 1, which is the preset of hour 0.
    // A negative hour gives plain hour 0.
    const float t = std::clamp(std::isfinite(hour) ? hour - static_cast<float>(h) : 0.0f, 0.0f, 1.0f);
    const TimeOfDayState& a = presets[static_cast<size_t>(h)];
    const TimeOfDayState& b = presets[static_cast<size_t>(next)];
    for (int c = 0; c < 3; ++c) {
        state.SunColor[c] = Lerp(a.SunColor[c], b.SunColor[c], t);
        state.AmbientColor[c] = Lerp(a.AmbientColor[c], b.AmbientColor[c], t);
        state.FogColor[c] = Lerp(a.FogColor[c], b.FogColor[c], t);
    }
    if (UseCustomFogColor) {
        state.FogColor[0] = Linear(CustomFogColor, 0);
        state.FogColor[1] = Linear(CustomFogColor, 8);
        state.FogColor[2] = Linear(CustomFogColor, 16);
    }
    state.Exposure = Lerp(a.Exposure, b.Exposure, t);
    state.FifthValue = Lerp(a.FifthValue, b.FifthValue, t);
    // A path cannot be blended, so at 7.9 the sound is still that of hour 7.
    state.SoundPath = a.SoundPath;
}

void Settings::GetSunAngles(float& arc, float& azimuth, float hour, bool applyNorth) const
{
    // Hours outside 6 to 18 are shifted by twelve into the day's arc: 21 becomes 9 and 3 becomes
    // 15. The small tolerance keeps a rounded 6 or 18 from jumping to the opposite end, and the
    // clamp takes up what is left.
    float x = std::isfinite(hour) ? hour : 12.0f;
    if (x > 18.00001f)
        x -= 12.0f;
    else if (x < 5.99999f)
        x += 12.0f;
    x = std::clamp(x, 6.0f, 18.0f);
    // Each hour is 15 degrees: 9 gives 45, while 6 and 18 are held at 10 and 170.
    arc = std::clamp((x - 6.0f) * kSunPi / 12.0f, 10.0f * kSunDegree, 170.0f * kSunDegree);
    // Angles within 10 degrees of the vertical all become 80, so noon gives 80 instead of 90.
    if (std::fabs(arc - 90.0f * kSunDegree) < 10.0f * kSunDegree)
        arc = 80.0f * kSunDegree;
    azimuth = applyNorth ? (-CompassAngle - 90.0f) * kSunDegree : 0.0f;
}
