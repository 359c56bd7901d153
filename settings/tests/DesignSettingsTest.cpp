/*
 * Checks how the settings section of a design is written and read. Text goes in through a
 * PersistStream and the resulting fields are compared, or the output of SaveToDesign is searched
 * as text. The tests cover values surviving a round trip, the correction and upgrade of read
 * values, a stream without the section, and the defaults a new design writes. The fixture gives
 * each test its own Settings and a temporary home.
 */
#include "core/FrameTiming.h"
#include "core/tests/TempFolder.h"
#include "document/PersistStream.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>
#include <memory>

namespace {

class DesignSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The home is switched before Settings is constructed, so the object is made with the
        // temporary folder in place.
        home.UseAsHome();
        settings = std::make_unique<Settings>();
        // The counter lives outside the fixture and would carry over from one test to the next.
        OpenDialogCount = 0;
    }
    // Reads a section of the given lines into freshly reset settings.
    void Read(const std::wstring& lines)
    {
        // Keys missing from the lines must show reset values, not those of the previous case. The
        // short MovieRes=320 case relies on this: its second number is expected at 1080 although
        // an earlier case read 240.
        settings->LoadProfile();
        PersistStream stream(lines);
        settings->LoadFromDesign(stream);
    }
    TempFolder home;
    std::unique_ptr<Settings> settings;
};

} // namespace

TEST_F(DesignSettings, SectionRoundTrips)
{
    settings->MovieRes[0] = 640;
    settings->RVViewFactors[1] = 0.25f;
    settings->RVCameraName = L"Front walk";
    // Alpha 0x80 is what reading gives the grid colour anyway, so this value can come back
    // unchanged.
    settings->GridColor = 0x80102030;
    settings->ZezavAmbientColor0 = 0xFF112233;
    settings->CompassPos[2] = -12.5f;
    settings->PrinterOutputFitPages[1] = 3;
    settings->PlanShadowOffset = 2.5f;
    settings->Portrait = 0;
    // Reading keeps 2 as a season; a 3 would come back as 4, as the table in the next test shows.
    settings->Season = 2;
    settings->AddSnow = true;
    settings->CS_Wba = 5000;
    settings->SkyStyle = L"data\\sky\\style\\Sky2.jpg";
    // Differs from the 600 expected where the key is absent, so a lost key would show.
    settings->PlantLabels.PLW_MaxDist = 480;
    settings->PlantLabels.PLW_KeyFormat = 2;
    PersistStream out;
    settings->SaveToDesign(out);

    // A separate object, so no expectation can pass on values left over from the writer.
    Settings copy;
    PersistStream in(out.Text());
    copy.LoadFromDesign(in);
    EXPECT_EQ(copy.MovieRes[0], 640);
    EXPECT_FLOAT_EQ(copy.RVViewFactors[1], 0.25f);
    EXPECT_EQ(copy.RVCameraName, L"Front walk");
    EXPECT_EQ(copy.GridColor, 0x80102030u);
    EXPECT_EQ(copy.ZezavAmbientColor0, 0xFF112233u);
    EXPECT_FLOAT_EQ(copy.CompassPos[2], -12.5f);
    EXPECT_EQ(copy.PrinterOutputFitPages[1], 3);
    // Reading takes this key in hundredths, so 2.5 returns only if it was written as 250.
    EXPECT_FLOAT_EQ(copy.PlanShadowOffset, 2.5f);
    EXPECT_EQ(copy.Portrait, 0);
    EXPECT_EQ(copy.Season, 2u);
    EXPECT_TRUE(copy.AddSnow);
    EXPECT_EQ(copy.CS_Wba, 5000);
    EXPECT_EQ(copy.SkyStyle, L"data\\sky\\style\\Sky2.jpg");
    EXPECT_FLOAT_EQ(copy.PlantLabels.PLW_MaxDist, 480);
    EXPECT_EQ(copy.PlantLabels.PLW_KeyFormat, 2u);
    // Everything was read: the stream stands at its end.
    std::wstring rest;
    EXPECT_FALSE(in.ReadLine(rest));
}

TEST_F(DesignSettings, ReadingAppliesTheRulesAndUpgrades)
{
    // Bad numbers are either pulled to a limit or replaced. HourOfDay=99 becomes 23 and
    // PrinterOutputFitPages=0,25 becomes 1 and 10, but DrawingSize=0,-3 gives 25 for both sides,
    // which is a default and not a limit.
    struct Case
    {
        // The order of the lines is part of a case: after the unknown key Bogus, PrintScalePaper=2
        // is no longer taken and the field stays 1.
        const wchar_t* lines;
        // Takes the whole object, so one case can check several fields. For colours the expected
        // value is traced by hand: GridMajorColor=255 is 0x000000FF, swapping red and blue gives
        // 0x00FF0000, and alpha 0xFF makes it 0xFFFF0000.
        std::function<bool(const Settings&)> holds;
        // Printed on failure, because the failing expression reads the same for every case.
        const char* what;
    } cases[] = {
        {L"[Settings]=606\nGridColor=4294967295", [](const Settings& s) { return s.GridColor == 0x80FFFFFF; },
         "grid colour gets alpha 0x80"},
        {L"[Settings]=606\nGridMajorColor=255", [](const Settings& s) { return s.GridMajorColor == 0xFFFF0000; },
         "major colour gets alpha 0xFF, red and blue swapped"},
        {L"[Settings]=605\nLogoSize=0", [](const Settings& s) { return s.LogoSize == 10; }, "old size 0 is 5, clamped"},
        {L"[Settings]=605\nLogoSize=3", [](const Settings& s) { return s.LogoSize == 30; }, "old size choice 3"},
        {L"[Settings]=606\nLogoSize=0", [](const Settings& s) { return s.LogoSize == 10; }, "clamped to 10"},
        {L"[Settings]=606\nLogoSize=250", [](const Settings& s) { return s.LogoSize == 100; }, "clamped to 100"},
        {L"[Settings]=605\nSkyline=data\\skyline\\Skyline3.tga",
         [](const Settings& s) { return s.Skyline == L"data\\skyline\\Skyline3.dds"; }, "old skyline picture"},
        {L"[Settings]=606\nSkyline=data\\skyline\\Skyline3.tga",
         [](const Settings& s) { return s.Skyline == L"data\\skyline\\Skyline3.tga"; }, "current skyline kept"},
        {L"[Settings]=605\nMovieBitrate=9", [](const Settings& s) { return s.MovieBitrate == 50000; }, "bitrate reset"},
        {L"[Settings]=606\nTerrainRes=6\nTerrainResIndex=1", [](const Settings& s) { return s.TerrainResIndex == 3; },
         "cell size 6 is Medium"},
        {L"[Settings]=606\nTerrainRes=5\nTerrainResIndex=1", [](const Settings& s) { return s.TerrainResIndex == 1; },
         "cell size 5 keeps the index"},
        {L"[Settings]=606", [](const Settings& s) { return s.Portrait == 0 && s.Season == 4 && s.CS_Wba == 6500; },
         "missing keys"},
        {L"[Settings]=606\nAddSnow=-1", [](const Settings& s) { return !s.AddSnow; }, "only above 0 is true"},
        {L"[Settings]=606\nRulerOrigin=1,2,3\nRenderTerrainDetail=0", [](const Settings& s) { return !s.AddTerrainFarDetail; },
         "old far detail key"},
        {L"[Settings]=606\nRenderTerrainDetail=0\nAddTerrainFarDetail=1",
         [](const Settings& s) { return s.AddTerrainFarDetail; }, "a later far detail key wins"},
        {L"[Settings]=606\nFullScreenRes=800,600\nMovieRes=320,240\nShadowQuality=2\nRVViewFactors=1,2",
         [](const Settings& s) { return s.MovieRes[1] == 240 && s.RVViewFactors[1] == 2; }, "old keys at their places"},
        {L"[Settings]=606\nMovieRes=320", [](const Settings& s) { return s.MovieRes[0] == 320 && s.MovieRes[1] == 1080; },
         "a short pair keeps the rest"},
        {L"[Settings]=606\nPlanShadowOffset=250", [](const Settings& s) { return s.PlanShadowOffset == 2.5f; },
         "shadow offset in hundredths"},
        {L"[Settings]=606\nHourOfDay=99", [](const Settings& s) { return s.HourOfDay == 23; }, "hour within the presets"},
        {L"[Settings]=606\nSeason=3\nHourOfDay=7\nMoonStyle=4000000000",
         [](const Settings& s) { return s.Season == 4 && s.HourOfDay == 7 && s.MoonStyle == 6; },
         "season one of the four, moon style within the phases"},
        {L"[Settings]=606\nSeason=8", [](const Settings& s) { return s.Season == 8; }, "fall kept"},
        {L"[Settings]=606\nRVType=-3", [](const Settings& s) { return s.RVType == 0; }, "walkthrough mode"},
        {L"[Settings]=606\nPrinterOutput=9\nZezavTimeOfDay=5",
         [](const Settings& s) { return s.PrinterOutput == 2 && s.ZezavTimeOfDay == 1; }, "printer output, photo lighting"},
        {L"[Settings]=606\nRenderToFileType=-1", [](const Settings& s) { return s.RenderToFileType == 0; },
         "render-to-file type"},
        {L"[Settings]=606\nMovieFormat=7\nMovieType=-2",
         [](const Settings& s) { return s.MovieFormat == 1 && s.MovieType == 0; }, "movie format and type"},
        {L"[Settings]=606\nPrintScaleWorld=48\nBogus=1\nPrintScalePaper=2",
         [](const Settings& s) { return s.PrintScaleWorld == 48 && s.PrintScalePaper == 1; }, "a foreign line stops matching"},
        {L"[Settings]=606\nPrintScalePaper=0\nPrintScaleWorld=nan",
         [](const Settings& s) { return s.PrintScalePaper == 1 && s.PrintScaleWorld == 120; }, "scale lengths above 0"},
        {L"[Settings]=606\nPrintScalePaper=-2\nPrintScaleWorld=-240",
         [](const Settings& s) { return s.PrintScalePaper == 1 && s.PrintScaleWorld == 120; }, "negative scale lengths"},
        {L"[Settings]=606\nDrawingSize=0,-3", [](const Settings& s) { return s.DrawingSize[0] == 25 && s.DrawingSize[1] == 25; },
         "drawing sides above 0"},
        {L"[Settings]=606\nDrawingSize=8.5,11", [](const Settings& s) { return s.DrawingSize[0] == 8.5f && s.DrawingSize[1] == 11; },
         "a good drawing size kept"},
        {L"[Settings]=606\nPrinterOutputFitPages=0,25",
         [](const Settings& s) { return s.PrinterOutputFitPages[0] == 1 && s.PrinterOutputFitPages[1] == 10; },
         "fit pages 1..10"},
        {L"[Settings]=606\nPortrait=7", [](const Settings& s) { return s.Portrait == 1; }, "portrait above 0"},
        {L"[Settings]=606\nPortrait=-1", [](const Settings& s) { return s.Portrait == 0; }, "landscape at 0 or below"},
        {L"[Settings]=606\nLogoOptions=3\nVersion=90\nPLW_Common=0\nPLW_AddRight=1\nPLW_Height=12\nPLW_LMargin=99",
         [](const Settings& s) {
             // PLW_LMargin stands last in the lines, so its 99 shows that the keys before it did
             // not stop the reading. PLW_Picture and PLW_MaxDist are not given and must hold false
             // and 600.
             return !s.PlantLabels.PLW_Common && s.PlantLabels.PLW_LMargin == 99 && !s.PlantLabels.PLW_Picture &&
                    s.PlantLabels.PLW_MaxDist == 600;
         },
         "plant labels of an old block"},
    };
    for (const Case& c : cases) {
        Read(c.lines);
        EXPECT_TRUE(c.holds(*settings)) << c.what;
    }
    // This key is checked through a counter and not a field, so it stands outside the table. The
    // total runs from SetUp, so it also requires that no table case raised it.
    Read(L"[Settings]=606\nSimPaused=1");
    EXPECT_EQ(OpenDialogCount, 1);
}

// A stream that opens with another section must be left as it was: the position stays at 0, so
// whatever reads [Layers] next can start there.
TEST_F(DesignSettings, WithoutSectionNothingChanges)
{
    settings->GridSize = 7;
    PersistStream stream(L"[Layers]=1\nCurLayer=0");
    settings->LoadFromDesign(stream);
    EXPECT_FLOAT_EQ(settings->GridSize, 7);
    EXPECT_EQ(stream.Tell(), 0u);
}

// Searches the saved text instead of loading it back, because loading would hide a missing key
// behind its own fallback. The two can differ: Portrait is written as 1 here but reads as 0 when
// its key is absent.
TEST_F(DesignSettings, ANewDesignWritesTheDefaultPage)
{
    PersistStream out;
    Settings fresh;
    fresh.SaveToDesign(out);
    const std::wstring text = out.Text();
    // The float keys use the section's one float form; the line is matched by its reading.
    struct Line
    {
        const wchar_t* key;
        std::vector<float> values;
    } lines[] = {
        {L"PrintScalePaper", {1}},        {L"PrintScaleWorld", {120}},    {L"DrawingSize", {25, 25}},
        {L"Portrait", {1}},               {L"PrinterOutput", {1}},        {L"PrinterOutputFitPages", {1, 1}},
        {L"PrintBW", {0}},                {L"PrintGrid", {0}},            {L"PrintCropMarks", {1}},
        {L"PrintQuality", {2}},           {L"RulerOrigin", {0, 0, 0}},
    };
    for (const Line& line : lines) {
        // The line break and the equals sign force a match of the whole key; a bare PrinterOutput
        // would also be found in PrinterOutputFitPages.
        const std::wstring head = std::wstring(L"\n") + line.key + L"=";
        const size_t at = text.find(head);
        // Ends the test here, since the substring below needs a found position. The key is
        // narrowed character by character for the message, which suits plain ASCII names.
        ASSERT_NE(at, std::wstring::npos) << "missing " << std::string(line.key, line.key + wcslen(line.key));
        // Without a later line break this is npos, and the very large count makes substr take the
        // rest of the text.
        const size_t end = text.find(L'\n', at + head.size());
        std::wstring value = text.substr(at + head.size(), end - at - head.size());
        std::vector<float> read;
        // For "25,25" the first comma is at 2, so the next piece starts at 3. No comma follows,
        // the piece ends at the size, 5, and from becomes 6, which ends the loop.
        for (size_t from = 0; from <= value.size();) {
            const size_t comma = std::min(value.find(L',', from), value.size());
            // An empty piece makes stof throw, so a key written without a value cannot pass.
            read.push_back(std::stof(value.substr(from, comma - from)));
            from = comma + 1;
        }
        // Must hold before the loop, which indexes both lists by the size of read.
        ASSERT_EQ(read.size(), line.values.size());
        for (size_t i = 0; i < read.size(); ++i)
            EXPECT_FLOAT_EQ(read[i], line.values[i]);
    }
}
