// The design's "[Settings]" section.
#include "core/Edition.h"
#include "core/FrameTiming.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "render/shaders/WaveFile.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"
#include "shape/SnapSettings.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <variant>

namespace {

using V = SettingsValues;
// Written in the header and compared on load. Raising it makes sections saved as 606 count as
// older, so the conversions in LoadFromDesign would run on them too: a logo size of 20, for one,
// would be taken for a choice number and become 40.
constexpr int kSectionVersion = 606;
constexpr std::wstring_view kHeader = L"[Settings]";

// How a key's value is written, and so which stream call and which field type go with it: D and
// Portrait need an int, U and C a uint32_t, B a bool, F a float, F2 and F3 float arrays of two and
// three, I2 an int pair, S and P a text. The switches in SaveToDesign and LoadFromDesign must both
// handle a new form.
enum class Form
{
    D, U, B, F, F2, F3, I2, C, S, P,
    Ignored,       // an older key, read and dropped
    TerrainRes,    // the old float cell size, always written as 0
    Portrait,      // 1 for portrait, else 0
    ShadowOffset,  // the offset times 100 as an integer
    PlantLabels,   // the plant label block
    SimPaused,     // whether the simulation stands still
};

using Field = std::variant<std::monostate, int V::*, uint32_t V::*, bool V::*, float V::*,
                           float (V::*)[2], float (V::*)[3], int (V::*)[2], std::wstring V::*>;

// Missing: what reading does when the key is absent.
enum class Missing { Keep, Reset };

// One row of kKeys, which drives both saving and loading, so a plain setting needs only a row here
// and its member in SettingsValues.
struct Key
{
    const wchar_t* key;
    Form form;
    // Stays empty for forms that the switches handle through other members or locals, and for keys
    // that are dropped.
    Field field = {};
    // Keep leaves what the Settings object held before the load, which need not be a default;
    // Reset stops a value of the previous design from carrying over.
    Missing missing = Missing::Keep;
    // Used for single numbers and flags only; texts are cleared and arrays are filled with zeros
    // whatever stands here.
    double resetValue = 0;
    // False for keys that are read from older sections but no longer saved.
    bool written = true;
};

// The row still matters although its value is dropped: it has the loader read the older line at
// its place in the order.
Key Old(const wchar_t* key) { return {key, Form::Ignored, {}, Missing::Keep, 0, false}; }

// Every key in read order: the written keys in write order, the older keys at their places.
const Key kKeys[] = {
    Old(L"FullScreenRes"),
    {L"MovieRes", Form::I2, &V::MovieRes},
    Old(L"ShadowQuality"),
    {L"RVViewFactors", Form::F2, &V::RVViewFactors},
    {L"RVViewWalkHeight", Form::F, &V::RVViewWalkHeight},
    {L"RVType", Form::D, &V::RVType},
    {L"RVCameraName", Form::S, &V::RVCameraName, Missing::Reset},
    {L"AutoDim", Form::B, &V::AutoDim},
    {L"AngleSnap", Form::B, &V::AngleSnap},
    {L"SnapEnabled", Form::B, &V::SnapEnabled},
    {L"SnapTypes", Form::U, &V::SnapTypes},
    {L"ShowSnapTips", Form::B, &V::ShowSnapTips},
    {L"GridSize", Form::F, &V::GridSize},
    {L"AngleSnapSize", Form::F, &V::AngleSnapSize},
    {L"ShowGrid", Form::B, &V::ShowGrid},
    {L"AmbientSound", Form::P, &V::AmbientSound},
    {L"SoundVolume", Form::D, &V::SoundVolume},
    Old(L"TimeOfDay"),
    {L"WindAmt", Form::D, &V::WindAmt},
    {L"WildlifeAmt", Form::D, &V::WildlifeAmt},
    {L"TerrainRes", Form::TerrainRes},
    {L"TerrainResIndex", Form::D, &V::TerrainResIndex, Missing::Reset},
    {L"CompassPos", Form::F3, &V::CompassPos},
    {L"CompassAngle", Form::F, &V::CompassAngle},
    {L"CompassSize", Form::F, &V::CompassSize},
    {L"PrintScaleWorld", Form::F, &V::PrintScaleWorld},
    {L"PrintScalePaper", Form::F, &V::PrintScalePaper},
    {L"GridColor", Form::C, &V::GridColor},
    {L"PlantGrowth", Form::D, &V::PlantGrowth},
    Old(L"BackPicEnabled"),
    {L"BackPicTex", Form::P, &V::BackPicTex, Missing::Reset},
    {L"DrawingSize", Form::F2, &V::DrawingSize},
    {L"Portrait", Form::Portrait, &V::Portrait, Missing::Reset},
    {L"GridMajorColor", Form::C, &V::GridMajorColor},
    {L"GridMajorLines", Form::D, &V::GridMajorLines},
    {L"PrinterOutput", Form::D, &V::PrinterOutput},
    {L"PrinterOutputFitPages", Form::I2, &V::PrinterOutputFitPages},
    {L"PrintBW", Form::B, &V::PrintBW},
    {L"PrintGrid", Form::B, &V::PrintGrid},
    {L"PrintCropMarks", Form::B, &V::PrintCropMarks},
    {L"PrintQuality", Form::D, &V::PrintQuality},
    {L"ZezavTimeOfDay", Form::D, &V::ZezavTimeOfDay},
    {L"ZezavAmbientColor0", Form::U, &V::ZezavAmbientColor0},
    {L"ZezavLights0", Form::B, &V::ZezavLights0},
    {L"ZezavShadows0", Form::B, &V::ZezavShadows0},
    {L"ZezavShadowAngles0", Form::F2, &V::ZezavShadowAngles0},
    {L"ZezavShadowIntensity0", Form::F, &V::ZezavShadowIntensity0},
    {L"ZezavAmbientColor1", Form::U, &V::ZezavAmbientColor1},
    {L"ZezavLights1", Form::B, &V::ZezavLights1},
    {L"ZezavShadows1", Form::B, &V::ZezavShadows1},
    {L"ZezavShadowAngles1", Form::F2, &V::ZezavShadowAngles1},
    {L"ZezavShadowIntensity1", Form::F, &V::ZezavShadowIntensity1},
    {L"FireEnabled", Form::B, &V::FireEnabled},
    Old(L"SunRays"),
    {L"RulerOrigin", Form::F3, &V::RulerOrigin, Missing::Reset},
    // The far terrain detail of older sections; a later "AddTerrainFarDetail" overrides it.
    {L"RenderTerrainDetail", Form::B, &V::AddTerrainFarDetail, Missing::Keep, 0, false},
    {L"TerrainMaterialSize", Form::F, &V::TerrainMaterialSize},
    {L"TerrainMaterialAngle", Form::F, &V::TerrainMaterialAngle},
    Old(L"PrintTerrain"),
    {L"RenderToFileRes", Form::I2, &V::RenderToFileRes},
    Old(L"RenderToFileQuality"),
    {L"PerspFov", Form::F, &V::PerspFov},
    {L"PlanShadowsEnabled", Form::B, &V::PlanShadowsEnabled},
    {L"PlanShadowOffset", Form::ShadowOffset, &V::PlanShadowOffset},
    {L"PlanShadowDarkness", Form::D, &V::PlanShadowDarkness},
    {L"PlanShadowsUseCustomDir", Form::B, &V::PlanShadowsUseCustomDir},
    {L"PlanShadowsCustomDir", Form::D, &V::PlanShadowsCustomDir},
    {L"LogoPath", Form::P, &V::LogoPath},
    {L"LogoPos", Form::D, &V::LogoPos},
    {L"LogoSize", Form::D, &V::LogoSize},
    {L"LogoTransp", Form::D, &V::LogoTransp},
    {L"LogoOptions", Form::U, &V::LogoOptions},
    {L"Version", Form::PlantLabels},
    {L"RenderToFileStyle", Form::D, &V::RenderToFileStyle},
    {L"MovieFps", Form::F, &V::MovieFps},
    {L"DisableGridSnapWhenHidden", Form::B, &V::DisableGridSnapWhenHidden},
    {L"DisableInactiveLayers", Form::B, &V::DisableInactiveLayers},
    {L"SnapTolerance", Form::D, &V::SnapTolerance},
    {L"MovieBitrate", Form::D, &V::MovieBitrate},
    Old(L"TerrainOverheadLighting"),
    {L"Season", Form::U, &V::Season, Missing::Reset, 4},
    {L"FallingLeavesEnabled", Form::B, &V::FallingLeavesEnabled},
    Old(L"SkyType"),
    {L"Skyline", Form::P, &V::Skyline},
    {L"AddSkyline", Form::B, &V::AddSkyline, Missing::Reset},
    {L"SkylineSize", Form::F, &V::SkylineSize},
    {L"SkylineAngle", Form::F, &V::SkylineAngle},
    {L"RVWalkSpeed", Form::D, &V::RVWalkSpeed},
    {L"RVRunSpeed", Form::D, &V::RVRunSpeed},
    Old(L"SSAO"),
    {L"HourOfDay", Form::U, &V::HourOfDay},
    {L"SkyStyle", Form::S, &V::SkyStyle},
    {L"MoonStyle", Form::U, &V::MoonStyle},
    Old(L"3DGrassEnabled"),
    {L"TerrainWallColor", Form::C, &V::TerrainWallColor},
    {L"MovieFormat", Form::D, &V::MovieFormat},
    {L"MovieType", Form::D, &V::MovieType},
    {L"RenderToFileType", Form::D, &V::RenderToFileType},
    {L"RP_Design", Form::U, &V::RP_Design},
    {L"RP_Roamview", Form::U, &V::RP_Roamview},
    {L"RP_Movie", Form::U, &V::RP_Movie},
    {L"RP_Screenshot", Form::U, &V::RP_Screenshot},
    {L"Vig", Form::B, &V::Vig},
    {L"VigSize", Form::F, &V::VigSize},
    {L"VigColor", Form::C, &V::VigColor},
    {L"VigIntens", Form::F, &V::VigIntens},
    {L"Fog", Form::B, &V::Fog},
    {L"FogStart", Form::F, &V::FogStart},
    {L"FogHeight", Form::F, &V::FogHeight},
    {L"FogAmt", Form::F, &V::FogAmt},
    {L"UseCustomFogColor", Form::B, &V::UseCustomFogColor, Missing::Reset},
    {L"CustomFogColor", Form::C, &V::CustomFogColor},
    {L"Dof", Form::B, &V::Dof},
    {L"DofStart", Form::F, &V::DofStart},
    {L"DofRange", Form::F, &V::DofRange},
    {L"DofBlur", Form::F, &V::DofBlur},
    {L"PlanarGrid", Form::B, &V::PlanarGrid},
    {L"AddSnow", Form::B, &V::AddSnow, Missing::Reset},
    {L"SnowLevel", Form::D, &V::SnowLevel},
    {L"SnowPatchDensity", Form::D, &V::SnowPatchDensity, Missing::Reset},
    {L"SnowPatchSize", Form::D, &V::SnowPatchSize, Missing::Reset},
    {L"Snowfall", Form::D, &V::Snowfall},
    {L"CS_Exp", Form::D, &V::CS_Exp, Missing::Reset},
    {L"CS_Con", Form::D, &V::CS_Con, Missing::Reset},
    {L"CS_Sat", Form::D, &V::CS_Sat, Missing::Reset},
    {L"CS_Blm", Form::D, &V::CS_Blm, Missing::Reset},
    {L"CS_Amb", Form::D, &V::CS_Amb, Missing::Reset},
    {L"CS_Ton", Form::D, &V::CS_Ton, Missing::Reset},
    {L"CS_Cbr", Form::D, &V::CS_Cbr, Missing::Reset},
    {L"CS_Cbg", Form::D, &V::CS_Cbg, Missing::Reset},
    {L"CS_Cbb", Form::D, &V::CS_Cbb, Missing::Reset},
    {L"CS_Wba", Form::D, &V::CS_Wba, Missing::Reset, 6500},
    {L"SimPaused", Form::SimPaused},
    {L"ShowSnapAids", Form::B, &V::ShowSnapAids},
    {L"AddTerrainNearDetail", Form::B, &V::AddTerrainNearDetail},
    {L"AddTerrainFarDetail", Form::B, &V::AddTerrainFarDetail},
    {L"RenderToPdfQuality", Form::D, &V::RenderToPdfQuality},
};

// The type asked for must be exactly the one held in the row: std::get throws
// std::bad_variant_access on a mismatch, so a row with Form::D on a uint32_t member compiles but
// fails when it is saved or loaded.
template <class T>
T& FieldOf(const Key& k, V& values)
{
    return values.*std::get<T V::*>(k.field);
}

template <class T>
const T& FieldOf(const Key& k, const V& values)
{
    return values.*std::get<T V::*>(k.field);
}

std::wstring JoinInts(const int (&v)[2]) { return std::to_wstring(v[0]) + L"," + std::to_wstring(v[1]); }

// Reads "%f,%f[,%f]": the fields matched are set, the others keep their values.
void ParseFloats(const std::wstring& text, float* out, int count)
{
    // Parsed into a local first, so that a part that doesn't match leaves its target alone. With
    // count 2, "12.5" sets out[0] to 12.5 and keeps out[1].
    float read[3] = {};
    const int matched = count == 2 ? std::swscanf(text.c_str(), L"%f,%f", &read[0], &read[1])
                                   : std::swscanf(text.c_str(), L"%f,%f,%f", &read[0], &read[1], &read[2]);
    // swscanf returns a negative number for an empty text, and the loop then sets nothing.
    for (int i = 0; i < matched && i < count; ++i)
        out[i] = read[i];
}

// The same partial rule as ParseFloats, for a pair: "800" changes only the first number, "800,600"
// both.
void ParseInts(const std::wstring& text, int* out)
{
    int read[2] = {};
    const int matched = std::swscanf(text.c_str(), L"%d,%d", &read[0], &read[1]);
    for (int i = 0; i < matched && i < 2; ++i)
        out[i] = read[i];
}

// Gives an absent key its reset value. LoadFromDesign calls it only for rows marked
// Missing::Reset, such as Season, which becomes 4, or CS_Wba, which becomes 6500.
void ResetField(const Key& k, V& values)
{
    std::visit(
        [&](auto member) {
            using M = decltype(member);
            // The choice is made at compile time because the visitor is built for every type in
            // the variant, and a branch such as the cast of a double would not compile for an
            // array or a text. An empty field matches no branch and nothing happens.
            if constexpr (std::is_same_v<M, std::wstring V::*>)
                (values.*member).clear();
            else if constexpr (std::is_same_v<M, float (V::*)[3]> || std::is_same_v<M, float (V::*)[2]>)
                std::fill(std::begin(values.*member), std::end(values.*member), 0.0f);
            else if constexpr (std::is_same_v<M, int (V::*)[2]>)
                std::fill(std::begin(values.*member), std::end(values.*member), 0);
            else if constexpr (!std::is_same_v<M, std::monostate>)
                values.*member = static_cast<std::remove_reference_t<decltype(values.*member)>>(k.resetValue);
        },
        k.field);
}

// Replaces the top byte and keeps the lower three: 0x00123456 with alpha 0x80 gives 0x80123456.
uint32_t WithAlpha(uint32_t color, uint32_t alpha) { return (color & 0x00FFFFFFu) | alpha << 24; }

// Older sections store the logo size as a choice number: 0 to 3 give 5, 10, 20 and 30, and any
// other number, negative ones included, gives 40.
int LogoSizeFromChoice(int choice)
{
    static const int kSizes[] = {5, 10, 20, 30};
    return choice >= 0 && choice < 4 ? kSizes[choice] : 40;
}

// Replaces each match of from, whatever its case. from must hold at least one character: an empty
// one would match at every position and the loop would not end.
void ReplaceAllNoCase(std::wstring& text, std::wstring_view from, std::wstring_view to)
{
    for (size_t i = 0; i + from.size() <= text.size();) {
        if (EqualNoCase(std::wstring_view(text).substr(i, from.size()), from)) {
            text.replace(i, from.size(), to);
            // Steps past the inserted text, so a replacement that itself contains from is not
            // replaced again.
            i += to.size();
        } else {
            ++i;
        }
    }
}

} // namespace

namespace {
// The logo overlay's keys and the plant-label block, which the photo program neither reads
// nor writes.
bool IsLogoKey(const Key& k)
{
    // Goes by the start of the key's name, so a new key beginning with "Logo" is left out along
    // with the others when the edition has no logo.
    return k.form == Form::PlantLabels || std::wstring_view(k.key).starts_with(L"Logo");
}

// Must name the row that directly follows the logo and plant-label rows in kKeys. If the table is
// reordered or that key renamed, this has to change with it, since the loader seeks to it after
// skipping those rows.
constexpr std::wstring_view kAfterLogo = L"RenderToFileStyle";

} // namespace

// Walks kKeys from top to bottom, so the table's order is the order of the lines in the design.
// LoadFromDesign walks the same table, and a change of form here needs the matching change there.
void Settings::SaveToDesign(PersistStream& s) const
{
    // The loader finds the section by this line and takes its version from it.
    s.WriteInt(kHeader, kSectionVersion);
    const bool logo = TheEdition().logo;
    for (const Key& k : kKeys) {
        if (!k.written || (!logo && IsLogoKey(k)))
            continue;
        switch (k.form) {
        case Form::D: s.WriteInt(k.key, FieldOf<int>(k, *this)); break;
        case Form::U: s.WriteUnsigned(k.key, FieldOf<uint32_t>(k, *this)); break;
        case Form::B: s.WriteInt(k.key, FieldOf<bool>(k, *this) ? 1 : 0); break;
        case Form::F: s.WriteFloat(k.key, FieldOf<float>(k, *this)); break;
        case Form::F2: s.WriteValue(k.key, FloatsToText(this->*std::get<float (V::*)[2]>(k.field), 2, 0)); break;
        case Form::F3: s.WriteValue(k.key, FloatsToText(this->*std::get<float (V::*)[3]>(k.field), 3, 0)); break;
        case Form::I2: s.WriteValue(k.key, JoinInts(this->*std::get<int (V::*)[2]>(k.field))); break;
        case Form::C: s.WriteColor(k.key, FieldOf<uint32_t>(k, *this)); break;
        case Form::S: s.WriteString(k.key, FieldOf<std::wstring>(k, *this)); break;
        case Form::P: s.WritePath(k.key, FieldOf<std::wstring>(k, *this)); break;
        case Form::TerrainRes: s.WriteFloat(k.key, 0); break;
        case Form::Portrait: s.WriteInt(k.key, Portrait == 1 ? 1 : 0); break;
        // Stored in hundredths: an offset of 1.5 is written as 150 and divided by 100 again on
        // load.
        case Form::ShadowOffset: s.WriteInt(k.key, static_cast<int>(PlanShadowOffset * 100.0f)); break;
        case Form::PlantLabels: PlantLabels.Save(s); break;
        // Only whether the count is above zero is kept: three open dialogs are written as 1, and
        // loading sets the count to 1.
        case Form::SimPaused: s.WriteInt(k.key, OpenDialogCount > 0 ? 1 : 0); break;
        case Form::Ignored: break;
        }
    }
}

// Finds the header, reads the keys in table order straight into this object, then converts older
// values and brings the numbers into range. The later steps need the whole table read first, as
// some of them override what a key has just set. Without a section, nothing in the settings
// changes and the printer's orientation is left as it is.
void Settings::LoadFromDesign(PersistStream& s)
{
    const size_t start = s.Tell();
    std::wstring line;
    size_t headerAt = 0;
    bool found = false;
    for (;;) {
        // Remembers where each line starts, so that the header can be read a second time as a key
        // with its number.
        headerAt = s.Tell();
        if (!s.ReadLine(line))
            break;
        // The equals sign must follow the bracket at once: "[settings]=606" is taken, a bare
        // "[Settings]" is not. The length is tested first so that the index stays inside the line.
        if (line.size() > kHeader.size() && line[kHeader.size()] == L'=' && StartsWithNoCase(line, kHeader)) {
            found = true;
            break;
        }
    }
    if (!found) {
        // Puts the stream back where the caller had it, since the search has read to the end.
        s.Seek(start);
        return;
    }
    s.Seek(headerAt);
    int32_t version = 0;
    s.ReadInt(kHeader, version);

    float terrainRes = 0;
    bool terrainResRead = false;
    // Starts from the current offset because the member is set from this number after the loop,
    // whether or not the key was there. Starting from 0 would wipe the offset when the key is
    // missing.
    int32_t shadowOffset = static_cast<int32_t>(PlanShadowOffset * 100.0f);
    // Unlike most settings, this does not keep its earlier state: without the key the simulation
    // runs after loading.
    bool simPaused = false;
    std::wstring text;
    const bool logo = TheEdition().logo;
    for (const Key& k : kKeys) {
        // Without the logo and plant-label options their lines are skipped: the key after them
        // is looked for within the section.
        if (!logo && IsLogoKey(k))
            continue;
        if (!logo && std::wstring_view(k.key) == kAfterLogo)
            s.SeekKey(kAfterLogo);
        // Belongs to this key alone and hides the flag of the header search; the reset below
        // depends on it.
        bool found = false;
        switch (k.form) {
        // The block reads its own lines, so it goes on to the next row without the missing-key
        // step.
        case Form::PlantLabels: PlantLabels.Load(s); continue;
        case Form::D:
        // Portrait is taken as the raw number here and brought to 0 or 1 after the loop.
        case Form::Portrait: found = s.ReadInt(k.key, FieldOf<int>(k, *this)); break;
        case Form::U: found = s.ReadUnsigned(k.key, FieldOf<uint32_t>(k, *this)); break;
        case Form::B: {
            int32_t number = 0;
            found = s.ReadInt(k.key, number);
            // Any number above zero is true; zero and negative numbers are false.
            if (found)
                FieldOf<bool>(k, *this) = number > 0;
            break;
        }
        case Form::F: found = s.ReadFloat(k.key, FieldOf<float>(k, *this)); break;
        case Form::C: found = s.ReadColor(k.key, FieldOf<uint32_t>(k, *this)); break;
        // The old cell size goes to a local and is turned into an index after the loop, because
        // the TerrainResIndex row comes later and would overwrite it.
        case Form::TerrainRes: found = terrainResRead = s.ReadFloat(k.key, terrainRes); break;
        case Form::ShadowOffset: found = s.ReadInt(k.key, shadowOffset); break;
        case Form::SimPaused: {
            int32_t number = 0;
            found = s.ReadInt(k.key, number);
            if (found)
                simPaused = number > 0;
            break;
        }
        case Form::F2:
        case Form::F3:
        case Form::I2:
            found = s.ReadValue(k.key, text);
            if (found && k.form == Form::I2)
                ParseInts(text, this->*std::get<int (V::*)[2]>(k.field));
            else if (found && k.form == Form::F2)
                ParseFloats(text, this->*std::get<float (V::*)[2]>(k.field), 2);
            else if (found)
                ParseFloats(text, this->*std::get<float (V::*)[3]>(k.field), 3);
            break;
        case Form::S: found = s.ReadValue(k.key, FieldOf<std::wstring>(k, *this)); break;
        case Form::P:
            found = s.ReadPath(k.key, text);
            // Read through the shared text, so the setting is replaced only when the key was
            // found.
            if (found)
                FieldOf<std::wstring>(k, *this) = text;
            break;
        case Form::Ignored: found = s.ReadValue(k.key, text); break;
        }
        // Rows marked Keep fall through here unchanged, with the value from before the load.
        if (!found && k.missing == Missing::Reset)
            ResetField(k, *this);
    }

    // The alpha of both grid colors is fixed, whatever the file says: half transparent for the
    // ordinary lines, opaque for the major ones.
    GridColor = WithAlpha(GridColor, 0x80);
    GridMajorColor = WithAlpha(GridMajorColor, 0xFF);
    ClampGridAndSnapSettings(*this);
    PlanShadowOffset = static_cast<float>(shadowOffset) / 100.0f;
    // Only older sections pass this test, as SaveToDesign writes 0. A size of 6 gives index 3,
    // replacing any index read; a size that is none of the three leaves the index alone.
    if (terrainResRead && terrainRes > 0) {
        for (const auto& [size, index] : {std::pair{4.0f, 4}, {6.0f, 3}, {8.0f, 2}})
            if (std::fabs(terrainRes - size) <= 0.00001f)
                TerrainResIndex = index;
    }
    OpenDialogCount = simPaused ? 1 : 0;
    // For older sections the style and bitrate are set outright, even when their keys were read.
    if (version < kSectionVersion) {
        RenderToFileStyle = 0;
        MovieBitrate = 50000;
        // A custom sound that is not a valid wave file is emptied, which GetAmbientSoundPath turns
        // into silence.
        if (ContainsNoCase(AmbientSound, L"Custom Data\\") && !IsValidWaveFile(AmbientSound))
            AmbientSound.clear();
        // Has to come before the clamp below. Choice 2 becomes 20 and stays 20; clamped first it
        // would be 10, which is no choice number, and end as 40.
        if (logo)
            LogoSize = LogoSizeFromChoice(LogoSize);
    }
    if (logo)
        LogoSize = std::clamp(LogoSize, 10, 100);
    // The skylines of the program's own folder are renamed from .tga to .dds; a skyline elsewhere
    // keeps its extension.
    if (version < kSectionVersion && ContainsNoCase(Skyline, L"data\\skyline\\Skyline"))
        ReplaceAllNoCase(Skyline, L".tga", L".dds");
    // Index values choose from lists (presets, dialog choices): a value from the file stays
    // within its list. The hour indexes the 24 time-of-day presets, the moon style the seven
    // phases; the season is one of four bits, summer otherwise.
    HourOfDay = std::min<uint32_t>(HourOfDay, 23);
    MoonStyle = std::min<uint32_t>(MoonStyle, 6);
    if (Season != 1 && Season != 2 && Season != 4 && Season != 8)
        Season = 4;
    RVType = std::clamp(RVType, 0, 1);
    ZezavTimeOfDay = std::clamp(ZezavTimeOfDay, 0, 1);
    PrinterOutput = std::clamp(PrinterOutput, 0, 2);
    // The page is divided by these: a damaged design keeps the defaults rather than reaching the
    // preview, the north arrow or the printer with a zero or a NaN.
    {
        const SettingsValues defaults;
        // A NaN fails isfinite, and infinity is refused too, which a plain test for above zero
        // would let through.
        auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
        if (!positive(PrintScalePaper))
            PrintScalePaper = defaults.PrintScalePaper;
        if (!positive(PrintScaleWorld))
            PrintScaleWorld = defaults.PrintScaleWorld;
        for (int i = 0; i < 2; ++i) {
            // Each side is judged alone: a width of 0 takes the default width while a good height
            // stays.
            if (!positive(DrawingSize[i]))
                DrawingSize[i] = defaults.DrawingSize[i];
            PrinterOutputFitPages[i] = std::clamp(PrinterOutputFitPages[i], 1, 10);
        }
        // Any positive number counts as portrait, so a stored 5 becomes 1. SaveToDesign and the
        // printer call below both compare with exactly 1.
        Portrait = Portrait > 0 ? 1 : 0;
    }
    // Runs after the file's values are in, so that the edition has the last word over the design;
    // the clamps after it also hold for anything it sets.
    ForceEditionValues();
    RenderToFileType = std::clamp(RenderToFileType, 0, 1);
    MovieFormat = std::clamp(MovieFormat, 0, 1);
    MovieType = std::clamp(MovieType, 0, 1);
    // The default printer takes the design's orientation.
    TheSettingsHost().SetPrinterOrientation(Portrait == 1 ? 1 : 2);
}

// Gives callers settings to read even when there are none current. The reference is to the live
// object, so later changes show through it; fetch it again rather than keeping it, as the current
// settings may be replaced.
const SettingsValues& DesignSettings()
{
    static const SettingsValues defaults;
    const Settings* current = Settings::Current();
    return current ? *current : defaults;
}

namespace {
// The photo program's lots follow small pictures down to 32 inches.
float ClampLotSide(float side)
{
    const float least = TheEdition().resetLotMin;
    // Written as a negated comparison because every comparison with NaN is false: a plain "side <=
    // least" would let NaN through.
    if (!(side > least)) // also a scale of 0 / 0
        return least;
    return side >= 36000.0f ? 36000.0f : side;
}
} // namespace

// Each side is the drawing size times world over paper, then clamped. A scale of 96 to 1 with a
// drawing side of 500 gives 48000, which is cut to 36000. Works on any SettingsValues, including
// ones that LoadFromDesign has not checked.
void ComputeLotSize(const SettingsValues& settings, float& width, float& length)
{
    // A scale or drawing size that is not a positive number (a damaged design) falls back to
    // the default before clamping, not to the smallest lot.
    const SettingsValues defaults;
    auto usable = [](float v) { return std::isfinite(v) && v > 0.0f; };
    float scale = settings.PrintScaleWorld / settings.PrintScalePaper;
    // Both parts are tested as well as the quotient: -96 over -1 would give a usable-looking 96,
    // while two good numbers can still overflow to infinity or shrink to zero when divided.
    if (!usable(settings.PrintScaleWorld) || !usable(settings.PrintScalePaper) || !usable(scale))
        scale = defaults.PrintScaleWorld / defaults.PrintScalePaper;
    const float w = usable(settings.DrawingSize[0]) ? settings.DrawingSize[0] : defaults.DrawingSize[0];
    const float h = usable(settings.DrawingSize[1]) ? settings.DrawingSize[1] : defaults.DrawingSize[1];
    width = ClampLotSide(scale * w);
    length = ClampLotSide(scale * h);
}
