/*
 * Checks the settings object against a profile file kept in a temporary home folder. Constructing
 * a Settings loads that file and publishes the object as Settings::Current(), so most tests follow
 * one path: change fields or write raw entries through AppProfile, then read them back from
 * another object or from the file. One table of preferences drives both the defaults test and the
 * round-trip test. Where loading or folder lookup needs answers from outside, a test installs its
 * own FakeSettingsHost for the length of a scope. Braces around a Settings matter, since they
 * decide when it stops being the one in force.
 */
#include "settings/Settings.h"

#include "document/UserProfile.h"
#include "app/tests/ProgramHostScope.h"
#include "core/Measure.h"
#include "core/tests/TempFolder.h"
#include "settings/tests/FakeSettingsHost.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every program preference: its key, the default an empty profile gives, a different value
// to store, how the field is read and written, and the stored integer that must clamp.
struct PreferenceCase
{
    const char* key;
    double defaultValue;
    double otherValue;
    // Access goes through double so that one table can hold switches, signed and unsigned integers
    // and floats. A double represents each 32-bit integer exactly, so a colour such as 0x80FEDBB8
    // loses nothing on the way.
    std::function<double(const Settings&)> get;
    std::function<void(Settings&, double)> set;
};

// The key is made from the field name itself, so the profile key and the Settings member must be
// spelled alike. The other value is the opposite of the default (1 gives 0, 0 gives 1), so a save
// that did nothing would show up as the default on reading back.
#define BOOL_PREF(name, def)                                                                  \
    PreferenceCase { #name, def, def ? 0 : 1, [](const Settings& s) { return s.name ? 1.0 : 0.0; }, \
                     [](Settings& s, double v) { s.name = v != 0; } }
// The setter casts back to the field's own type. Choose an other value which that type can hold
// and which differs from the default, or the round trip proves nothing.
#define NUM_PREF(name, def, other)                                                             \
    PreferenceCase { #name, static_cast<double>(def), static_cast<double>(other),             \
                     [](const Settings& s) { return static_cast<double>(s.name); },            \
                     [](Settings& s, double v) { s.name = static_cast<decltype(s.name)>(v); } }

// Several values are picked for their range: 3000000000 and colours with the top bit set do not
// fit a signed 32-bit integer, and PlantZoneMap and NudgeDistance have negative defaults. A row
// added here is covered by both the defaults test and the round-trip test.
const PreferenceCase kPreferences[] = {
    BOOL_PREF(Metric, 0),
    BOOL_PREF(RVViewInverted, 0),
    BOOL_PREF(RVViewAutoLevel, 0),
    NUM_PREF(AutoBackupFreq, 10, 25),
    BOOL_PREF(AutoBackupEnabled, 1),
    NUM_PREF(NavWheelPos, 7, 3),
    BOOL_PREF(ShowIntro, 1),
    BOOL_PREF(Highlighting, 1),
    BOOL_PREF(RVSwapMouseButtons, 0),
    BOOL_PREF(SortPlantsByBot, 0),
    NUM_PREF(PlantZoneMap, -1, 4),
    NUM_PREF(RVViewTurnSpeed, 60, 3000000000.0),
    BOOL_PREF(RVViewStrafe, 0),
    BOOL_PREF(ReverseZoom, 0),
    BOOL_PREF(ShowRulers, 1),
    BOOL_PREF(ShowHelpbar, 1),
    BOOL_PREF(ShowToolLabels, 1),
    BOOL_PREF(FullScreenRoamview, 0),
    BOOL_PREF(OculusEnabled, 0),
    NUM_PREF(PrintDimLineWidth, 0.01f, 0.25f),
    NUM_PREF(PrintDimTextHeight, 0.187f, 0.5f),
    NUM_PREF(AutoDimFontHeight, 24, 36),
    NUM_PREF(AddShapeColor, 0xFFFFFFFFu, 0x80FEDBB8u),
    NUM_PREF(SelectedColor, 0xFFFFFFFFu, 0x12345678u),
    NUM_PREF(HighlightedColor, 0xFFFFFFFFu, 0xFF00FF00u),
    NUM_PREF(AutoDimColor, 0xFFFFFFFFu, 0u),
    NUM_PREF(PlanBackColor, 0xFFFFFFFFu, 0xFF202020u),
    NUM_PREF(SnapTolerance, 25, 40),
    NUM_PREF(PropDlgWidth, 220, 300),
    NUM_PREF(MWZoomDelta, 20, 35),
    NUM_PREF(NudgeDistance, -1, 2.5f),
    BOOL_PREF(ZoomIntoOrtho, 0),
    BOOL_PREF(ZoomIntoPersp, 0),
    NUM_PREF(AutoBackupNumFiles, 5, 9),
    BOOL_PREF(ShowPrintMargins, 1),
    NUM_PREF(ML_Options, 39, 7),
    BOOL_PREF(PasteToCurLayer, 0),
    NUM_PREF(ShadowQual, 1, 3),
    NUM_PREF(GIQual, 1, 0),
    NUM_PREF(PreviewSize, 1, 2),
    NUM_PREF(PlantMassBlend, 3, 1),
    BOOL_PREF(ShowMoveTool, 1),
    BOOL_PREF(AutoExp, 0),
    NUM_PREF(AutoExpDec, 10, 30),
    NUM_PREF(AutoExpInc, 10, 45),
    BOOL_PREF(Vsync, 0),
    BOOL_PREF(AA, 1),
    BOOL_PREF(FishFood, 1),
    BOOL_PREF(UpdateCheckEnabled, 1),
    BOOL_PREF(LegacySnap, 0),
    NUM_PREF(PlanAddShapeColor, 0xFF000000u, 0xFF0000FFu),
    NUM_PREF(PlanSelectedColor, 0xFF000000u, 0x7F00FF00u),
    NUM_PREF(PlanHighlightedColor, 0xFF000000u, 0xFFFF0000u),
    NUM_PREF(PlanAutoDimColor, 0xFF000000u, 0x01020304u),
};

class SettingsProfile : public ::testing::Test
{
protected:
    // The home folder has to be redirected before a Settings is constructed, because the
    // constructor already reads the profile. The folder belongs to the fixture, which is made anew
    // for each test, so entries stored by one test do not reach the next.
    void SetUp() override { m_home.UseAsHome(); }
    TempFolder m_home;
};

TEST_F(SettingsProfile, EmptyProfileGivesTheDefaults)
{
    Settings settings;
    EXPECT_EQ(Settings::Current(), &settings);
    // The tolerance is absolute. It absorbs float rounding in the small fractions, yet for
    // integers and colours it still demands the exact number.
    for (const PreferenceCase& p : kPreferences)
        EXPECT_NEAR(p.get(settings), p.defaultValue, 1e-6) << p.key;
    EXPECT_EQ(settings.AutoDimFontName, L"Arial");
    EXPECT_EQ(settings.AutoBackupDir, L"");
    for (uint32_t c : settings.CustomColors)
        EXPECT_EQ(c, 0u);
    EXPECT_FLOAT_EQ(settings.PrintDimTextHeight, 0.187f);
    EXPECT_FLOAT_EQ(settings.NudgeDistance, -1);
    EXPECT_FLOAT_EQ(settings.GridSize, 24);
    EXPECT_EQ(settings.HourOfDay, 9u);
    // All bits are set except bits 8 and 9.
    EXPECT_EQ(settings.SnapTypes, 0xFFFFFCFFu);
    EXPECT_EQ(settings.SkyStyle, L"data\\sky\\style\\Sky8.jpg");
}

TEST_F(SettingsProfile, EveryPreferenceRoundTripsThroughTheProfileFile)
{
    Settings settings;
    // Each save names one key and must succeed before the next field is tried. All rows are stored
    // before anything is read back, so a key that overwrote another's entry would be noticed too.
    for (const PreferenceCase& p : kPreferences) {
        p.set(settings, p.otherValue);
        ASSERT_TRUE(settings.SavePreference(p.key)) << p.key;
    }
    // These texts carry characters that could upset a file of key=value lines: an equals sign, a
    // comma, a non-ASCII letter, quotes and a line break. They must come back unchanged.
    settings.AutoDimFontName = L"Liberation Serif, Ä=1";
    settings.AutoBackupDir = L"/home/ann/Landscapes, \"backups\"\n2";
    ASSERT_TRUE(settings.SavePreference("AutoDimFontName"));
    ASSERT_TRUE(settings.SavePreference("AutoBackupDir"));
    EXPECT_FALSE(settings.SavePreference("NoSuchKey"));

    Settings reread; // a second object reads the file afresh
    for (const PreferenceCase& p : kPreferences)
        EXPECT_NEAR(p.get(reread), p.otherValue, 1e-6) << p.key;
    EXPECT_EQ(reread.AutoDimFontName, L"Liberation Serif, Ä=1");
    EXPECT_EQ(reread.AutoBackupDir, L"/home/ann/Landscapes, \"backups\"\n2");
    // Metric was stored on: the grid becomes one metre at every reset.
    EXPECT_FLOAT_EQ(reread.GridSize, 39.37008f);
    // GridSize is set by hand to show that LoadProfile on a living object replaces it. With Metric
    // on it returns to 1 / 0.0254 = 39.37008 inches, not to the 24 of an empty profile.
    reread.GridSize = 12;
    reread.LoadProfile();
    EXPECT_FLOAT_EQ(reread.GridSize, 39.37008f);
}

TEST_F(SettingsProfile, ClampsAsStored)
{
    struct Case
    {
        const char* key;
        // The raw integer as it stands in the file. Fractional fields are stored scaled: -2540 for
        // NudgeDistance reads as -2.54, so its unit there is a thousandth.
        int stored;
        double expected;
        std::function<double(const Settings&)> get;
    } cases[] = {
        {"PropDlgWidth", 5, 10, [](const Settings& s) { return double(s.PropDlgWidth); }},
        {"PropDlgWidth", 5000, 1000, [](const Settings& s) { return double(s.PropDlgWidth); }},
        {"PropDlgWidth", -7, 10, [](const Settings& s) { return double(s.PropDlgWidth); }},
        {"PrintDimLineWidth", 0, 0.0001, [](const Settings& s) { return double(s.PrintDimLineWidth); }},
        {"PrintDimLineWidth", 5000, 1, [](const Settings& s) { return double(s.PrintDimLineWidth); }},
        // Read as unsigned: -1 is a huge width, clamped to 1.
        {"PrintDimLineWidth", -1, 1, [](const Settings& s) { return double(s.PrintDimLineWidth); }},
        {"PrintDimTextHeight", 0, 0.001, [](const Settings& s) { return double(s.PrintDimTextHeight); }},
        {"PrintDimTextHeight", 1001, 1, [](const Settings& s) { return double(s.PrintDimTextHeight); }},
        {"NudgeDistance", -2540, -2.54, [](const Settings& s) { return double(s.NudgeDistance); }},
        {"RVViewTurnSpeed", -1, 4294967295.0, [](const Settings& s) { return double(s.RVViewTurnSpeed); }},
        {"Highlighting", 7, 1, [](const Settings& s) { return s.Highlighting ? 1.0 : 0.0; }},
    };
    // The raw entry is written first and the object built afterwards, because the limits are
    // applied while loading. Going through AppProfile lets the file hold numbers outside the
    // range, and a repeated key such as PropDlgWidth simply replaces the entry of the case before.
    for (const Case& c : cases) {
        ASSERT_TRUE(AppProfile::WriteInt("Settings", c.key, c.stored));
        Settings settings;
        // The tolerance is relative here, as the expected values run from 0.0001 to 4294967295. A
        // fixed 1e-6 would be a loose one percent of the smallest.
        EXPECT_NEAR(c.get(settings), c.expected, std::abs(c.expected) * 1e-6) << c.key << " " << c.stored;
    }
}

TEST_F(SettingsProfile, CustomColorsNeedExactly64Bytes)
{
    uint8_t bytes[64];
    for (int i = 0; i < 64; ++i)
        bytes[i] = static_cast<uint8_t>(i);
    // Four bytes short, which is still 15 whole colours. The entry is rejected as a whole and not
    // used in part, so all 16 colours stay 0.
    ASSERT_TRUE(AppProfile::WriteBinary("Settings", "CustomColors", bytes, 60));
    {
        Settings settings;
        for (uint32_t c : settings.CustomColors)
            EXPECT_EQ(c, 0u);
    }
    ASSERT_TRUE(AppProfile::WriteBinary("Settings", "CustomColors", bytes, 64));
    Settings settings;
    // Four bytes make one colour, lowest byte first: 00 01 02 03 becomes 0x03020100, and the last
    // four, 3C 3D 3E 3F, become 0x3F3E3D3C.
    EXPECT_EQ(settings.CustomColors[0], 0x03020100u);
    EXPECT_EQ(settings.CustomColors[15], 0x3F3E3D3Cu);

    uint32_t colors[16];
    for (uint32_t i = 0; i < 16; ++i)
        colors[i] = 0xFF000000u | i;
    // The colours come from the argument, not from the object's own CustomColors, and are in the
    // file when the call returns.
    settings.SaveCustomColors(colors);
    std::vector<uint8_t> stored;
    ASSERT_TRUE(AppProfile::GetBinary("Settings", "CustomColors", stored));
    EXPECT_EQ(stored.size(), 64u);
    Settings reread;
    EXPECT_EQ(std::memcmp(reread.CustomColors, colors, 64), 0);
}

TEST_F(SettingsProfile, DeviceType)
{
    Settings settings;
    EXPECT_EQ(settings.GetDeviceType(), 2);
    const std::pair<const wchar_t*, int> cases[] = {
        {L"warp", 0}, {L"WaRp", 0}, {L"10", 1}, {L"11", 2}, {L"", 2}, {L"9", 2}};
    // One settings object serves all cases without a reload, so GetDeviceType must read the
    // profile at each call. "warp" matches in any case, while an empty or unknown text such as "9"
    // gives 2, the same as "11" or no entry.
    for (const auto& [text, type] : cases) {
        ASSERT_TRUE(AppProfile::WriteString("Settings", "DeviceType", text));
        EXPECT_EQ(settings.GetDeviceType(), type);
    }
}

TEST_F(SettingsProfile, LastPictureExtension)
{
    Settings settings;
    EXPECT_EQ(settings.GetLastPictureExt(L".jpg"), L".jpg");
    // An extension without its leading dot and a null pointer are both ignored: nothing is stored,
    // so the next read still gives the caller's fallback.
    settings.SetLastPictureExt(L"png");
    settings.SetLastPictureExt(nullptr);
    EXPECT_EQ(settings.GetLastPictureExt(L".jpg"), L".jpg");
    settings.SetLastPictureExt(L".png");
    // The dot is dropped in the file and put back on reading: ".png" is stored as "png" and
    // returned as ".png".
    EXPECT_EQ(AppProfile::GetString("Settings", "bitmap_fileext"), L"png");
    EXPECT_EQ(settings.GetLastPictureExt(L".jpg"), L".png");
}

TEST_F(SettingsProfile, FoldersComeFromTheProfileOrTheFolderTable)
{
    Settings settings;
    EXPECT_EQ(settings.GetFolderSetting(5), L""); // an empty folder table
    struct Folders : FakeSettingsHost
    {
        // The host answers two questions at once: the default folder for a kind and, through the
        // optional key pointer, the profile entry that may override it.
        std::wstring DefaultFolder(int kind, std::string* key) override
        {
            if (key)
                *key = kind == 5 ? "LastDir_Scene" : "LastDir_AutoBackup";
            return kind == 5 ? std::wstring(L"/docs/Landscapes/") : std::wstring(L"/docs/Landscapes/AutoBackup/");
        }
    } folders;
    // The fake takes over from here to the end of the test. It is declared before the guard, so it
    // is destroyed after it and outlives its use as host.
    ScopedHost<SettingsHost> guard(folders);
    EXPECT_EQ(settings.GetFolderSetting(5), L"/docs/Landscapes/");
    // An entry that exists but is empty counts as no choice, so the folder table's answer stands.
    // Only a text with content, as below, replaces it.
    ASSERT_TRUE(AppProfile::WriteString("Settings", "LastDir_Scene", L""));
    EXPECT_EQ(settings.GetFolderSetting(5), L"/docs/Landscapes/");
    ASSERT_TRUE(AppProfile::WriteString("Settings", "LastDir_Scene", L"/elsewhere/"));
    EXPECT_EQ(settings.GetFolderSetting(5), L"/elsewhere/");
    EXPECT_EQ(settings.GetDefaultBackupFolder(), L"/docs/Landscapes/AutoBackup/");
    // A backup folder set in the object wins over the folder table, and takes effect without
    // saving or reloading.
    settings.AutoBackupDir = L"/mine/";
    EXPECT_EQ(settings.GetDefaultBackupFolder(), L"/mine/");
}

TEST_F(SettingsProfile, TheHostIsAskedAtLoad)
{
    struct Counting : FakeSettingsHost
    {
        // Index 3 is given for "Arial" alone, so finding 3 in AutoDimFontIndex shows that the
        // default font name was set before the host was asked.
        int FindFontOrDefault(const std::wstring& name) override { return name == L"Arial" ? 3 : 0; }
        void UpdateCompassPlacement() override { ++compassCalls; }
        int compassCalls = 0;
    } host;
    // The guard must come before the Settings, whose constructor already calls the host. Built the
    // other way round, the first load would miss this fake and the count below would be one short.
    ScopedHost<SettingsHost> guard(host);
    Settings settings;
    EXPECT_EQ(settings.AutoDimFontIndex, 3);
    EXPECT_EQ(host.compassCalls, 1);
    settings.LoadProfile();
    EXPECT_EQ(host.compassCalls, 2);
}

TEST_F(SettingsProfile, AutoExposureAndUpdateTimeAreWritten)
{
    Settings settings;
    // The three arguments are the switch, the Dec value and the Inc value. Using 20 and 30 would
    // reveal a swap of the two, and neither equals the default of 10.
    settings.SaveAutoExposure(true, 20, 30);
    EXPECT_EQ(AppProfile::GetInt("Settings", "AutoExp", 0), 1);
    EXPECT_EQ(AppProfile::GetInt("Settings", "AutoExpDec", 0), 20);
    EXPECT_EQ(AppProfile::GetInt("Settings", "AutoExpInc", 0), 30);
    Settings reread;
    EXPECT_TRUE(reread.AutoExp);
    EXPECT_EQ(reread.AutoExpInc, 30);

    settings.SaveUpdateCheckTime();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(AppProfile::GetBinary("Settings", "UpdateCheckTime", bytes));
    ASSERT_EQ(bytes.size(), 8u);
    // The eight bytes are stored lowest first, so the loop starts at the highest and shifts each
    // earlier one in below it; bytes 01 02 followed by zeros would give 0x0201.
    uint64_t fileTime = 0;
    for (int i = 7; i >= 0; --i)
        fileTime = fileTime << 8 | bytes[i];
    // A Windows file time counts steps of 100 nanoseconds from 1601. Dividing by ten million gives
    // seconds, and the subtraction moves the start to 1970 for comparison with time(); five
    // seconds are allowed for the run itself.
    const uint64_t unixSeconds = fileTime / 10000000ull - 11644473600ull;
    EXPECT_NEAR(static_cast<double>(unixSeconds), static_cast<double>(time(nullptr)), 5);
}

TEST_F(SettingsProfile, DesignResetKeepsCameraNameAndBackground)
{
    Settings settings;
    settings.RVCameraName = L"Path 1";
    settings.BackPicTex = L"house.jpg";
    settings.PerspFov = 45;
    settings.BrowserSeason = 3;
    // Loading again resets only part of the object. PerspFov goes from 45 back to 60, while the
    // camera name, the background picture and the browser season keep what was set above.
    settings.LoadProfile();
    EXPECT_EQ(settings.RVCameraName, L"Path 1");
    EXPECT_EQ(settings.BackPicTex, L"house.jpg");
    EXPECT_FLOAT_EQ(settings.PerspFov, 60);
    EXPECT_EQ(settings.BrowserSeason, 3); // never stored, never reset
}

TEST_F(SettingsProfile, ProfileFileLivesBelowTheConfigFolder)
{
    // Profiles are found by this path alone, so changing a folder name in it would leave the
    // stored preferences behind.
    EXPECT_EQ(AppProfile::FilePath(),
              (m_home.Path() / ".config/Brackenfold/Sodwick Designer 2023/profile.ini").string());
}

TEST_F(SettingsProfile, DestroyingUnpublishes)
{
    {
        Settings settings;
        EXPECT_EQ(Settings::Current(), &settings);
    }
    // The pointer has to be cleared by the destructor. Otherwise later code would follow Current()
    // to an object that no longer exists.
    EXPECT_EQ(Settings::Current(), nullptr);
}

} // namespace

TEST(FormatValue, NoSettingsObjectMeansImperial)
{
    // This test stands outside the fixture and depends on no Settings being alive, so it stops
    // here if one is still published. The text below is 12.5 inches, one foot and half an inch,
    // rounded to a whole inch.
    ASSERT_EQ(Settings::Current(), nullptr);
    EXPECT_EQ(FormatValue(1, 12.5f, 0), L"1'-1\"");
}

// In the program, measure texts follow the Metric preference of the settings in force, read at
// every call.
TEST_F(SettingsProfile, MeasureTextsFollowThePublishedSettings)
{
    // The program's CoreHost is installed before the settings and outlives them, so the last check
    // still runs with it in place but with no settings in force.
    ProgramHostScopeOf<CoreHost> program;
    {
        Settings settings;
        EXPECT_EQ(FormatValue(1, 120, 0), L"10'");
        settings.Metric = true;
        // 120 inches times 0.0254 is 3.048, shown with two decimals.
        EXPECT_EQ(FormatValue(1, 120, 0), L"3.05 m");
        settings.Metric = false;
        EXPECT_EQ(FormatValue(1, 120, 0), L"10'");
        // Metric is left on deliberately: if the destroyed object's choice lingered, the check
        // after the block would give metres and not 10'.
        settings.Metric = true;
    }
    EXPECT_EQ(FormatValue(1, 120, 0), L"10'");
}

// The plant search record: every tick on in a new profile, the ticks it saves read back by the
// next settings object, the names only for the program run.
TEST_F(SettingsProfile, PlantSearchTicksLiveInTheProfile)
{
    {
        Settings settings;
        // This is a reference into the settings object, so it must not be used after the enclosing
        // block ends.
        PlantFilter& filter = settings.PlantSearchOptions;
        EXPECT_TRUE(filter.CommonText.empty());
        EXPECT_TRUE(filter.BotanicalText.empty());
        for (bool on : filter.TypeFlags)
            EXPECT_TRUE(on);
        for (bool on : filter.ZoneFlags)
            EXPECT_TRUE(on);
        EXPECT_TRUE(filter.AllTypes);
        EXPECT_TRUE(filter.AllZones);
        // Trees (type 3) and zone 5 off; the texts are not stored.
        filter.TypeFlags[3] = false;
        filter.ZoneFlags[4] = false;
        filter.CommonText = L"oak";
        // Save also recomputes AllTypes and AllZones. Both were true before, and nothing else is
        // called between clearing the two ticks and finding them false.
        filter.Save();
        EXPECT_FALSE(filter.AllTypes);
        EXPECT_FALSE(filter.AllZones);
    }
    // The fallback of -1 tells a missing entry from a stored 0, so these lines prove that ticks
    // which are on are written as well.
    EXPECT_EQ(AppProfile::GetInt("Settings", "PlantSearch_T3", -1), 0);
    EXPECT_EQ(AppProfile::GetInt("Settings", "PlantSearch_T0", -1), 1);
    EXPECT_EQ(AppProfile::GetInt("Settings", "PlantSearch_T6", -1), 1);
    EXPECT_EQ(AppProfile::GetInt("Settings", "PlantSearch_Z4", -1), 0);
    EXPECT_EQ(AppProfile::GetInt("Settings", "PlantSearch_Z10", -1), 1);
    ASSERT_TRUE(AppProfile::WriteInt("Settings", "PlantSearch_Z10", 7)); // any number but 0 is on
    Settings again;
    const PlantFilter& filter = again.PlantSearchOptions;
    EXPECT_TRUE(filter.CommonText.empty());
    // The index is compared with the one tick cleared above, which would catch entries shifted by
    // one place.
    for (int i = 0; i < PlantFilter::kTypeCount; ++i)
        EXPECT_EQ(filter.TypeFlags[i], i != 3) << i;
    for (int i = 0; i < PlantFilter::kZoneCount; ++i)
        EXPECT_EQ(filter.ZoneFlags[i], i != 4) << i;
    EXPECT_FALSE(filter.AllTypes);
    EXPECT_FALSE(filter.AllZones);
    // A design reset keeps the record as it is.
    again.PlantSearchOptions.CommonText = L"maple";
    again.LoadProfile();
    EXPECT_EQ(again.PlantSearchOptions.CommonText, L"maple");
}

TEST_F(SettingsProfile, PlantSearchMatchesByNamesZonesAndType)
{
    Settings settings;
    PlantFilter& filter = settings.PlantSearchOptions;
    struct Case
    {
        const char* what;
        std::wstring common, botanical;
        // These four drive TypeFlags 3 and 4 and ZoneFlags 4 and 5, a zone's index being its
        // number less one. The remaining ticks stay on in each case.
        bool trees, shrubs, zone5, zone6;
        std::wstring plantCommon, plantBotanical, zones, category;
        bool passes;
    };
    // Names match on any part, a category only as a whole, both ignoring case. In " 5, 6x" zone 5
    // is off, but the 6 is read despite the blank and the letter, so the plant passes. In
    // "5,6,12,0" both real candidates are off, and 12 and 0 match no tick although the others are
    // on.
    const Case cases[] = {
        {"everything allowed", L"", L"", true, true, true, true, L"Red Oak", L"Quercus rubra", L"3,4,5", L"Trees", true},
        {"a part of the common name, any case", L"OAK", L"", true, true, true, true, L"Red Oak", L"", L"5", L"Trees", true},
        {"a name it lacks", L"maple", L"", true, true, true, true, L"Red Oak", L"Quercus rubra", L"5", L"Trees", false},
        {"an empty name holds no text", L"", L"quercus", true, true, true, true, L"Red Oak", L"", L"5", L"Trees", false},
        {"one allowed zone suffices", L"", L"", true, true, false, true, L"Oak", L"", L" 5, 6x", L"Trees", true},
        {"no allowed zone", L"", L"", true, true, false, false, L"Oak", L"", L"5,6,12,0", L"Trees", false},
        {"an empty zones text fails", L"", L"", true, true, false, true, L"Oak", L"", L"", L"Trees", false},
        {"the type by its whole name", L"", L"", false, true, true, true, L"Box", L"", L"5", L"shrubs", true},
        {"a type that is not ticked", L"", L"", false, true, true, true, L"Oak", L"", L"5", L"Trees", false},
        {"a category of no type", L"", L"", false, true, true, true, L"Oak", L"", L"5", L"Shrubs and trees", false},
    };
    for (const Case& c : cases) {
        // The same filter serves all cases, so the ticks are put back on first and nothing carries
        // over from the previous case.
        for (bool& on : filter.TypeFlags)
            on = true;
        for (bool& on : filter.ZoneFlags)
            on = true;
        filter.CommonText = c.common;
        filter.BotanicalText = c.botanical;
        filter.TypeFlags[3] = c.trees;
        filter.TypeFlags[4] = c.shrubs;
        filter.ZoneFlags[4] = c.zone5;
        filter.ZoneFlags[5] = c.zone6;
        // The ticks were changed directly, which leaves AllTypes and AllZones as they were. They
        // are brought into line before Matches is asked.
        filter.UpdateAllFlags();
        EXPECT_EQ(filter.Matches(c.plantCommon, c.plantBotanical, c.zones, c.category), c.passes) << c.what;
    }
}
