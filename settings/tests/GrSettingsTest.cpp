/*
 * Checks the graphics dialog and its preset files through three tabs: effects (0), colours (1) and
 * render options (2). Scripts given to Run change controls or load a file, look at the settings
 * while the dialog is open, then close it; the checks after Run show what OK kept or Cancel put
 * back. Changes reach the settings at once, but frames are held back until FlushRender, so render
 * counts mean something only around that call. Preset files are compared or written byte for byte
 * in a temporary folder.
 */
#include "settings/GrSettings.h"

#include "core/tests/TempFolder.h"
#include "document/KeyValueFile.h"
#include "render/Device.h"
#include "settings/tests/SettingsDialogFixture.h"
#include "ui/Checkbox.h"
#include "ui/Slider.h"

#include <fstream>
#include <iterator>

namespace {

// Adds access to the grid of render option boxes and raw file reading and writing. The grid has
// four columns, in the order Design, Roamview, Movie, Screenshot, and a row's number is its bit in
// the column's mask: row 6 is 1 << 6 = 0x40, fog.
class GrSettingsTest : public SettingsDialogFixture
{
protected:
    // Ids run along the rows, four to a row, so row 6, column 2 is kFirstBox + 26.
    static Checkbox* Box(GrSettings& d, int row, int column)
    {
        return static_cast<Checkbox*>(
            d.renderOptions.GetDlgItem(GrSettings2::kFirstBox + 4 * row + column));
    }
    static void Click(GrSettings& d, int row, int column, bool shift)
    {
        Checkbox* box = Box(d, row, column);
        // The state is flipped first because the page acts on a box that has already changed, as
        // with a real click.
        box->state = box->state == 0 ? 1 : 0;
        // Nobody holds Shift in a headless run: a plain click takes the way a person's does, a
        // Shift click is the box click with Shift.
        const int id = GrSettings2::kFirstBox + 4 * row + column;
        if (shift)
            d.renderOptions.OnBoxClick(id, true);
        else
            Command(d.renderOptions, id);
    }
    std::wstring Write(const std::string& name, const std::string& text)
    {
        // Binary mode keeps the \r\n of the test texts as written on any platform.
        const auto path = m_folder.Path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return FromNativePath(path.string());
    }
    static std::string ReadBytes(const std::wstring& path)
    {
        // Binary mode again, so that the byte-order mark and the zero bytes of UTF-16 come through
        // unchanged.
        std::ifstream in(NativePath(path), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    TempFolder m_folder;
};

} // namespace

TEST_F(GrSettingsTest, OpensOnTheRememberedTabHeldToTheThree)
{
    struct Case
    {
        int stored, shown;
    };
    for (const Case c : {Case{7, 2}, Case{-1, 0}}) {
        AppProfile::WriteInt("Settings", "GrSettingsTab", c.stored);
        GrSettings dialog;
        Run<GrSettings>(dialog, [&](GrSettings& d) {
            EXPECT_EQ(d.CurrentPage(), c.shown);
            Command(d, IDOK);
        });
        // The fallback 9 is neither expected tab, so a key that was never written would fail the
        // check.
        EXPECT_EQ(AppProfile::GetInt("Settings", "GrSettingsTab", 9), c.shown);
        EXPECT_EQ(modified, 1);
        // The fixture zeroes the counter once per test, and this loop runs two dialogs in one
        // test.
        modified = 0;
    }
}

// An exposure beyond the slider stays stored until a colour value is moved; Cancel writes it back.
TEST_F(GrSettingsTest, OutOfRangeExposureStaysUntilAColourChanges)
{
    settings->CS_Exp = 80;
    GrSettings dialog;
    Run<GrSettings>(dialog, [&](GrSettings& d) {
        // Slider and CS_Exp both count tenths, so the slider's end at 50 is 5.0 in the edit.
        EXPECT_FLOAT_EQ(static_cast<Slider*>(d.colors.GetDlgItem(10407))->value, 50);
        EXPECT_EQ(settings->CS_Exp, 80);
        // Moving the contrast writes the page's exposure as well, and that is where the stored 80
        // drops to the slider's 50.
        Type(d.colors, 4392, L"20");
        EXPECT_EQ(settings->CS_Con, 20);
        EXPECT_EQ(settings->CS_Exp, 50);
        // 1.26 is 12.6 tenths, which rounds to 13 and is shown as 1.3.
        Type(d.colors, 10409, L"1.26");
        EXPECT_EQ(settings->CS_Exp, 13);
        EXPECT_EQ(Text(d.colors, 10409), L"1.3");
        Type(d.colors, 10409, L"-7");
        EXPECT_EQ(Text(d.colors, 10409), L"-5");
        Command(d, IDCANCEL);
    });
    EXPECT_EQ(settings->CS_Exp, 80);
    EXPECT_EQ(settings->CS_Con, 0);
}

// The renderer's lighting starts again (its shadow cascades' eye forgotten) for a new white
// balance only.
TEST_F(GrSettingsTest, OnlyWhiteBalanceResetsTheLighting)
{
    // The dialog reaches the renderer through g_Device, so a local device stands in. It is
    // declared before the dialog and therefore outlives it.
    Device device;
    Device* const saved = g_Device;
    g_Device = &device;
    const Vec3 forgotten{9999999.0f, 0, 0}, seen{10, 20, 30};
    // An ordinary position that differs from the forgotten one, so a reset can be told from no
    // reset.
    device.cascadeEye = seen;
    GrSettings dialog;
    Run<GrSettings>(dialog, [&](GrSettings& d) {
        Type(d.colors, 4392, L"20");
        Type(d.colors, 10412, L"-20");
        EXPECT_EQ(device.cascadeEye.x, seen.x);
        Type(d.colors, 10440, L"3000");
        EXPECT_EQ(settings->CS_Wba, 3000);
        EXPECT_EQ(Text(d.colors, 10440), L"3000 K");
        EXPECT_EQ(device.cascadeEye.x, forgotten.x);
        EXPECT_EQ(device.cascadeEye.y, forgotten.y);
        Command(d, IDOK);
    });
    // The local device dies at the end of this test; the global pointer must not be left pointing
    // to it.
    g_Device = saved;
    EXPECT_EQ(settings->CS_Wba, 3000);
}

TEST_F(GrSettingsTest, ShiftClickSetsTheWholeRowAndMasksKeepThirteenBits)
{
    EXPECT_EQ(settings->RP_Design, 0xFFFFF97Du);
    {
        GrSettings dialog;
        Run<GrSettings>(dialog, [&](GrSettings& d) {
            // Opening the dialog alone trims the mask to its low thirteen bits: 0xFFFFF97D &
            // 0x1FFF = 0x197D.
            EXPECT_EQ(settings->RP_Design, 0x197Du);
            Click(d, 6, 2, true); // Movie "Fog:" cleared with Shift: all four columns
            for (uint32_t mask : {settings->RP_Design, settings->RP_Roamview, settings->RP_Movie,
                                  settings->RP_Screenshot})
                EXPECT_EQ(mask & 0x40u, 0u);
            // Without Shift only the Movie box comes back; Design stays cleared.
            Click(d, 6, 2, false);
            EXPECT_EQ(settings->RP_Movie & 0x40u, 0x40u);
            EXPECT_EQ(settings->RP_Design & 0x40u, 0u);
            Command(d, IDCANCEL);
        });
    }
    // Cancel undoes the clicks but not the trimming, so the upper bits do not return.
    EXPECT_EQ(settings->RP_Design, 0x197Du);
    EXPECT_EQ(settings->RP_Movie, 0x1FFFu);
}

TEST_F(GrSettingsTest, EffectsAreLiveAndCancelPutsThemBack)
{
    GrSettings dialog;
    Run<GrSettings>(dialog, [&](GrSettings& d) {
        // Draws whatever opening the dialog left pending, so that the count below starts from a
        // quiet state.
        d.FlushRender();
        const int before = renders;
        // Fifty steps of a dragged slider cost one frame once the input is quiet.
        auto* amount = static_cast<Slider*>(d.effects.GetDlgItem(10379));
        for (int i = 0; i < 50; ++i) {
            amount->SetValue(float(20 + i));
            d.effects.SendMessage(WM_HSCROLL, uintptr_t(10379) << 16, 0);
        }
        // The last step sets 20 + 49 = 69. The setting follows each step although no frame has
        // been drawn yet.
        EXPECT_FLOAT_EQ(settings->FogAmt, 69);
        EXPECT_EQ(renders, before);
        d.FlushRender();
        EXPECT_EQ(renders, before + 1);
        Type(d.effects, 10429, L"-5");
        EXPECT_FLOAT_EQ(settings->FogHeight, 24);
        // State 1 goes with fog turned off, and the controls that depend on fog are disabled with
        // it.
        static_cast<Checkbox*>(d.effects.GetDlgItem(GrSettings1::kFog))->state = 1;
        Command(d.effects, GrSettings1::kFog);
        EXPECT_FALSE(settings->Fog);
        EXPECT_FALSE(d.effects.GetDlgItem(10376)->IsWindowEnabled());
        EXPECT_FALSE(d.effects.GetDlgItem(GrSettings1::kFogSwatch)->IsWindowEnabled());
        Command(d, IDCANCEL);
    });
    EXPECT_TRUE(settings->Fog);
    EXPECT_FLOAT_EQ(settings->FogAmt, 20);
    EXPECT_FLOAT_EQ(settings->FogHeight, 600);
}

// The render options saved with the Movie column cleared: UTF-16 with its byte-order mark, each
// column by the names of its ticked rows.
TEST_F(GrSettingsTest, RenderOptionsSaveAsNamesAndLoadBack)
{
    const std::wstring path = FromNativePath((m_folder.Path() / "a.rdat").string());
    GrSettings dialog;
    Run<GrSettings>(dialog, [&](GrSettings& d) {
        // With false as its second argument, SavePresetFile writes the open tab only, so the
        // render options tab has to be current.
        Command(d, SettingsTabHost::kFirstTab + 2);
        // Bits 0 and 7, which the file names grass and gi.
        const uint32_t movie = 0x81;
        d.renderOptions.current =
            GrSettings2::FromMasks(std::array<uint32_t, 4>{0x197D, 0x1F7D, movie, 0}.data());
        d.renderOptions.UpdateData(false);
        ASSERT_EQ(d.SavePresetFile(path, false), 0);
        Command(d, IDCANCEL);
    });
    const std::wstring text =
        L"render_design=grass,ao,bloom,dof,dynenv,fog,shad,vig,caus\r\n"
        L"render_rview=grass,ao,bloom,dof,dynenv,fog,shad,lensfl,sray,vig,caus\r\n"
        L"render_movie=grass,gi\r\nrender_ss=\r\n";
    std::string expected = "\xFF\xFE";
    for (wchar_t c : text)
        expected += std::string{char(c), '\0'};
    EXPECT_EQ(ReadBytes(path), expected);

    GrSettings again;
    Run<GrSettings>(again, [&](GrSettings& d) {
        Command(d, SettingsTabHost::kFirstTab + 2);
        ASSERT_TRUE(d.LoadPresetFile(path, false));
        EXPECT_EQ(settings->RP_Movie, 0x81u);
        // The empty "render_ss=" means no row ticked; it is not treated as a missing line, which
        // would have left the mask alone.
        EXPECT_EQ(settings->RP_Screenshot, 0u);
        Command(d, IDOK);
    });
    EXPECT_EQ(settings->RP_Screenshot, 0u);
}

TEST_F(GrSettingsTest, PresetFilesAreReadAsTheyMayBeWritten)
{
    struct Case
    {
        const char* name;
        const char* text;
        // The tab open while loading; unless all is set, only the lines that belong to it are
        // taken.
        int page;
        bool all;
        // The expected return value. A file can count as readable and still change nothing.
        bool readable;
        // Runs while the dialog is still open, before Cancel puts the settings back.
        std::function<void()> check;
    };
    const Case cases[] = {
        {"walk.rdat", "render_rview=Fog, GI\r\n", 2, false, true,
         [&] {
             // Names match whatever their case and with a space after the comma: fog 0x40 and gi
             // 0x80 make 0xC0. Columns the file does not mention keep their masks.
             EXPECT_EQ(settings->RP_Roamview, 0xC0u);
             EXPECT_EQ(settings->RP_Movie, 0x1FFFu);
         }},
        {"noenable.edat", "effect_fe=0\r\neffect_fa=90\r\n", 0, false, true,
         [&] {
             // The file has no effect_ve line, unlike the other effect presets here, and its fog
             // lines are passed over without an error.
             EXPECT_TRUE(settings->Fog);
             EXPECT_FLOAT_EQ(settings->FogAmt, 20);
         }},
        {"upper.cdat", "EXPOSURE=5\r\n", 1, false, true, [&] { EXPECT_EQ(settings->CS_Exp, 5); }},
        {"blank.cdat", "exposure=7\r\n   \r\n", 1, false, false,
         [&] { EXPECT_EQ(settings->CS_Exp, 0); }},
        {"held.cdat", "exposure=0\r\nwbalance=0\r\n", 1, false, true,
         [&] { EXPECT_EQ(settings->CS_Wba, 2000); }},
        {"held.edat", "effect_ve=1\r\neffect_fh=-40\r\neffect_vs=1e30\r\neffect_db=nan\r\n", 0,
         false, true,
         [&] {
             // Values out of range are held to the nearest limit: -40 becomes 24 and 1e30 becomes
             // 100. A nan for the blur ends as 50.
             EXPECT_FLOAT_EQ(settings->FogHeight, 24);
             EXPECT_FLOAT_EQ(settings->VigSize, 100);
             EXPECT_FLOAT_EQ(settings->DofBlur, 50);
         }},
        {"all.dat", "effect_ve=0\r\nexposure=3\r\nrender_ss=fog\r\n", 1, false, true,
         [&] {
             // With the colours tab open and all false, only the exposure is taken from a file
             // that holds all three kinds of line.
             EXPECT_EQ(settings->CS_Exp, 3);
             EXPECT_TRUE(settings->Vig);
             EXPECT_EQ(settings->RP_Screenshot, 0x1FFFu);
         }},
        {"all2.dat", "effect_ve=0\r\nexposure=3\r\nrender_ss=fog\r\n", 0, true, true,
         [&] {
             // The same text with all true applies to the three pages, whichever tab is open.
             EXPECT_EQ(settings->CS_Exp, 3);
             EXPECT_FALSE(settings->Vig);
             EXPECT_EQ(settings->RP_Screenshot, 0x40u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = Write(c.name, c.text);
        GrSettings dialog;
        Run<GrSettings>(dialog, [&](GrSettings& d) {
            Command(d, SettingsTabHost::kFirstTab + c.page);
            EXPECT_EQ(d.LoadPresetFile(path, c.all), c.readable);
            c.check();
            // Cancel matters between cases: later ones expect the defaults, such as an exposure of
            // 0 after the file that set 5.
            Command(d, IDCANCEL);
        });
    }
}

TEST_F(GrSettingsTest, ResetAsksAndKeepsTheFogColourChoice)
{
    settings->UseCustomFogColor = true;
    settings->FogAmt = 70;
    settings->CS_Con = 40;
    GrSettings dialog;
    Run<GrSettings>(dialog, [&](GrSettings& d) {
        // The fixture's message box returns this value, so the first reset is refused and must
        // change nothing.
        answer = IDNO;
        Command(d, GrSettings::kResetPage);
        EXPECT_FLOAT_EQ(settings->FogAmt, 70);
        answer = IDYES;
        Command(d, GrSettings::kResetPage);
        EXPECT_FLOAT_EQ(settings->FogAmt, 20);
        EXPECT_TRUE(settings->UseCustomFogColor);
        // The effects tab is open, so resetting the page leaves the contrast of the colours tab to
        // the reset of everything.
        EXPECT_EQ(settings->CS_Con, 40);
        Command(d, GrSettings::kResetAll);
        EXPECT_EQ(settings->CS_Con, 0);
        // Refused page reset, accepted page reset and full reset make three questions. ASSERT
        // stops the script here if one is missing, before boxes[2] is read.
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes[0].id, 10455);
        EXPECT_EQ(boxes[2].id, 10456);
        Command(d, IDOK);
    });
    EXPECT_EQ(settings->CS_Con, 0);
}

TEST_F(GrSettingsTest, UnwritablePresetIsReported)
{
    // The parent folder does not exist, so the file cannot be created.
    const std::wstring path = FromNativePath((m_folder.Path() / "missing" / "x.cdat").string());
    GrSettings dialog;
    Run<GrSettings>(dialog, [&](GrSettings& d) {
        Command(d, SettingsTabHost::kFirstTab + 1);
        const int error = d.SavePresetFile(path, false);
        // Either error code is accepted.
        EXPECT_TRUE(error == 7032 || error == 6208) << error;
        Command(d, IDCANCEL);
    });
    EXPECT_FALSE(std::filesystem::exists(NativePath(path)));
}
