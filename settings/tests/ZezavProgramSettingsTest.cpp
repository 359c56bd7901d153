/*
 * Drives the program settings dialog with commands, picks and typed text, then checks what it
 * shows and what it stores. In each test Run is given a dialog and a lambda; the lambda works on
 * the pages and closes the dialog by OK, Cancel or Return, and what should last is checked once
 * Run is back. Outcomes are read from the live settings object, from the "Settings" section of
 * AppProfile, or from both, since a value may reach one and not the other. Tests that run several
 * dialogs in turn share those stores, so the order of the cases and the resets between them
 * matter.
 */
#include "settings/ZezavProgramSettings.h"

#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "platform/window/DialogScript.h"
#include "settings/tests/SettingsDialogFixture.h"
#include "ui/Checkbox.h"
#include "ui/ComboBox.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

class ZezavProgramSettingsTest : public SettingsDialogFixture
{
protected:
    // Sets the selection and then sends CBN_SELCHANGE itself, so that the page's handler runs as
    // after a user's choice. If the combo is missing, the assertion leaves this helper alone: the
    // test is marked failed but its caller goes on.
    static void Pick(SettingsPage& page, int id, int index)
    {
        auto* combo = static_cast<ComboBox*>(page.GetDlgItem(id));
        ASSERT_NE(combo, nullptr);
        combo->SetCurSel(index);
        Command(page, id, CBN_SELCHANGE);
    }
    static void Tick(SettingsPage& page, int id, bool ticked)
    {
        auto* box = static_cast<Checkbox*>(page.GetDlgItem(id));
        ASSERT_NE(box, nullptr);
        // The box starts in the opposite state because the command that follows acts as the click
        // that flips it: Tick(..., true) starts from 0 and ends ticked.
        box->state = ticked ? 0 : 1;
        Command(page, id);
    }
};

// The whole file as bytes. A file that cannot be opened gives an empty string, so compare with
// text that is not empty.
std::string ZezavFileText(const std::filesystem::path& path)
{
    // Binary mode keeps CR LF pairs as they are; text mode on Windows would turn them into LF and
    // a byte comparison would fail.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Tabs run Backup, Graphics, User Interface; a stored tab outside them is held to the nearest.
TEST_F(ZezavProgramSettingsTest, OpensOnTheRememberedTabHeldToTheThree)
{
    struct Case
    {
        int stored, shown;
        const char* name;
    };
    for (const Case c : {Case{5, 2, "User Interface"}, Case{-1, 0, "Backup"}, Case{1, 1, "Graphics"}}) {
        // Stored before the dialog is built, so that the value is there whenever the dialog reads
        // it.
        AppProfile::WriteInt("Settings", "ZezavProgSettingsTab", c.stored);
        ZezavProgramSettings dialog;
        Run<ZezavProgramSettings>(dialog, [&](ZezavProgramSettings& d) {
            EXPECT_EQ(d.CurrentPage(), c.shown) << c.name;
            Command(d, IDCANCEL);
        });
        // Cancel remembers no tab.
        EXPECT_EQ(AppProfile::GetInt("Settings", "ZezavProgSettingsTab", 99), c.stored);
    }
}

// Help asks for the page's topic, and for the dialog's own before the pages exist.
TEST_F(ZezavProgramSettingsTest, TabCommandsShowTheirPagesWithTheirHelp)
{
    ZezavProgramSettings dialog;
    EXPECT_EQ(dialog.HelpTopic(), 286);
    struct Case
    {
        int command;
        SettingsPage* page;
        int topic;
    };
    // The commands are the page index plus 100, so 101 must show page 1. The page pointers are
    // taken before Run and stay good, because the pages are members of the dialog.
    const Case cases[] = {{101, &dialog.graphics, 0},
                          {102, &dialog.userInterface, 454},
                          {100, &dialog.backup, 453}};
    Run<ZezavProgramSettings>(dialog, [&](ZezavProgramSettings& d) {
        EXPECT_EQ(d.Page(0), &d.backup);
        EXPECT_EQ(d.Page(1), &d.graphics);
        EXPECT_EQ(d.Page(2), &d.userInterface);
        for (const Case& c : cases) {
            Command(d, c.command);
            EXPECT_EQ(d.CurrentPage(), c.command - 100);
            EXPECT_EQ(d.Page(d.CurrentPage()), c.page) << c.command;
            EXPECT_EQ(d.HelpTopic(), c.topic) << c.command;
        }
        // The loop ends on page 0; moving to page 2 before OK makes the 2 read back below show
        // that the tab open at OK is the one remembered.
        Command(d, 102);
        Command(d, IDOK);
    });
    EXPECT_EQ(AppProfile::GetInt("Settings", "ZezavProgSettingsTab", 99), 2);
}

// A number outside its range goes to the nearer end: zoom runs from 1 to 50, so 100 becomes 50,
// and a frequency of 61 becomes 60. Letters in the zoom field give its lowest value, 1, without
// the refusal that the backup numbers make.
TEST_F(ZezavProgramSettingsTest, TypedNumbersAreHeldWhenTheyLoseTheFocus)
{
    struct Case
    {
        int page, id;
        const wchar_t* typed;
        const wchar_t* shown;
    };
    // The order counts for the checks after OK: the last case for a field is what it still holds
    // then, 60 for the frequency and 99 for the number of files.
    const Case cases[] = {
        {2, ZezavProgramSettings3::kZoomDelta, L"0", L"1"},
        {2, ZezavProgramSettings3::kZoomDelta, L"100", L"50"},
        {2, ZezavProgramSettings3::kZoomDelta, L"abc", L"1"},
        {0, ZezavProgramSettings2::kFrequency, L"0", L"1"},
        {0, ZezavProgramSettings2::kFrequency, L"61", L"60"},
        {0, ZezavProgramSettings2::kNumFiles, L"100", L"99"},
    };
    ZezavProgramSettings dialog;
    Run<ZezavProgramSettings>(dialog, [&](ZezavProgramSettings& d) {
        for (const Case& c : cases) {
            Type(*d.Page(c.page), c.id, c.typed);
            EXPECT_EQ(Text(*d.Page(c.page), c.id), c.shown) << WideToUtf8(c.typed);
        }
        // The last zoom case left 1 in the field. Typing 100 again makes OK store the upper limit,
        // 50.
        Type(d.userInterface, ZezavProgramSettings3::kZoomDelta, L"100");
        Command(d, IDOK);
    });
    EXPECT_EQ(settings->AutoBackupFreq, 60);
    EXPECT_EQ(settings->AutoBackupNumFiles, 99);
    EXPECT_EQ(settings->MWZoomDelta, 50);
    // The fallback 0 lies below these ranges, so an unwritten key cannot pass for a stored number.
    EXPECT_EQ(AppProfile::GetInt("Settings", "AutoBackupFreq", 0), 60);
    EXPECT_EQ(AppProfile::GetInt("Settings", "AutoBackupNumFiles", 0), 99);
    EXPECT_EQ(AppProfile::GetInt("Settings", "MWZoomDelta", 0), 50);
}

// A backup number given letters, left by Return (OK), by OK or by a click into the other number:
// "Enter an integer." is said once, the field keeps the focus and the dialog stays open, nothing
// stored; a whole number then is taken.
TEST_F(ZezavProgramSettingsTest, LettersInABackupNumberAreRefusedAndTheDialogStays)
{
    // Both starting numbers differ from the 12 typed later, so a changed field and an untouched
    // one can be told apart.
    settings->AutoBackupFreq = 10;
    settings->AutoBackupNumFiles = 5;
    enum class Leave { Return, Ok, OtherField };
    struct Case
    {
        int id;
        const wchar_t* typed;
        Leave leave;
    };
    // "1x" shows that leading digits are not enough, and the empty text that a blank field is
    // refused like letters.
    const Case cases[] = {{ZezavProgramSettings2::kFrequency, L"abc", Leave::Return},
                          {ZezavProgramSettings2::kFrequency, L"1x", Leave::Ok},
                          {ZezavProgramSettings2::kNumFiles, L"x", Leave::OtherField},
                          {ZezavProgramSettings2::kNumFiles, L"", Leave::Return}};
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.typed));
        // A new script for each case starts the message count at zero.
        DialogScript script;
        ZezavProgramSettings dialog;
        Run<ZezavProgramSettings>(dialog, [&](ZezavProgramSettings& d) {
            EditWnd* edit = KeyIn(d.backup, c.id, c.typed);
            ASSERT_NE(edit, nullptr);
            ScriptedInput input;
            // For OtherField the id is found by subtraction: the sum of both ids less the field's
            // own leaves the other's, so a case on kNumFiles moves the focus to kFrequency.
            if (c.leave == Leave::Return)
                input.Key(VK_RETURN);
            else if (c.leave == Leave::Ok)
                Command(d, IDOK);
            else
                d.backup.GetDlgItem(ZezavProgramSettings2::kFrequency + ZezavProgramSettings2::kNumFiles - c.id)
                    ->SetFocus();
            EXPECT_FALSE(d.IsEnded());
            // Asserted, not just expected, because the next line indexes the list. A failure
            // leaves the lambda, not the whole test.
            ASSERT_EQ(script.MessageBoxes().size(), 1u);
            EXPECT_EQ(script.MessageBoxes()[0].text, L"Enter an integer.");
            EXPECT_EQ(Wnd::GetFocus(), edit);
            EXPECT_EQ(edit->GetWindowText(), c.typed);
            // The refused field must still be usable: with 12 in it, the same Return key now
            // closes the dialog.
            edit->SetWindowText(L"12");
            input.Key(VK_RETURN);
            EXPECT_TRUE(d.IsEnded());
        });
        // Still one message after the dialog has closed, so the good number brought no second
        // complaint.
        EXPECT_EQ(script.MessageBoxes().size(), 1u);
        const bool frequency = c.id == ZezavProgramSettings2::kFrequency;
        EXPECT_EQ(settings->AutoBackupFreq, frequency ? 12 : 10);
        EXPECT_EQ(settings->AutoBackupNumFiles, frequency ? 5 : 12);
        // The settings outlive the dialog; without this the next case would start from the 12
        // stored by this one.
        settings->AutoBackupFreq = 10;
        settings->AutoBackupNumFiles = 5;
    }
}

// Unticking "Enable auto backup" greys the folder, its button, both numbers and the four labels.
TEST_F(ZezavProgramSettingsTest, AutoBackupTickEnablesItsControls)
{
    ZezavProgramSettings dialog;
    const int ids[] = {3077, 3072, 3080, 3138, 9659, 9660, 9661, 9662};
    Run<ZezavProgramSettings>(dialog, [&](ZezavProgramSettings& d) {
        // Unticked comes first, so the ticked round proves that controls which were really
        // disabled come back.
        for (bool ticked : {false, true}) {
            Tick(d.backup, ZezavProgramSettings2::kEnable, ticked);
            for (int id : ids) {
                ASSERT_NE(d.backup.GetDlgItem(id), nullptr) << id;
                EXPECT_EQ(d.backup.GetDlgItem(id)->IsWindowEnabled(), ticked) << id;
            }
        }
        // The loop leaves the box ticked. It is unticked again so that OK has a false to store,
        // and the fallback 9 below tells a written 0 from a missing key.
        Tick(d.backup, ZezavProgramSettings2::kEnable, false);
        Command(d, IDOK);
    });
    EXPECT_FALSE(settings->AutoBackupEnabled);
    EXPECT_EQ(AppProfile::GetInt("Settings", "AutoBackupEnabled", 9), 0);
}

// An unwritable folder is refused with 9673 and the picker shown again; a user's "test.tmp" in
// the chosen folder stays as it was and no probe is left; the default folder is stored as "".
TEST_F(ZezavProgramSettingsTest, BackupFolderProbeLeavesTheUsersFilesAlone)
{
    // Static because the local struct below uses it: a local class cannot use an automatic
    // variable of the function around it.
    static std::wstring standard;
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "AutoBackup");
    std::filesystem::create_directories(folder.Path() / "Mine");
    standard = FromNativePath((folder.Path() / "AutoBackup").string()) + L"\\";
    // The length is given because the text holds a zero byte, where a plain C string would end: 8
    // letters, CR LF, 5 letters, the zero and "!" make 17.
    const std::string precious("precious\r\nbytes\0!", 17);
    {
        // The inner scope closes the stream, so the bytes are in the file before the dialog tries
        // the folder.
        std::ofstream mine(folder.Path() / "Mine" / "test.tmp", std::ios::binary);
        mine.write(precious.data(), std::streamsize(precious.size()));
    }
    struct BackupFolder : FakeSettingsHost
    {
        std::wstring DefaultFolder(int kind, std::string*) override
        {
            return kind == 15 ? standard : std::wstring();
        }
    } folders;
    ScopedHost<SettingsHost> guard(folders);
    DialogScript script;
    // Answers are used in order: "nowhere" was not created, so it is refused, and the second
    // picker gets "Mine". One Browse command therefore accounts for two folder dialogs and one
    // message.
    script.AnswerFolderDialog((folder.Path() / "nowhere").wstring());
    script.AnswerFolderDialog((folder.Path() / "Mine").wstring());
    {
        ZezavProgramSettings dialog;
        Run<ZezavProgramSettings>(dialog, [&](ZezavProgramSettings& d) {
            Command(d.backup, ZezavProgramSettings2::kBrowse);
            EXPECT_EQ(script.FolderDialogs().size(), 2u);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].id, 9673);
            Command(d, IDOK);
        });
    }
    const std::wstring mine = FromNativePath((folder.Path() / "Mine").string());
    EXPECT_EQ(settings->AutoBackupDir, mine + L"\\");
    EXPECT_EQ(AppProfile::GetString("Settings", "AutoBackupDir", L""), mine + L"\\");
    EXPECT_EQ(ZezavFileText(folder.Path() / "Mine" / "test.tmp"), precious);
    // A default iterator marks the end of the listing, so this counts the entries: one, the user's
    // own file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() / "Mine"), {}), 1);

    // The default folder in other letters is no folder of the user's choice.
    std::wstring shouted = standard;
    for (wchar_t& c : shouted)
        c = wchar_t(std::towupper(c));
    script.AnswerFolderDialog(NativePath(shouted).wstring());
    ZezavProgramSettings again;
    Run<ZezavProgramSettings>(again, [&](ZezavProgramSettings& d) {
        // The page's folder is set directly, without the picker. "Mine" is stored from the first
        // dialog, so OK has to replace it.
        d.backup.folder = shouted;
        Command(d, IDOK);
    });
    EXPECT_EQ(settings->AutoBackupDir, L"");
    EXPECT_EQ(AppProfile::GetString("Settings", "AutoBackupDir", L"x"), L"");
}

// Antialiasing shows at once (written, one frame rendered); Cancel writes the old value back.
TEST_F(ZezavProgramSettingsTest, AntialiasingIsLiveAndCancelRestoresIt)
{
    settings->AA = false;
    AppProfile::WriteInt("Settings", "AA", 0);
    ZezavProgramSettings dialog;
    Run<ZezavProgramSettings>(dialog, [&](ZezavProgramSettings& d) {
        // Works off whatever opening the dialog left to render, so that the count below starts
        // from a settled state.
        d.FlushRender();
        const int before = renders;
        Tick(d.graphics, ZezavProgramSettings1::kAA, true);
        EXPECT_TRUE(settings->AA);
        EXPECT_EQ(AppProfile::GetInt("Settings", "AA", 0), 1);
        d.FlushRender();
        EXPECT_EQ(renders, before + 1);
        Command(d, IDCANCEL);
        // No FlushRender comes before this check: Cancel has to render the restored state by
        // itself, before it returns.
        EXPECT_EQ(renders, before + 2);
    });
    EXPECT_FALSE(settings->AA);
    EXPECT_EQ(AppProfile::GetInt("Settings", "AA", 9), 0);
}

// The scheme is applied and written as soon as it is picked, so Cancel has to undo both. The
// second run makes the same pick and ends with OK, to show that the scheme then stays.
TEST_F(ZezavProgramSettingsTest, ColourSchemeIsLiveAndCancelTakesItBack)
{
    {
        ZezavProgramSettings dialog;
        Run<ZezavProgramSettings>(dialog, [&](ZezavProgramSettings& d) {
            Pick(d.userInterface, ZezavProgramSettings3::kTheme, 2);
            EXPECT_EQ(GetUiTheme()->themeIndex, 2);
            EXPECT_EQ(AppProfile::GetInt("Settings", "UITheme", 0), 2);
            Command(d, IDCANCEL);
        });
    }
    EXPECT_EQ(GetUiTheme()->themeIndex, 0);
    EXPECT_EQ(AppProfile::GetInt("Settings", "UITheme", 9), 0);
    ZezavProgramSettings again;
    Run<ZezavProgramSettings>(again, [&](ZezavProgramSettings& d) {
        Pick(d.userInterface, ZezavProgramSettings3::kTheme, 2);
        Command(d, IDOK);
    });
    EXPECT_EQ(GetUiTheme()->themeIndex, 2);
    EXPECT_EQ(AppProfile::GetInt("Settings", "UITheme", 0), 2);
}

// The device in use writes nothing; another is stored for the next start, with 10513 once.
TEST_F(ZezavProgramSettingsTest, DeviceChoiceIsStoredOnlyWhenChanged)
{
    struct Case
    {
        int choice;
        const wchar_t* stored;
        size_t messages;
    };
    for (const Case c : {Case{2, L"", 0}, Case{0, L"warp", 1}, Case{1, L"10", 1}, Case{2, L"11", 1}}) {
        // The recorded messages outlast a dialog, so they are cleared to let each case count its
        // own.
        boxes.clear();
        AppProfile::WriteString("Settings", "DeviceType", L"");
        ZezavProgramSettings dialog;
        Run<ZezavProgramSettings>(dialog, [&](ZezavProgramSettings& d) {
            // A case that expects a message starts from another device: (choice + 1) % 3 turns 0,
            // 1, 2 into 1, 2, 0, never the choice itself. The first case starts on its own choice,
            // so picking it changes nothing.
            d.graphics.initialDeviceType = c.messages ? (c.choice + 1) % 3 : c.choice;
            Pick(d.graphics, ZezavProgramSettings1::kDevice, c.choice);
            Command(d, IDOK);
        });
        EXPECT_EQ(AppProfile::GetString("Settings", "DeviceType", L""), c.stored) << c.choice;
        ASSERT_EQ(boxes.size(), c.messages) << c.choice;
        if (c.messages) {
            EXPECT_EQ(boxes[0].id, 10513);
        }
    }
}

// OK stores the User Interface values; Cancel stores none of them.
TEST_F(ZezavProgramSettingsTest, InterfaceChoicesAreStoredOnOkOnly)
{
    settings->Highlighting = true;
    settings->ReverseZoom = false;
    // Cancel goes first: after OK the settings would already be true, and the check that Cancel
    // stores nothing would fail.
    for (int button : {IDCANCEL, IDOK}) {
        ZezavProgramSettings dialog;
        Run<ZezavProgramSettings>(dialog, [&](ZezavProgramSettings& d) {
            Tick(d.userInterface, ZezavProgramSettings3::kReverse, true);
            Tick(d.userInterface, ZezavProgramSettings3::kPaste, true);
            Tick(d.userInterface, ZezavProgramSettings3::kZoomOrtho, true);
            Command(d, button);
        });
        const bool stored = button == IDOK;
        EXPECT_EQ(settings->ReverseZoom, stored);
        EXPECT_EQ(settings->PasteToCurLayer, stored);
        EXPECT_EQ(settings->ZoomIntoOrtho, stored);
        EXPECT_EQ(AppProfile::GetInt("Settings", "ReverseZoom", 0), stored ? 1 : 0);
        EXPECT_EQ(AppProfile::GetInt("Settings", "PasteToCurLayer", 0), stored ? 1 : 0);
    }
}

#include "platform/window/WindowMessages.h"

namespace {

// A program with a design open that notes the help topics it is asked to open.
struct ZezavProgramSettingsHelpHost : FakeUiHost
{
    bool DesignOpen() override { return true; }
    // Repeats and order are kept, so a test can see how often a topic was asked for as well as
    // which.
    void ShowHelpTopic(int topic) override { topics.push_back(topic); }
    std::vector<int> topics;
};

// The dialog with F1 pressed on it, as the window layer hands the key to it.
class ZezavProgramSettingsWithKeys : public ZezavProgramSettings
{
public:
    bool PressF1() { return OnKeyDown(VK_F1); }
};

} // namespace

// Graphics names the photo help file's first page, topic 0: F1 and the Help button open it
// there, as they open the other pages' topics.
TEST_F(ZezavProgramSettingsTest, EachPageOpensItsTopicGraphicsTheHelpFilesFirstPage)
{
    // Declared before the guard that installs it, so it is destroyed after the guard has let go of
    // it.
    ZezavProgramSettingsHelpHost help;
    ScopedHost<UiHost> guard(help);
    ZezavProgramSettingsWithKeys dialog;
    Run<ZezavProgramSettings>(dialog, [&](ZezavProgramSettings& d) {
        for (int command : {101, 100, 102}) {
            Command(d, command);
            // Called on dialog, not d: both are the same object, but d has the base type, which
            // has no PressF1.
            EXPECT_TRUE(dialog.PressF1()) << command;
            Command(d, BaseDialog::kHelpId);
        }
        Command(d, IDCANCEL);
    });
    // Topics come in pairs, F1 then the Help button, in the order of the commands 101, 100, 102.
    // The two zeros show that topic 0 is opened like the others and not taken for "no topic".
    EXPECT_EQ(help.topics, (std::vector<int>{0, 0, 453, 453, 454, 454}));
}
