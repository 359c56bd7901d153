/*
 * Keeps the program preferences in memory and in the user's profile. One table ties each profile
 * key to its field and conversion; LoadProfile walks it to read, and SavePreference searches it to
 * write, so both directions follow the same rules. A load resets the fields first, because their
 * defaults serve as the fallbacks for missing entries, then applies the edition's fixed values and
 * publishes the object through g_current. Device type, folders, picture extension and check time
 * lie outside the table and have small functions of their own.
 */
#include "core/Edition.h"
#include "settings/Settings.h"

#include "document/UserProfile.h"
#include "core/Measure.h"
#include "core/TextUtil.h"
#include "settings/SettingsHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <variant>
#include <vector>

namespace {

constexpr std::string_view kSection = "Settings";

// Not an owner: LoadProfile points it at the object it has filled, and the destructor clears it.
Settings* g_current = nullptr;

// How a profile integer becomes its field.
enum class Conversion {
    Plain,          // bool (not 0), int, or colour bits
    UnsignedFloat,  // float of the unsigned integer
    Thousandths,    // float = integer / 1000
};

// The member pointer's type selects the conversion at compile time, so a new preference of one of
// these five types needs only a field and a row.
struct Preference
{
    const char* key;
    std::variant<bool SettingsValues::*, int SettingsValues::*, uint32_t SettingsValues::*,
                 float SettingsValues::*, std::wstring SettingsValues::*>
        field;
    Conversion conversion = Conversion::Plain;
    // Equal bounds, as in the rows that give none, mean no clamping. For Thousandths a range also
    // changes the conversion: the number is truncated when written and taken as unsigned when
    // read.
    float low = 0, high = 0; // clamp range when low < high
};

// The program preferences in the order they are read.
const Preference kPreferences[] = {
    {"Metric", &SettingsValues::Metric},
    {"RVViewInverted", &SettingsValues::RVViewInverted},
    {"RVViewAutoLevel", &SettingsValues::RVViewAutoLevel},
    {"AutoBackupFreq", &SettingsValues::AutoBackupFreq},
    {"AutoBackupEnabled", &SettingsValues::AutoBackupEnabled},
    {"NavWheelPos", &SettingsValues::NavWheelPos},
    {"ShowIntro", &SettingsValues::ShowIntro},
    {"Highlighting", &SettingsValues::Highlighting},
    {"RVSwapMouseButtons", &SettingsValues::RVSwapMouseButtons},
    {"SortPlantsByBot", &SettingsValues::SortPlantsByBot},
    {"PlantZoneMap", &SettingsValues::PlantZoneMap},
    {"RVViewTurnSpeed", &SettingsValues::RVViewTurnSpeed, Conversion::UnsignedFloat},
    {"RVViewStrafe", &SettingsValues::RVViewStrafe},
    {"ReverseZoom", &SettingsValues::ReverseZoom},
    {"ShowRulers", &SettingsValues::ShowRulers},
    {"ShowHelpbar", &SettingsValues::ShowHelpbar},
    {"ShowToolLabels", &SettingsValues::ShowToolLabels},
    {"FullScreenRoamview", &SettingsValues::FullScreenRoamview},
    {"OculusEnabled", &SettingsValues::OculusEnabled},
    {"PrintDimLineWidth", &SettingsValues::PrintDimLineWidth, Conversion::Thousandths, 0.0001f, 1},
    {"PrintDimTextHeight", &SettingsValues::PrintDimTextHeight, Conversion::Thousandths, 0.001f, 1},
    {"AutoDimFontHeight", &SettingsValues::AutoDimFontHeight},
    {"AutoDimFontName", &SettingsValues::AutoDimFontName},
    {"AddShapeColor", &SettingsValues::AddShapeColor},
    {"SelectedColor", &SettingsValues::SelectedColor},
    {"HighlightedColor", &SettingsValues::HighlightedColor},
    {"AutoDimColor", &SettingsValues::AutoDimColor},
    {"PlanBackColor", &SettingsValues::PlanBackColor},
    {"SnapTolerance", &SettingsValues::SnapTolerance},
    {"PropDlgWidth", &SettingsValues::PropDlgWidth, Conversion::Plain, 10, 1000},
    {"MWZoomDelta", &SettingsValues::MWZoomDelta},
    {"NudgeDistance", &SettingsValues::NudgeDistance, Conversion::Thousandths},
    {"ZoomIntoOrtho", &SettingsValues::ZoomIntoOrtho},
    {"ZoomIntoPersp", &SettingsValues::ZoomIntoPersp},
    {"AutoBackupNumFiles", &SettingsValues::AutoBackupNumFiles},
    {"AutoBackupDir", &SettingsValues::AutoBackupDir},
    {"ShowPrintMargins", &SettingsValues::ShowPrintMargins},
    {"ML_Options", &SettingsValues::ML_Options},
    {"PasteToCurLayer", &SettingsValues::PasteToCurLayer},
    {"ShadowQual", &SettingsValues::ShadowQual},
    {"GIQual", &SettingsValues::GIQual},
    {"PreviewSize", &SettingsValues::PreviewSize},
    {"PlantMassBlend", &SettingsValues::PlantMassBlend},
    {"ShowMoveTool", &SettingsValues::ShowMoveTool},
    {"AutoExp", &SettingsValues::AutoExp},
    {"AutoExpDec", &SettingsValues::AutoExpDec},
    {"AutoExpInc", &SettingsValues::AutoExpInc},
    {"Vsync", &SettingsValues::Vsync},
    {"AA", &SettingsValues::AA},
    {"FishFood", &SettingsValues::FishFood},
    {"UpdateCheckEnabled", &SettingsValues::UpdateCheckEnabled},
    {"LegacySnap", &SettingsValues::LegacySnap},
    {"PlanAddShapeColor", &SettingsValues::PlanAddShapeColor},
    {"PlanSelectedColor", &SettingsValues::PlanSelectedColor},
    {"PlanHighlightedColor", &SettingsValues::PlanHighlightedColor},
    {"PlanAutoDimColor", &SettingsValues::PlanAutoDimColor},
};

// The profile integer that stands for a field's current value; LoadProfile passes it as the
// default, so a missing entry leaves the field as it was reset.
int ToProfileInt(const Settings& s, const Preference& p)
{
    return std::visit(
        [&](auto member) -> int {
            using T = std::remove_cvref_t<decltype(s.*member)>;
            if constexpr (std::is_same_v<T, float>) {
                if (p.conversion == Conversion::UnsignedFloat)
                    return static_cast<int>(static_cast<uint32_t>(s.*member));
                // A nudge of -1 becomes -1000 and reads back as -1. A text height of 0.1875 gives
                // 187.5, is truncated to 187 and reads back as 0.187.
                const float scaled = s.*member * 1000.0f;
                // Widths and heights were always handed over truncated, the nudge rounded.
                return p.low < p.high ? static_cast<int>(scaled) : RoundHalfAway(scaled);
            } else if constexpr (std::is_same_v<T, std::wstring>) {
                // The visitor must return an int for each field type; both callers deal with texts
                // before they get here.
                return 0;
            } else {
                // A colour keeps its bits: 0xFFFFFFFF passes through the profile as -1, and
                // ReadPreference casts it back.
                return static_cast<int>(s.*member);
            }
        },
        p.field);
}

void ReadPreference(Settings& s, const Preference& p)
{
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(s.*member)>;
            if constexpr (std::is_same_v<T, std::wstring>) {
                // The field's present value is the fallback, so the reset has to come before the
                // read.
                s.*member = AppProfile::GetString(kSection, p.key, s.*member);
            } else {
                const int stored = AppProfile::GetInt(kSection, p.key, ToProfileInt(s, p));
                if constexpr (std::is_same_v<T, bool>) {
                    s.*member = stored != 0;
                } else if constexpr (std::is_same_v<T, float>) {
                    // In a ranged row a stored -1 counts as 4294967295, so it ends at the upper
                    // bound, not the lower. The nudge has no range and is read signed, which keeps
                    // its negative default.
                    float value = p.conversion == Conversion::UnsignedFloat
                                      ? static_cast<float>(static_cast<uint32_t>(stored))
                                      : static_cast<float>(p.low < p.high
                                                               ? static_cast<uint32_t>(stored)
                                                               : static_cast<double>(stored)) /
                                            1000.0f;
                    if (p.low < p.high)
                        value = std::clamp(value, p.low, p.high);
                    s.*member = value;
                } else if constexpr (std::is_same_v<T, int>) {
                    // For PropDlgWidth, held to 10..1000, a stored 5000 gives 1000 and a stored 0
                    // gives 10.
                    s.*member = p.low < p.high
                                    ? std::clamp(stored, static_cast<int>(p.low), static_cast<int>(p.high))
                                    : stored;
                } else {
                    s.*member = static_cast<uint32_t>(stored);
                }
            }
        },
        p.field);
}

} // namespace

Settings::Settings()
{
    // The time-of-day presets, the ambient sound list and the two plant records are built
    // here once their subsystems exist.
    LoadProfile();
}

Settings::~Settings()
{
    // If another object has been published since, it stays current when this one goes.
    if (g_current == this)
        g_current = nullptr;
}

Settings* Settings::Current() { return g_current; }

void Settings::ResetDefaults()
{
    // The camera path and the background picture stay until a design is read.
    std::wstring cameraName = std::move(RVCameraName);
    std::wstring backPicture = std::move(BackPicTex);
    // Only the SettingsValues part is assigned. Fields declared in Settings itself, such as
    // PlantSearchOptions, PlantLabels and Flags, keep their values; the two texts moved out above
    // would be lost without the moves back.
    static_cast<SettingsValues&>(*this) = SettingsValues();
    RVCameraName = std::move(cameraName);
    BackPicTex = std::move(backPicture);
}

void Settings::LoadProfile()
{
    // The order decides who wins. The edition's white colours are set before the profile is read,
    // so a stored entry replaces them; ForceEditionValues runs after the read and overrides what
    // was stored.
    ResetDefaults();
    // The photo program highlights in white over its photograph.
    if (TheEdition().forceSettings)
        PlanAddShapeColor = PlanSelectedColor = PlanHighlightedColor = 0xFFFFFFFFu;
    // Lives until the function returns, so it also spans the custom colours read further down.
    const AppProfile::ReadBatch batch;
    for (const Preference& p : kPreferences)
        ReadPreference(*this, p);

    SettingsHost& host = TheSettingsHost();
    // Needs the font name from the profile, so it follows the table loop.
    AutoDimFontIndex = host.FindFontOrDefault(AutoDimFontName);
    // One metre in inches. GridSize has no row in the table, so the unit chosen by Metric alone
    // replaces the default of 24 here.
    if (Metric)
        GridSize = 39.37008f;

    std::vector<uint8_t> colors;
    // Only a block of exactly 64 bytes, 16 colours of 4 bytes, is copied; with anything else the
    // colours stay at the zeros of the reset.
    if (AppProfile::GetBinary(kSection, "CustomColors", colors) && colors.size() == sizeof CustomColors)
        std::memcpy(CustomColors, colors.data(), sizeof CustomColors);

    HourOfDay = 9;
    ForceEditionValues();
    // Published once the values are complete: during the first load Current() still returns null,
    // while a later load of the same object fills it in place.
    g_current = this;
    // A design starting from the defaults is a portrait page, and the default printer follows it
    // as it follows a design read.
    host.SetPrinterOrientation(Portrait == 1 ? 1 : 2);
    if (TheEdition().compass)
        host.UpdateCompassPlacement();
}

void Settings::ForceEditionValues()
{
    // The photo program has no grid, snaps, automatic dimensions, print margins, headset or
    // axis arrows: whatever a profile or a design says, they stay off.
    if (!TheEdition().forceSettings)
        return;
    SnapEnabled = false;
    ShowGrid = false;
    GridSize = 4.0f;
    // 45 degrees in radians, half the default step.
    AngleSnapSize = 0.7853982f;
    AutoDim = false;
    ShowPrintMargins = false;
    OculusEnabled = false;
    ShowMoveTool = false;
}

bool Settings::SavePreference(std::string_view key) const
{
    for (const Preference& p : kPreferences) {
        // Case is ignored in the search, but the entry is written under the table's spelling, not
        // the caller's.
        if (!EqualNoCase(AsciiToWide(p.key), AsciiToWide(key)))
            continue;
        if (auto* text = std::get_if<std::wstring SettingsValues::*>(&p.field))
            return AppProfile::WriteString(kSection, p.key, this->**text);
        return AppProfile::WriteInt(kSection, p.key, ToProfileInt(*this, p));
    }
    // The custom colours are an array stored as one binary block, which the table's field types
    // cannot express, so they are matched apart.
    if (EqualNoCase(L"CustomColors", AsciiToWide(key)))
        return AppProfile::WriteBinary(kSection, "CustomColors", CustomColors, sizeof CustomColors);
    return false;
}

int Settings::GetDeviceType()
{
    // A missing entry counts as "11" and so gives 2.
    const std::wstring type = AppProfile::GetString(kSection, "DeviceType", L"11");
    if (EqualNoCase(type, L"10"))
        return 1;
    if (EqualNoCase(type, L"warp"))
        return 0;
    return 2;
}

void Settings::SaveDeviceType(int type)
{
    // Out-of-range numbers fall to the nearest kind: -1 is written as "warp" and 5 as "11", which
    // GetDeviceType reads back as 0 and 2.
    AppProfile::WriteString(kSection, "DeviceType", type <= 0 ? L"warp" : type == 1 ? L"10" : L"11");
}

void Settings::SaveUpdateCheckTime() const
{
    // A file time: 100-nanosecond steps since 1601-01-01 UTC, stored little-endian.
    constexpr uint64_t kEpochDifference = 116444736000000000ull;
    const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
    // The clock counts from 1970, so the steps between 1601 and 1970 are added. One second after
    // the start of 1970 adds 10000000 to that constant.
    const uint64_t fileTime =
        kEpochDifference +
        static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceUnixEpoch).count() / 100);
    uint8_t bytes[8];
    // Shifting puts the lowest byte first whatever the byte order of the machine.
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<uint8_t>(fileTime >> (8 * i));
    AppProfile::WriteBinary(kSection, "UpdateCheckTime", bytes, sizeof bytes);
}

std::wstring Settings::GetDefaultBackupFolder() const
{
    constexpr int kAutoBackupFolder = 15;
    // An empty AutoBackupDir means no folder of the user's own, and the host then supplies its
    // default.
    if (!AutoBackupDir.empty())
        return AutoBackupDir;
    return TheSettingsHost().DefaultFolder(kAutoBackupFolder, nullptr);
}

std::wstring Settings::GetFolderSetting(int kind) const
{
    std::string key;
    std::wstring folder = TheSettingsHost().DefaultFolder(kind, &key);
    // The host names the profile key for the kind along with the default folder. If it gives no
    // key, the default is the answer, and an empty stored text counts as not set.
    if (!key.empty()) {
        std::wstring stored = AppProfile::GetString(kSection, key);
        if (!stored.empty())
            return stored;
    }
    return folder;
}

void Settings::SetLastPictureExt(const wchar_t* extension) const
{
    // The dot is required and then dropped: ".png" is stored as "png". A null pointer or a text
    // without the dot leaves the earlier entry alone.
    if (!extension || extension[0] != L'.')
        return;
    AppProfile::WriteString(kSection, "bitmap_fileext", extension + 1);
}

std::wstring Settings::GetLastPictureExt(std::wstring_view fallback) const
{
    const std::wstring stored = AppProfile::GetString(kSection, "bitmap_fileext");
    // Puts back the dot that SetLastPictureExt removed. The fallback is returned as given, so it
    // must bring its own dot.
    return stored.empty() ? std::wstring(fallback) : L"." + stored;
}

void Settings::SaveCustomColors(const uint32_t colors[16])
{
    // The parameter is really a pointer, so the size comes from the member array, and the caller
    // must supply 16 colours.
    std::memcpy(CustomColors, colors, sizeof CustomColors);
    AppProfile::WriteBinary(kSection, "CustomColors", CustomColors, sizeof CustomColors);
}

void Settings::SaveAutoExposure(bool on, int decrease, int increase)
{
    // The keys match rows of the table, so the next LoadProfile reads these values back. The
    // numbers are stored as passed, with no range applied.
    AutoExp = on;
    AutoExpDec = decrease;
    AutoExpInc = increase;
    AppProfile::WriteInt(kSection, "AutoExp", AutoExp ? 1 : 0);
    AppProfile::WriteInt(kSection, "AutoExpDec", AutoExpDec);
    AppProfile::WriteInt(kSection, "AutoExpInc", AutoExpInc);
}
