// The hourly lighting presets: reading "timeofday.txt", blending two hours, and the sun.
#include "core/MathConst.h"
#include "core/tests/TempFolder.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/shaders/WaveFile.h"
#include "settings/Settings.h"
#include "settings/TimeOfDay.h"
#include "settings/tests/FakeSettingsHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr float kDegree = kPi / 180.0f;

std::wstring g_customFolder;
std::vector<std::wstring> g_errors;

// A "timeofday.txt" as the program reads it: UTF-16 LE with byte-order mark.
void WritePresets(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    std::filesystem::create_directories(path.parent_path());
    std::u16string text = u"\uFEFF";
    for (const std::string& line : lines)
        text += WideToUtf16(Utf8ToWide(line)) + u"\r\n";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(text.data()),
                                                 std::streamsize(text.size() * 2));
}

std::string Line(int hour, float sun) { return std::to_string(hour) + "=" + std::to_string(sun) + ", 0.5, 5500, 9000, 0, 0, 200, 210, 230, h.wav"; }

class TimeOfDay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_home.UseAsHome();
        // The source tree's data folder, or the one beside the programs (the tests run in the
        // build tree's tests folder).
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        SetProgramFolder(FromNativePath(source && *source ? std::string(source)
                                                          : std::filesystem::absolute("../bin").string()));
        SuperFileMgr::Create();
        g_customFolder = FromNativePath((m_home.Path() / "custom").string()) + L"\\";
        g_errors.clear();
        BuildColorTemperatureTable();
        TimeOfDayPresets() = {};
    }
    void TearDown() override { TimeOfDayPresets() = {}; }
    std::filesystem::path UserFile() const { return m_home.Path() / "custom" / "default" / "timeofday.txt"; }

    TempFolder m_home;
    // The custom-data folder is the test's; error boxes are kept, not shown.
    struct Folders : FakeSettingsHost
    {
        std::wstring DefaultFolder(int kind, std::string*) override
        {
            return kind == 10 ? g_customFolder : std::wstring();
        }
    } m_folders;
    struct Boxes : FakeDesignHost
    {
        void ErrorBoxRes(int id, std::wstring_view argument, WindowHandle) override
        {
            g_errors.push_back(std::to_wstring(id) + L":" + std::wstring(argument));
        }
    } m_boxes;
    ScopedHost<SettingsHost> m_folderGuard{m_folders};
    ScopedHost<DesignHost> m_boxGuard{m_boxes};
};

} // namespace

TEST_F(TimeOfDay, PresetLineBecomesTheLighting)
{
    TimeOfDayState state;
    ASSERT_TRUE(ParseTimeOfDayPreset(L"1.5, 0.5, 5500, 9000, 0, 0, 200, 210, 230, morning.wav", state));
    const auto& sun = ColorOfTemperature(5500);
    const auto& sky = ColorOfTemperature(9000);
    for (int c = 0; c < 3; ++c) {
        EXPECT_FLOAT_EQ(state.SunColor[c], 1.5f * kPi * sun[size_t(c)]);
        EXPECT_FLOAT_EQ(state.AmbientColor[c], 0.5f * kPi * sky[size_t(c)]);
    }
    EXPECT_NEAR(state.FogColor[0], std::pow(200 / 255.0f, 2.2f), 1e-6f);
    EXPECT_FLOAT_EQ(state.Exposure, 1 / 1.2f);
    EXPECT_EQ(state.SoundPath, L"data\\sound\\ambient\\morning.wav");
    EXPECT_FALSE(ParseTimeOfDayPreset(L"1, 2, 3, 4, 5, 6, 7, 8, 9", state));
    EXPECT_FALSE(ParseTimeOfDayPreset(L"1, 2, 3, 4, 5, 6, 7, 8, 9, a.wav, b.wav", state));
    // Warm at 1000 K (no blue), white near 6600 K, bluish at 10000 K.
    EXPECT_FLOAT_EQ(ColorOfTemperature(1000)[2], 0.0f);
    EXPECT_GT(ColorOfTemperature(10000)[2], ColorOfTemperature(10000)[0]);
    EXPECT_EQ(&ColorOfTemperature(-50), &ColorOfTemperature(1000));
    EXPECT_EQ(&ColorOfTemperature(20000), &ColorTemperatureTable()[255]);
}

// Whatever a preset file holds, the lighting stays finite, also between two hours.
TEST_F(TimeOfDay, HostilePresetValuesStayFinite)
{
    const wchar_t* lines[] = {
        L"3e38, 3e38, 5500, 9000, 3e38, -200, 200, 210, 230, a.wav",
        L"-3e38, -1e30, -1e30, 1e30, -3e38, 200, 1e30, -1e30, nan, b.wav",
        L"inf, nan, inf, -inf, inf, -inf, inf, 0, 0, c.wav",
    };
    auto& presets = TimeOfDayPresets();
    for (size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(WideToUtf8(lines[i]));
        TimeOfDayState& state = presets[i];
        ASSERT_TRUE(ParseTimeOfDayPreset(lines[i], state));
        for (int c = 0; c < 3; ++c) {
            EXPECT_TRUE(std::isfinite(state.SunColor[c]) && state.SunColor[c] >= 0);
            EXPECT_TRUE(std::isfinite(state.AmbientColor[c]) && state.AmbientColor[c] >= 0);
            EXPECT_TRUE(state.FogColor[c] >= 0 && state.FogColor[c] <= 1);
        }
        EXPECT_TRUE(std::isfinite(state.Exposure) && state.Exposure > 0);
        EXPECT_TRUE(std::isfinite(state.FifthValue));
    }
    Settings settings;
    for (float hour : {0.5f, 1.5f, 2.5f}) {
        TimeOfDayState state;
        settings.GetTimeOfDayState(hour, state);
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(std::isfinite(state.SunColor[c]) && std::isfinite(state.AmbientColor[c])) << hour;
        EXPECT_TRUE(std::isfinite(state.Exposure) && std::isfinite(state.FifthValue)) << hour;
    }
    // A bright but sane preset is taken as written.
    TimeOfDayState bright;
    ASSERT_TRUE(ParseTimeOfDayPreset(L"40, 10, 5500, 9000, -3, -4, 0, 0, 0, d.wav", bright));
    EXPECT_FLOAT_EQ(bright.SunColor[0], 40 * kPi * ColorOfTemperature(5500)[0]);
    EXPECT_FLOAT_EQ(bright.Exposure, 1 / (std::pow(2.0f, -4.0f) * 1.2f));
    EXPECT_FLOAT_EQ(bright.FifthValue, -3);
}

TEST_F(TimeOfDay, HoursBlendTheirPresets)
{
    auto& presets = TimeOfDayPresets();
    for (int h = 0; h < 24; ++h)
        presets[size_t(h)].Exposure = float(h);
    Settings settings;
    const struct
    {
        float hour, exposure;
    } cases[] = {{23.5f, 11.5f}, {24.0f, 0.0f}, {-3.0f, 0.0f}, {9.25f, 9.25f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        TimeOfDayState state;
        settings.GetTimeOfDayState(c.hour, state);
        EXPECT_FLOAT_EQ(state.Exposure, c.exposure) << c.hour;
    }
}

TEST_F(TimeOfDay, SunArcByHour)
{
    Settings settings;
    settings.CompassAngle = 30;
    const struct
    {
        float hour, degrees;
    } cases[] = {{12, 80}, {13, 105}, {20, 30}, {2, 120}, {6, 10}, {18, 170}};
    for (const auto& c : cases) {
        float arc = 0, azimuth = 0;
        settings.GetSunAngles(arc, azimuth, c.hour, true);
        EXPECT_NEAR(arc, c.degrees * kDegree, 1e-5f) << c.hour;
        EXPECT_NEAR(azimuth, -120 * kDegree, 1e-5f);
        settings.GetSunAngles(arc, azimuth, c.hour, false);
        EXPECT_EQ(azimuth, 0.0f);
    }
}

TEST_F(TimeOfDay, UserFileIsTakenAsItIs)
{
    std::vector<std::string> lines{"// the morning only"};
    for (int h = 0; h < 12; ++h)
        lines.push_back(Line(h, 1.0f + h));
    WritePresets(UserFile(), lines);
    Settings::LoadTimeOfDay();
    EXPECT_TRUE(g_errors.empty());
    EXPECT_GT(TimeOfDayPresets()[11].SunColor[0], TimeOfDayPresets()[10].SunColor[0]);
    // The data folder's file is not consulted: the afternoon stays empty.
    EXPECT_EQ(TimeOfDayPresets()[12].SunColor[0], 0.0f);
}

TEST_F(TimeOfDay, BadLineStopsAtItsHour)
{
    WritePresets(UserFile(), {Line(0, 1), Line(1, 1), "2=1, 2, 3", Line(3, 1)});
    Settings::LoadTimeOfDay();
    ASSERT_EQ(g_errors.size(), 1u);
    EXPECT_NE(g_errors[0].find(L"timeofday.txt (2)"), std::wstring::npos) << WideToUtf8(g_errors[0]);
    EXPECT_GT(TimeOfDayPresets()[1].SunColor[0], 0.0f);
    EXPECT_EQ(TimeOfDayPresets()[3].SunColor[0], 0.0f);
}

TEST_F(TimeOfDay, ShippedPresetsCoverTheDay)
{
    // No user file: the data folder's presets, every hour of them.
    Settings::LoadTimeOfDay();
    EXPECT_TRUE(g_errors.empty()) << WideToUtf8(g_errors.empty() ? L"" : g_errors[0]);
    for (int h = 0; h < 24; ++h)
        EXPECT_GT(TimeOfDayPresets()[size_t(h)].SunColor[0], 0.0f) << h;
    EXPECT_GT(TimeOfDayPresets()[12].SunColor[1], TimeOfDayPresets()[0].SunColor[1]);
}

// Every hour's ambient sound ships, and in a form the movie writer and the sound check take:
// PCM, one or two channels, 16 bits, 44100 samples a second or more.
TEST_F(TimeOfDay, EveryHoursAmbientSoundShipsInAFormMoviesTake)
{
    Settings::LoadTimeOfDay();
    ASSERT_TRUE(g_errors.empty());
    for (int h = 0; h < 24; ++h) {
        const std::wstring& path = TimeOfDayPresets()[size_t(h)].SoundPath;
        ASSERT_EQ(path.rfind(L"data\\sound\\ambient\\", 0), 0u) << h;
        size_t bytes = 0;
        WavFormat format;
        const auto samples = LoadWaveFile(path, bytes, format, false);
        ASSERT_TRUE(samples) << WideToUtf8(path) << " for hour " << h;
        EXPECT_TRUE(format.channels == 1 || format.channels == 2) << h;
        EXPECT_EQ(format.bitsPerSample, 16) << h;
        EXPECT_GE(format.samplesPerSec, 44100u) << h;
        EXPECT_TRUE(CheckWavFile(path, false)) << h;
        EXPECT_GE(bytes, size_t(format.samplesPerSec)) << "a second or more of sound: " << h;
    }
}

// The ends of the table are 1000 K and 10000 K; each channel is the temperature curve of its
// range, over 255, raised to 2.2. A table given to the builder is filled, the program's untouched.
TEST(ColorTemperatureTableBuild, EntriesFollowTheTemperatureCurve)
{
    ColorTemperatureEntries table{};
    const ColorTemperatureEntries before = ColorTemperatureTable();
    BuildColorTemperatureTable(table);
    EXPECT_EQ(ColorTemperatureTable(), before);
    struct Case
    {
        size_t entry;
        float red, green, blue;
    };
    // 1000 K: T = 10, full red, green from the log curve, no blue (T < 19).
    // 10000 K: T = 100, red and green from the power curves, full blue (T >= 66).
    // Entry 128: T = 55.18, red full, green and blue from their log curves.
    for (const Case& c : {Case{0, 1.0f, 0.0544518f, 0.0f}, Case{255, 0.5970149f, 0.7088034f, 1.0f},
                          Case{128, 1.0f, 0.8576790f, 0.7429710f}}) {
        EXPECT_NEAR(table[c.entry][0], c.red, 1e-5) << c.entry;
        EXPECT_NEAR(table[c.entry][1], c.green, 1e-5) << c.entry;
        EXPECT_NEAR(table[c.entry][2], c.blue, 1e-5) << c.entry;
    }
}
