/*
 * Rebuilds the settings record from its defaults plus six stored preferences, and writes each of
 * those back through its own setter. The other fields live only in the record and are lost at the
 * next Reset. The current record is a plain pointer that nothing here deletes, so its owner must
 * clear or replace it before the record goes away.
 */
#include "retoucher/EditorSettings.h"

#include "platform/profile/ProfileFile.h"

#include <cstring>

namespace retoucher {

namespace {
EditorSettings* g_settings = nullptr;
constexpr const char* kSection = "Settings";

int ReadInt(const ProfileFile* profile, const char* key, int fallback)
{
    if (!profile)
        return fallback;
    return profile->GetInt(kSection, key).value_or(fallback);
}
} // namespace

void EditorSettings::Reset(const ProfileFile* profile)
{
    *this = EditorSettings();
    if (profile) {
        // Colours of another length are no record of ours: they stay 0.
        if (const auto bytes = profile->GetBinary(kSection, "CustomColors"); bytes && bytes->size() == 64)
            for (int i = 0; i < 16; ++i)
                CustomColors[i] = uint32_t((*bytes)[i * 4]) | uint32_t((*bytes)[i * 4 + 1]) << 8 |
                                  uint32_t((*bytes)[i * 4 + 2]) << 16 | uint32_t((*bytes)[i * 4 + 3]) << 24;
    }
    // The field already holds its default here and serves as its own fallback, so a missing key
    // leaves it at 3.
    OptionsDockPos = ReadInt(profile, "OptionsDockPos", OptionsDockPos);
    // The profile holds a signed number; the mask keeps the 24 colour bits.
    BackColor = uint32_t(ReadInt(profile, "BackColor", int(BackColor))) & 0xFFFFFF;
    ReverseZoom = ReadInt(profile, "ReverseZoom", ReverseZoom) != 0;
    ShowToolLabels = ReadInt(profile, "ShowToolLabels", ShowToolLabels) != 0;
    ShowHelpBar = ReadInt(profile, "ShowHelpBar", ShowHelpBar) != 0;
}

bool EditorSettings::SetBackColor(ProfileFile& profile, uint32_t color)
{
    BackColor = color;
    return profile.WriteInt(kSection, "BackColor", int32_t(color));
}

bool EditorSettings::SetCustomColors(ProfileFile& profile, const uint32_t colors[16])
{
    uint8_t bytes[64];
    for (int i = 0; i < 16; ++i) {
        CustomColors[i] = colors[i];
        // Lowest byte first, as Reset reads it: 0x00112233 is stored as 33 22 11 00.
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + b] = uint8_t(colors[i] >> (8 * b));
    }
    return profile.WriteBinary(kSection, "CustomColors", bytes, sizeof bytes);
}

bool EditorSettings::SetOptionsDockPos(ProfileFile& profile, int position)
{
    OptionsDockPos = position;
    return profile.WriteInt(kSection, "OptionsDockPos", position);
}

bool EditorSettings::SetReverseZoom(ProfileFile& profile, bool on)
{
    ReverseZoom = on;
    return profile.WriteInt(kSection, "ReverseZoom", on);
}

bool EditorSettings::SetShowHelpBar(ProfileFile& profile, bool on)
{
    ShowHelpBar = on;
    return profile.WriteInt(kSection, "ShowHelpBar", on);
}

bool EditorSettings::SetShowToolLabels(ProfileFile& profile, bool on)
{
    ShowToolLabels = on;
    return profile.WriteInt(kSection, "ShowToolLabels", on);
}

EditorSettings& EditorSettings::CurrentOrDefaults()
{
    // One shared record for the whole run: what a caller changes in it stays, but is not carried
    // over to a record made current later.
    static EditorSettings defaults;
    return Current() ? *Current() : defaults;
}

EditorSettings* EditorSettings::Current() { return g_settings; }
void EditorSettings::SetCurrent(EditorSettings* settings) { g_settings = settings; }

bool ReadShowToolLabels(const ProfileFile* profile)
{
    // Needs no settings record; the fallback 1 matches the field's default.
    return ReadInt(profile, "ShowToolLabels", 1) != 0;
}

} // namespace retoucher
