/*
 * Writes the label settings to a stream and reads them back under the same key names. Load
 * replaces missing values with fallbacks of its own and skips keys that earlier versions carried.
 * A name changed in Save must change in Load as well, or the stored value is no longer found.
 */
#include "plants/PlantLabelSettings.h"

#include "document/PersistStream.h"

namespace {
constexpr int kPlantLabelSettingsVersion = 100;

void WriteBool(PersistStream& s, const wchar_t* key, bool on) { s.WriteInt(key, on ? 1 : 0); }

// Missing, the value becomes fallback.
void ReadBool(PersistStream& s, const wchar_t* key, bool& on, bool fallback)
{
    // Any positive number reads as on; zero and negative numbers read as off.
    int32_t value = 0;
    on = s.ReadInt(key, value) ? value > 0 : fallback;
}

void ReadFloat(PersistStream& s, const wchar_t* key, float& value, float fallback)
{
    if (!s.ReadFloat(key, value))
        value = fallback;
}
} // namespace

void PlantLabelSettings::Save(PersistStream& s) const
{
    s.WriteInt(L"Version", kPlantLabelSettingsVersion);
    WriteBool(s, L"PLW_Common", PLW_Common);
    WriteBool(s, L"PLW_Botanical", PLW_Botanical);
    WriteBool(s, L"PLW_Key", PLW_Key);
    WriteBool(s, L"PLW_Qty", PLW_Qty);
    WriteBool(s, L"PLW_AddLeft", PLW_AddLeft);
    WriteBool(s, L"PLW_AddRight", PLW_AddRight);
    s.WriteFloat(L"PLW_LMargin", PLW_LMargin);
    s.WriteFloat(L"PRW_RMargin", PRW_RMargin);
    s.WriteFloat(L"PLW_MaxDist", PLW_MaxDist);
    WriteBool(s, L"PLW_Picture", PLW_Picture);
    s.WriteUnsigned(L"PLW_LabelStyle", PLW_LabelStyle);
    s.WriteUnsigned(L"PLW_KeyFormat", PLW_KeyFormat);
    WriteBool(s, L"PLW_KeySortBot", PLW_KeySortBot);
    WriteBool(s, L"PLW_UniqueCovers", PLW_UniqueCovers);
}

void PlantLabelSettings::Load(PersistStream& s)
{
    // Stays 0 when the key is missing, so a block without a version is treated as an old one.
    int32_t version = 0;
    s.ReadInt(L"Version", version);
    const bool old = version < kPlantLabelSettingsVersion;
    // The fallbacks differ from the member initialisers in places: a missing PLW_Qty reads as
    // false and a missing PLW_MaxDist as 600, while a fresh record has true and 360.
    ReadBool(s, L"PLW_Common", PLW_Common, true);
    ReadBool(s, L"PLW_Botanical", PLW_Botanical, false);
    ReadBool(s, L"PLW_Key", PLW_Key, false);
    ReadBool(s, L"PLW_Qty", PLW_Qty, false);
    ReadBool(s, L"PLW_AddLeft", PLW_AddLeft, true);
    ReadBool(s, L"PLW_AddRight", PLW_AddRight, true);
    if (old)
        for (const wchar_t* ignored : {L"PLW_Height", L"PLW_Font", L"PLW_Style"})
            s.ReadValue(ignored);
    ReadFloat(s, L"PLW_LMargin", PLW_LMargin, 120);
    ReadFloat(s, L"PRW_RMargin", PRW_RMargin, 120);
    ReadFloat(s, L"PLW_MaxDist", PLW_MaxDist, 600);
    ReadBool(s, L"PLW_Picture", PLW_Picture, false);
    if (old)
        s.ReadValue(L"PLW_PicSize");
    s.ReadUnsigned(L"PLW_LabelStyle", PLW_LabelStyle);
    // A foreign style would make no labels at Finish yet still clear the old ones.
    if (PLW_LabelStyle >= kStyleCount)
        PLW_LabelStyle = 0;
    // Not limited here: PlantKeyDlg lowers a number above 5 to 5, and MakeKey treats it as format
    // 2.
    s.ReadUnsigned(L"PLW_KeyFormat", PLW_KeyFormat);
    ReadBool(s, L"PLW_KeySortBot", PLW_KeySortBot, false);
    // Falls back on the current value, so a missing key leaves the member as it was.
    ReadBool(s, L"PLW_UniqueCovers", PLW_UniqueCovers, PLW_UniqueCovers);
}
