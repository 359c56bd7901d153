#pragma once

// The one settings object: the program preferences kept in the user's profile (section
// "Settings"), the open design's settings (saved in the design's "[Settings]" section) and a
// few values of the running program. Fields are named by the keys under which they are stored.
// Colours are 32-bit values with alpha in the top byte and red in the lowest byte.
#include "plants/PlantFilter.h"
#include "plants/PlantLabelSettings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The stored values with their defaults: a design reset assigns a default-built copy, so each
// default is written once, here.
struct SettingsValues
{
    // ---- Program preferences (profile section "Settings") ----
    bool Metric = false;
    bool RVViewInverted = false;
    bool RVViewAutoLevel = false;
    int AutoBackupFreq = 10;
    bool AutoBackupEnabled = true;
    int NavWheelPos = 7;
    bool ShowIntro = true;
    bool Highlighting = true;
    bool RVSwapMouseButtons = false;
    bool SortPlantsByBot = false;
    int PlantZoneMap = -1;
    float RVViewTurnSpeed = 60;
    bool RVViewStrafe = false;
    bool ReverseZoom = false;
    bool ShowRulers = true;
    bool ShowHelpbar = true;
    bool ShowToolLabels = true;
    bool FullScreenRoamview = false;
    bool OculusEnabled = false;
    float PrintDimLineWidth = 0.01f;
    float PrintDimTextHeight = 0.1875f;
    int AutoDimFontHeight = 24;
    std::wstring AutoDimFontName = L"Arial";
    uint32_t AddShapeColor = 0xFFFFFFFF;
    uint32_t SelectedColor = 0xFFFFFFFF;
    uint32_t HighlightedColor = 0xFFFFFFFF;
    uint32_t AutoDimColor = 0xFFFFFFFF;
    uint32_t PlanBackColor = 0xFFFFFFFF;
    int SnapTolerance = 25; // also a design setting, which overrides it when a design is read
    int PropDlgWidth = 220;
    int MWZoomDelta = 20;
    float NudgeDistance = -1; // negative: the default distance, 1 inch (1 cm when Metric)
    bool ZoomIntoOrtho = false;
    bool ZoomIntoPersp = false;
    int AutoBackupNumFiles = 5;
    std::wstring AutoBackupDir;
    bool ShowPrintMargins = true;
    int ML_Options = 39;
    bool PasteToCurLayer = false;
    int ShadowQual = 1;
    int GIQual = 1;
    int PreviewSize = 1;
    int PlantMassBlend = 3;
    bool ShowMoveTool = true;
    bool AutoExp = false;
    int AutoExpDec = 10;
    int AutoExpInc = 10;
    bool Vsync = false;
    bool AA = true;
    bool FishFood = true;
    bool UpdateCheckEnabled = true;
    bool LegacySnap = false;
    uint32_t PlanAddShapeColor = 0xFF000000;
    uint32_t PlanSelectedColor = 0xFF000000;
    uint32_t PlanHighlightedColor = 0xFF000000;
    uint32_t PlanAutoDimColor = 0xFF000000;
    uint32_t CustomColors[16] = {};

    // ---- Design settings (the design's "[Settings]" section, Settings::SaveToDesign) ----
    int MovieRes[2] = {1920, 1080};
    float MovieFps = 30;
    int MovieBitrate = 50000;
    int MovieFormat = 0;
    int MovieType = 0;
    int RenderToFileRes[2] = {1280, 720};
    int RenderToFileType = 0;
    int RenderToFileStyle = 0;
    int RenderToPdfQuality = 2;
    float RVViewFactors[2] = {0.005f, 0.005f};
    float RVViewWalkHeight = 60;
    int RVType = 0;
    std::wstring RVCameraName; // kept across design resets until a design is read
    int RVWalkSpeed = 1;
    int RVRunSpeed = 1;
    bool AutoDim = true;
    bool AngleSnap = true;
    bool ShowGrid = true;
    bool PlanarGrid = false;
    bool DisableGridSnapWhenHidden = false;
    bool SnapEnabled = true;
    uint32_t SnapTypes = 0xFFFFFCFF;
    bool ShowSnapTips = true;
    bool ShowSnapAids = true;
    float GridSize = 24;
    int GridMajorLines = 5;
    uint32_t GridColor = 0x80FEDBB8;
    uint32_t GridMajorColor = 0xFFFEDBB8;
    float AngleSnapSize = 1.5707964f; // radians
    std::wstring AmbientSound = L"Default";
    int SoundVolume = 10;
    int WindAmt = 2;
    int WildlifeAmt = 2;
    bool FireEnabled = true;
    bool FallingLeavesEnabled = true;
    uint32_t Season = 4;
    uint32_t HourOfDay = 9;
    std::wstring SkyStyle = L"data\\sky\\style\\Sky8.jpg";
    uint32_t MoonStyle = 4;
    std::wstring Skyline = L"data\\skyline\\Skyline1.dds";
    bool AddSkyline = true;
    float SkylineSize = 5;
    float SkylineAngle = 0;
    bool AddSnow = false;
    int SnowLevel = 100;
    int SnowPatchDensity = 50;
    int SnowPatchSize = 0;
    int Snowfall = 1;
    float CompassPos[3] = {0, 0, 0};
    float CompassAngle = 0;
    float CompassSize = 1;
    float PrintScaleWorld = 120;
    float PrintScalePaper = 1;
    float DrawingSize[2] = {25, 25};
    int Portrait = 1;
    int PrinterOutput = 1;
    int PrinterOutputFitPages[2] = {1, 1};
    bool PrintBW = false;
    bool PrintGrid = false;
    bool PrintCropMarks = true;
    int PrintQuality = 2;
    int PlantGrowth = 0;
    std::wstring BackPicTex; // kept across design resets until a design is read
    int ZezavTimeOfDay = 0;
    uint32_t ZezavAmbientColor0 = 0xFFFFFFFF;
    uint32_t ZezavAmbientColor1 = 0xFF646464;
    bool ZezavLights0 = false;
    bool ZezavLights1 = true;
    bool ZezavShadows0 = true;
    bool ZezavShadows1 = false;
    float ZezavShadowAngles0[2] = {-0.6108652f, 0.3490658f}; // radians
    float ZezavShadowAngles1[2] = {-0.6108652f, 0.3490658f};
    float ZezavShadowIntensity0 = 0.25f;
    float ZezavShadowIntensity1 = 0.25f;
    float RulerOrigin[3] = {0, 0, 0};
    int TerrainResIndex = 0;
    float TerrainMaterialSize = 72;
    float TerrainMaterialAngle = 0;
    uint32_t TerrainWallColor = 0xFF004000;
    bool AddTerrainNearDetail = true;
    bool AddTerrainFarDetail = true;
    float PerspFov = 60;
    bool PlanShadowsEnabled = true;
    float PlanShadowOffset = 5;
    int PlanShadowDarkness = 45;
    bool PlanShadowsUseCustomDir = true;
    int PlanShadowsCustomDir = 315;
    std::wstring LogoPath;
    int LogoPos = 7;
    int LogoSize = 50;
    int LogoTransp = 30;
    uint32_t LogoOptions = 0;
    bool DisableInactiveLayers = false;
    uint32_t RP_Design = 0xFFFFF97D;
    uint32_t RP_Roamview = 0xFFFFFF7D;
    uint32_t RP_Movie = 0xFFFFFFFF;
    uint32_t RP_Screenshot = 0xFFFFFFFF;
    bool Vig = true;
    float VigSize = 50;
    uint32_t VigColor = 0xFF000000;
    float VigIntens = 50;
    bool Fog = true;
    float FogStart = 4800;
    float FogHeight = 600;
    float FogAmt = 20;
    bool UseCustomFogColor = false;
    uint32_t CustomFogColor = 0xFFD1C090;
    bool Dof = false;
    float DofStart = 0;
    float DofRange = 240;
    float DofBlur = 50;
    int CS_Exp = 0, CS_Amb = 0, CS_Con = 0, CS_Sat = 0, CS_Blm = 0, CS_Ton = 0;
    int CS_Cbr = 0, CS_Cbg = 0, CS_Cbb = 0;
    int CS_Wba = 6500;

};

class PersistStream;
struct TimeOfDayState;

class Settings : public SettingsValues
{
public:
    // Builds the object and ends with LoadProfile, which publishes it.
    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The published settings object; null before the first one is built and after it is gone.
    static Settings* Current();

    // The sound file the design's ambient sound plays (the hour's preset for "Default"), or an
    // empty text for silence.
    std::wstring GetAmbientSoundPath() const;

    // Resets every field to its default, reads the program preferences and publishes this
    // object. Called by the constructor and by every design reset.
    void LoadProfile();

    // Writes the current value of one program preference (a key of the profile table) to the
    // profile, converted back as LoadProfile reads it; false for an unknown key. The editors
    // of the preferences call it at the moment they change a value.
    bool SavePreference(std::string_view key) const;

    // The design's "[Settings]" section (version 606): every design setting in its fixed
    // order. Saving changes nothing; loading finds the section, reads what it holds (older
    // keys at their old places too), applies the upgrades of older sections and leaves the
    // stream after the last line it took. Without a section nothing changes.
    void SaveToDesign(PersistStream& stream) const;
    void LoadFromDesign(PersistStream& stream);

    // "10" gives 1 (feature level 10), "warp" 0 (software device), anything else 2. Read from
    // the profile alone, so the renderer may ask before any settings object is built.
    static int GetDeviceType();
    // Writes the device kind for the next start: "warp" for 0, "10" for 1, "11" for 2.
    static void SaveDeviceType(int type);
    void SaveUpdateCheckTime() const;
    std::wstring GetDefaultBackupFolder() const;
    std::wstring GetFolderSetting(int kind) const;
    void SetLastPictureExt(const wchar_t* extension) const;
    std::wstring GetLastPictureExt(std::wstring_view fallback) const;
    void SaveCustomColors(const uint32_t colors[16]);
    void SaveAutoExposure(bool on, int decrease, int increase);

    // The hourly lighting presets from "timeofday.txt" (the user's "default\" folder first,
    // else the data folder's), the lighting of an hour between two presets, and the sun's arc
    // angle and azimuth (radians) for an hour. A file it cannot use is reported in the error box
    // of string 7000 filled with its path.
    static void LoadTimeOfDay();
    void GetTimeOfDayState(float hour, TimeOfDayState& state) const;
    void GetSunAngles(float& arc, float& azimuth, float hour, bool applyNorth) const;
    // The choices of the ambient sound: "None", "Default", then the ".wav" files of the data
    // folder's "data\sound\ambient\" and of the custom-data folder's "sound\", sorted.
    void LoadAmbientSounds();
    std::vector<std::wstring> AmbientSounds;

    // ---- Values of the running program, never stored ----
    int AutoDimFontIndex = 0;
    int BrowserSeason = 0;
    uint32_t PreviewRenderFeatures = 0x100;
    // The debug flag word, whose bit 0x400 (the debug display) the views' constants carry. No
    // key stores it; it starts clear.
    uint32_t Flags = 0;
    // The plant search and Select Plants criteria; it reads and writes its own profile values,
    // and a design reset keeps it.
    PlantFilter PlantSearchOptions;
    // Stored with the design settings; a design reset keeps them.
    PlantLabelOptions PlantLabels;
    // The time-of-day presets, the ambient sound list and the plant search and label records
    // join here with the subsystems that define them.

    // The values the edition fixes, set again after every load (nothing in the 3D program).
    void ForceEditionValues();

private:
    void ResetDefaults();
};

// The design settings in force: those of the published settings object, or the defaults while
// none exists.
const SettingsValues& DesignSettings();

// The lot that page set-up derives from the settings: print scale times drawing size, each
// side clamped to 120 (the photo program: 32) .. 36000 inches.
void ComputeLotSize(const SettingsValues& settings, float& width, float& length);
