#pragma once

// The picture editor's settings record: every tool's and dialog's options, back to their
// defaults for each picture, and the few preferences kept in the profile's "Settings" section.
#include <cstdint>

class ProfileFile;

namespace retoucher {

class EditorSettings
{
public:
    // Colours are COLORREFs (0x00BBGGRR).
    int sharpenAmount = 100;
    int blurAmount = 100;
    int drawSize = 16;
    uint32_t drawColor = 0x0000FF;
    int drawSoftness = 50;
    int drawPreserveTransparency = 1;
    int cloneSize = 16;
    int cloneSoftness = 50;
    int clonePreserveTransparency = 1;
    int eraseSize = 8;
    int OptionsDockPos = 3;
    int optionsPanelLeft = 0;
    int optionsPanelTop = 0;
    bool showOptions = true;
    int selectionMode = 2;
    int fillTolerance = 10;
    uint32_t fillColor = 0xFFFFFF;
    int fillContiguous = 1;
    uint32_t replaceOldColor = 0xFFD5AA;
    uint32_t replaceNewColor = 0x00FFFF;
    int replaceTolerance = 16;
    int replaceStrength = 50;
    int similarTolerance = 0;
    int similarContiguous = 1;
    uint32_t CustomColors[16] = {};
    uint32_t BackColor = 0;
    bool ReverseZoom = false;
    bool ShowToolLabels = true;
    bool ShowHelpBar = true;

    // Defaults, then the stored preferences (null: defaults only).
    void Reset(const ProfileFile* profile);

    // Each sets the field and stores it at once; false when the profile could not be written.
    bool SetBackColor(ProfileFile& profile, uint32_t color);
    bool SetCustomColors(ProfileFile& profile, const uint32_t colors[16]);
    bool SetOptionsDockPos(ProfileFile& profile, int position);
    bool SetReverseZoom(ProfileFile& profile, bool on);
    bool SetShowHelpBar(ProfileFile& profile, bool on);
    bool SetShowToolLabels(ProfileFile& profile, bool on);

    static EditorSettings* Current();
    // The current record, or (before start-up made one) a record of the defaults.
    static EditorSettings& CurrentOrDefaults();
    static void SetCurrent(EditorSettings* settings);
};

bool ReadShowToolLabels(const ProfileFile* profile);

} // namespace retoucher
