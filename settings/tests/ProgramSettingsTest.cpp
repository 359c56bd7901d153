/*
 * Checks the program settings dialog, whose four tabs are general (0), backup (1), graphics (2)
 * and user interface (3). Scripts given to Run pick, type or press keys, then close with OK or
 * Cancel, and the tests compare the settings object with the profile, which must agree. Graphics
 * quality and colour scheme are written to both while the dialog is open and taken back by Cancel;
 * other values wait for OK. Profile reads mostly use a fallback that differs from the expected
 * number, so that a missing key cannot pass.
 */
#include "settings/ProgramSettings.h"

#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "platform/window/DialogScript.h"
#include "ui/Edit.h"
#include "settings/tests/SettingsDialogFixture.h"
#include "ui/Checkbox.h"
#include "ui/ComboBox.h"
#include "ui/RadioButton.h"

#include <fstream>

namespace {

// Adds helpers that set a control's state and then send the command a user's action would cause;
// the page needs both.
class ProgramSettingsTest : public SettingsDialogFixture
{
protected:
    static void Pick(SettingsPage& page, int id, int index)
    {
        auto* combo = static_cast<ComboBox*>(page.GetDlgItem(id));
        ASSERT_NE(combo, nullptr);
        // Here too the selection is made in code, so the change message has to be sent separately
        // for the page to notice.
        combo->SetCurSel(index);
        Command(page, id, CBN_SELCHANGE);
    }
    static void Radio(SettingsPage& page, int id)
    {
        // Select comes first, because the page is told only the id and has to find the button
        // already chosen.
        static_cast<RadioButton*>(page.GetDlgItem(id))->Select();
        Command(page, id);
    }
};

} // namespace

TEST_F(ProgramSettingsTest, OpensOnTheRememberedTabHeldToTheFour)
{
    struct Case
    {
        int stored, shown;
    };
    for (const Case c : {Case{7, 3}, Case{-2, 0}, Case{1, 1}}) {
        AppProfile::WriteInt("Settings", "ProgSettingsTab", c.stored);
        ProgramSettings dialog;
        Run<ProgramSettings>(dialog, [&](ProgramSettings& d) {
            EXPECT_EQ(d.CurrentPage(), c.shown) << c.stored;
            Command(d, IDCANCEL);
        });
        // Cancel does not touch the remembered tab, not even a stored 7 that was shown as 3.
        EXPECT_EQ(AppProfile::GetInt("Settings", "ProgSettingsTab", 99), c.stored);
    }
    ProgramSettings dialog;
    Run<ProgramSettings>(dialog, [&](ProgramSettings& d) {
        Command(d, SettingsTabHost::kFirstTab + 2);
        EXPECT_EQ(d.CurrentPage(), 2);
        EXPECT_EQ(d.HelpTopic(), 1678);
        Command(d, IDOK);
    });
    EXPECT_EQ(AppProfile::GetInt("Settings", "ProgSettingsTab", 99), 2);
}

TEST_F(ProgramSettingsTest, TypedNumbersAreHeldToTheirLimits)
{
    struct Case
    {
        // The digit in a page class's name is not its tab: ProgramSettings3 is on tab 1,
        // ProgramSettings4 on tab 3.
        int page, id;
        const wchar_t* typed;
        const wchar_t* shown;
    };
    // Whole numbers are held to their limits, 75 minutes or files alike to the nearest end. The
    // exposure speeds are rounded to tenths, 1.26 to 1.3, and text that is no number counts as 0.
    const Case cases[] = {
        {1, ProgramSettings3::kFrequency, L"0", L"1"},
        {1, ProgramSettings3::kFrequency, L"75", L"60"},
        {1, ProgramSettings3::kNumFiles, L"150", L"99"},
        {1, ProgramSettings3::kNumFiles, L"0", L"1"},
        {3, ProgramSettings4::kZoomDelta, L"0", L"1"},
        {3, ProgramSettings4::kZoomDelta, L"80", L"50"},
        {2, ProgramSettings2::kDecEdit, L"1.26", L"1.3"},
        {2, ProgramSettings2::kDecEdit, L"7", L"5"},
        {2, ProgramSettings2::kIncEdit, L"x", L"0"},
    };
    ProgramSettings dialog;
    Run<ProgramSettings>(dialog, [&](ProgramSettings& d) {
        for (const Case& c : cases) {
            // Page reaches the controls of a tab that is not the open one, so no tab is switched
            // here.
            Type(*d.Page(c.page), c.id, c.typed);
            EXPECT_EQ(Text(*d.Page(c.page), c.id), c.shown) << c.typed;
        }
        // The table left this edit at 5, so 1.26 is typed again. It is kept in tenths: 12.6 rounds
        // to 13.
        Type(d.graphics, ProgramSettings2::kDecEdit, L"1.26");
        EXPECT_EQ(d.graphics.live.autoExpDec, 13);
        Type(d.backup, ProgramSettings3::kFrequency, L"75");
        Type(d.backup, ProgramSettings3::kNumFiles, L"150");
        Type(d.userInterface, ProgramSettings4::kZoomDelta, L"80");
        Command(d, IDOK);
    });
    EXPECT_EQ(settings->AutoBackupFreq, 60);
    EXPECT_EQ(settings->AutoBackupNumFiles, 99);
    EXPECT_EQ(settings->MWZoomDelta, 50);
    EXPECT_EQ(settings->AutoExpDec, 13);
    EXPECT_EQ(AppProfile::GetInt("Settings", "AutoBackupFreq", 0), 60);
    EXPECT_EQ(AppProfile::GetInt("Settings", "AutoExpDec", 0), 13);
}

// The three whole-number fields take digits only: a letter typed is refused with a tip, and the
// number still in its field when Return is pressed is held to its limits and stored.
TEST_F(ProgramSettingsTest, WholeNumberFieldsTakeDigitsOnly)
{
    struct Case
    {
        int page, id;
        const wchar_t* typed;
        const wchar_t* shown;
        int stored;
        // A pointer to member lets a row name the setting it ends up in, so one loop serves three
        // fields.
        int Settings::*value;
    };
    // Keys that are not digits are dropped one by one: "a7b5" leaves 75, stored as 60, and "x8-0"
    // leaves 80, stored as 50. "abc" leaves nothing, which is stored as the lower limit 1.
    const Case cases[] = {
        {1, ProgramSettings3::kFrequency, L"a7b5", L"75", 60, &Settings::AutoBackupFreq},
        {1, ProgramSettings3::kNumFiles, L"abc", L"", 1, &Settings::AutoBackupNumFiles},
        {3, ProgramSettings4::kZoomDelta, L"x8-0", L"80", 50, &Settings::MWZoomDelta},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.typed));
        ProgramSettings dialog;
        Run<ProgramSettings>(dialog, [&](ProgramSettings& d) {
            // The tab is opened first because KeyIn works through the keyboard focus.
            Command(d, SettingsTabHost::kFirstTab + c.page);
            EditWnd* edit = KeyIn(*d.Page(c.page), c.id, c.typed);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->GetWindowText(), c.shown);
            EXPECT_EQ(edit->LastBalloonTip(), Edit::DigitsOnlyText());
            // The edit still has the focus, so its text has not been limited yet; closing by
            // Return has to do that itself.
            ScriptedInput().Key(VK_RETURN);
            EXPECT_TRUE(d.IsEnded());
        });
        // unique_ptr has no ->* operator, hence the raw pointer.
        EXPECT_EQ(settings.get()->*c.value, c.stored);
    }
}

// Graphics quality shows at once, once per quiet moment, and Cancel takes it back.
TEST_F(ProgramSettingsTest, GraphicsQualityIsLiveAndCancelRestoresIt)
{
    settings->ShadowQual = 1;
    ProgramSettings dialog;
    Run<ProgramSettings>(dialog, [&](ProgramSettings& d) {
        // Clears the frame left pending by opening, so that the two picks below are counted alone.
        d.FlushRender();
        const int before = renders;
        Pick(d.graphics, ProgramSettings2::kShadow, 3);
        Pick(d.graphics, ProgramSettings2::kShadow, 2);
        EXPECT_EQ(settings->ShadowQual, 2);
        // The profile follows the live value too, which is why Cancel has to restore it there as
        // well.
        EXPECT_EQ(AppProfile::GetInt("Settings", "ShadowQual", 0), 2);
        EXPECT_EQ(renders, before);
        d.FlushRender();
        EXPECT_EQ(renders, before + 1);
        Command(d, IDCANCEL);
        // Cancel draws at once, with no FlushRender needed.
        EXPECT_EQ(renders, before + 2);
    });
    EXPECT_EQ(settings->ShadowQual, 1);
    EXPECT_EQ(AppProfile::GetInt("Settings", "ShadowQual", 0), 1);
}

TEST_F(ProgramSettingsTest, UnitsChangeOnlyWhenTheyEndDifferent)
{
    settings->Metric = true;
    {
        ProgramSettings dialog;
        Run<ProgramSettings>(dialog, [&](ProgramSettings& d) {
            // Going to English and back ends where it began, so OK must not notify the design of
            // new units.
            Radio(d.general, ProgramSettings1::kEnglish);
            Radio(d.general, ProgramSettings1::kMetric);
            Command(d, IDOK);
        });
    }
    EXPECT_TRUE(settings->Metric);
    EXPECT_TRUE(notifications.empty());
    {
        ProgramSettings dialog;
        Run<ProgramSettings>(dialog, [&](ProgramSettings& d) {
            Radio(d.general, ProgramSettings1::kEnglish);
            Command(d, IDOK);
        });
    }
    EXPECT_FALSE(settings->Metric);
    // Only the second dialog ended with other units, so there is one notification, code 2.
    EXPECT_EQ(notifications, std::vector<int>{2});
    EXPECT_EQ(AppProfile::GetInt("Settings", "Metric", 1), 0);
}

TEST_F(ProgramSettingsTest, NudgeDistanceKeepsItsDefaultUnlessTyped)
{
    // A negative distance means the default is in use. OK must keep it negative, or opening the
    // dialog would turn the default into a fixed number.
    settings->NudgeDistance = -1;
    {
        ProgramSettings dialog;
        Run<ProgramSettings>(dialog, [&](ProgramSettings& d) { Command(d, IDOK); });
    }
    EXPECT_LT(settings->NudgeDistance, 0);
    {
        ProgramSettings dialog;
        Run<ProgramSettings>(dialog, [&](ProgramSettings& d) {
            Type(d.userInterface, ProgramSettings4::kNudge, L"2\"");
            Command(d, IDOK);
        });
    }
    EXPECT_FLOAT_EQ(settings->NudgeDistance, 2);
    // The profile holds whole numbers, so the distance is stored in thousandths: 2 becomes 2000.
    EXPECT_EQ(AppProfile::GetInt("Settings", "NudgeDistance", 0), 2000);
}

TEST_F(ProgramSettingsTest, DeviceChoiceIsStoredForTheNextStart)
{
    // Indexed by the position in the device list; entry 2 is the starting device below and is not
    // picked.
    const wchar_t* stored[3] = {L"warp", L"10", L"11"};
    for (int choice : {0, 1}) {
        // Two dialogs run in this test, and the count of one box is meant per dialog.
        boxes.clear();
        ProgramSettings dialog;
        Run<ProgramSettings>(dialog, [&](ProgramSettings& d) {
            // Pretends the program started on device 2, so that both 0 and 1 are a change and
            // bring up the message.
            d.graphics.initialDeviceType = 2;
            Pick(d.graphics, ProgramSettings2::kDevice, choice);
            Command(d, IDOK);
        });
        EXPECT_EQ(AppProfile::GetString("Settings", "DeviceType", L""), stored[choice]);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].id, 10513);
    }
}

// The colour scheme loads while it is chosen; Cancel loads the one in use before.
TEST_F(ProgramSettingsTest, ColourSchemeIsLiveAndCancelTakesItBack)
{
    ProgramSettings dialog;
    Run<ProgramSettings>(dialog, [&](ProgramSettings& d) {
        Pick(d.userInterface, ProgramSettings4::kTheme, 2);
        EXPECT_EQ(GetUiTheme()->themeIndex, 2);
        EXPECT_EQ(AppProfile::GetInt("Settings", "UITheme", 0), 2);
        Command(d, IDCANCEL);
    });
    // The fixture loaded scheme 0 before the dialog, so that is the one Cancel has to load again.
    EXPECT_EQ(GetUiTheme()->themeIndex, 0);
    EXPECT_EQ(AppProfile::GetInt("Settings", "UITheme", 9), 0);
    ProgramSettings again;
    Run<ProgramSettings>(again, [&](ProgramSettings& d) {
        Pick(d.userInterface, ProgramSettings4::kTheme, 2);
        Command(d, IDOK);
    });
    EXPECT_EQ(GetUiTheme()->themeIndex, 2);
    EXPECT_EQ(AppProfile::GetInt("Settings", "UITheme", 0), 2);
    EXPECT_EQ(AppProfile::GetInt("Settings", "ProgSettingsTab", 0), 0);
}

// The folder probe never touches a file of the user's, and the default folder is stored empty.
TEST_F(ProgramSettingsTest, BackupFolderIsProbedSafelyAndTheDefaultStoredEmpty)
{
    // Static because the member function of the local struct below may not use automatic variables
    // of this test.
    static std::wstring standard, chosen;
    TempFolder folder;
    // The program's form of a folder ends in a backslash.
    standard = FromNativePath((folder.Path() / "Backup").string()) + L"\\";
    std::filesystem::create_directories(folder.Path() / "Backup");
    std::filesystem::create_directories(folder.Path() / "Other");
    {
        std::ofstream mine(folder.Path() / "Other" / "test.tmp");
        mine << "mine";
    }
    struct BackupFolder : FakeSettingsHost
    {
        // The default backup folder is asked for as kind 15; other kinds get none.
        std::wstring DefaultFolder(int kind, std::string*) override { return kind == 15 ? standard : std::wstring(); }
    } folders;
    // Takes the place of the fixture's counting host until the end of the test, so renders and
    // notifications are not counted here.
    ScopedHost<SettingsHost> guard(folders);
    const std::vector<std::wstring> answers = {FromNativePath((folder.Path() / "missing").string()),
                                               FromNativePath((folder.Path() / "Other").string())};
    DialogScript script;
    // Answers are used in order. The missing folder is refused with message 9673 and the dialog
    // asks again, so one press of Browse uses up both.
    script.AnswerFolderDialog((folder.Path() / "missing").wstring());
    script.AnswerFolderDialog((folder.Path() / "Other").wstring());
    ProgramSettings dialog;
    // The folders show as the system writes them, with no backslash of the program's own form.
    const auto shows = [](const std::wstring& shown, const std::filesystem::path& expected) {
        EXPECT_TRUE(shown.starts_with(expected.wstring())) << WideToUtf8(shown);
        EXPECT_EQ(shown.find(L'\\'), std::wstring::npos) << WideToUtf8(shown);
    };
    Run<ProgramSettings>(dialog, [&](ProgramSettings& d) {
        shows(Text(d.backup, ProgramSettings3::kFolder), folder.Path() / "Backup");
        Command(d.backup, ProgramSettings3::kBrowse);
        shows(Text(d.backup, ProgramSettings3::kFolder), folder.Path() / "Other");
        EXPECT_EQ(script.FolderDialogs().size(), 2u);
        EXPECT_EQ(script.Pending(), 0u);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].id, 9673);
        EXPECT_EQ(d.backup.folder, answers[1] + L"\\");
        Command(d, IDOK);
    });
    EXPECT_EQ(settings->AutoBackupDir, answers[1] + L"\\");
    std::ifstream mine(folder.Path() / "Other" / "test.tmp");
    std::string text;
    mine >> text;
    EXPECT_EQ(text, "mine");
    // A single entry left in the folder shows that the probe removed its own file and spared
    // test.tmp.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() / "Other"), {}), 1);

    ProgramSettings again;
    Run<ProgramSettings>(again, [&](ProgramSettings& d) {
        d.backup.folder = standard;
        // Upper case makes the text differ from the default while naming the same folder, so the
        // comparison has to ignore case for the setting to end up empty.
        for (wchar_t& c : d.backup.folder)
            c = wchar_t(std::towupper(c));
        Command(d, IDOK);
    });
    EXPECT_EQ(settings->AutoBackupDir, L"");
}
