// The dialogs around movies and pictures of the view: what they list and select for the
// values a design holds, how they correct what is typed, and what OK stores.
#include "core/Measure.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/tests/DesignFixture.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/DialogScript.h"
#include "platform/window/Clipboard.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowClock.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/Wnd.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "ui/ComboBox.h"
#include "ui/Static.h"
#include "ui/UiMetrics.h"
#include "ui/NotifyEdit.h"
#include "ui/tests/FakeUiHost.h"
#include "walkthrough/CreateMf.h"
#include "walkthrough/CreateMovieDlg.h"
#include "walkthrough/CustomBitrateDlg.h"
#include "walkthrough/CustomMovieResDlg.h"
#include "walkthrough/CustomResDlg.h"
#include "walkthrough/MovieDoneDlg.h"
#include "walkthrough/RenderToFileDlg.h"
#include "platform/media/MovieWriter.h"
#include "render/Device.h"
#include "walkthrough/RoamCam.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Records the message boxes and answers them.
struct AnsweringHost : FakeDesignHost
{
    // Only the string id is kept, in the order of asking; text, flags and owner window are
    // dropped. Tests compare asked with a whole list, so an extra box fails them as surely as a
    // missing one.
    int MessageBoxRes(int stringId, std::wstring_view, uint32_t, WindowHandle) override
    {
        asked.push_back(stringId);
        return answer;
    }
    std::vector<int> asked;
    // With IDNO as the default, a test that sets no answer declines what it is offered; the test
    // that wants the offer taken sets IDYES itself.
    int answer = IDNO;
};

// A test queues answers for the file dialogs in files, adds scripts with OnDialog, calls
// InstallHook and then runs DoModal, which returns once a script has ended the dialog. Scripts
// report back through locals they capture by reference, and what OK stores is read from the
// fixture's settings.
class MovieDialogsTest : public DesignFixture
{
protected:
    // The window system is stopped once, after the last test of the suite, while SetUp starts it
    // before each one. StartWindowSystem therefore has to succeed when it is already running.
    static void TearDownTestSuite() { StopWindowSystem(); }
    void SetUp() override
    {
        DesignFixture::SetUp();
        ASSERT_TRUE(StartWindowSystem());
    }
    void TearDown() override
    {
        // The hook holds this fixture's address. It is removed before the fixture is torn down, or
        // a dialog of a later test would run the scripts of a dead object.
        SetModalHook({});
        DesignFixture::TearDown();
    }
    // The path goes into the scene and the pointer returned is for setting flags and comparing; no
    // test deletes it. Tests of the Create Movie dialog need at least one path, since without one
    // the dialog only offers to make one.
    RoamCam* AddPath(const wchar_t* name)
    {
        auto* path = static_cast<RoamCam*>(App::CreateControl(RoamCam::kClassId));
        path->InitFromPoints({{0, 0, 0}, {480, 0, 0}}, {0, 0}, false);
        path->name = name;
        scene->AddObject(path);
        return path;
    }
    // Runs modal dialogs: each shown dialog goes to the script of its kind, or is cancelled.
    void OnDialog(std::function<void(Dialog&)> script) { m_scripts.push_back(std::move(script)); }
    // Each dialog is handed to every script, so a script must check the dialog's type before it
    // acts. The hook reads m_scripts at the time of the call and may be entered again when a
    // script opens a second dialog, so a script must not add or clear scripts while it runs.
    void InstallHook()
    {
        SetModalHook([this](Dialog& d) {
            for (auto& s : m_scripts)
                s(d);
        });
    }
    // The cast is not checked: the id must be that of a combo box in this dialog.
    static ComboBox* Combo(Dialog& d, int id) { return static_cast<ComboBox*>(d.GetDlgItem(id)); }
    // The selection is set first and the notification sent after it, because the dialog reads the
    // new selection while handling CBN_SELCHANGE. SendMessage returns only when that is done, so a
    // custom dialog opened by the choice has come and gone by then.
    static void Choose(Dialog& d, int id, int item)
    {
        Combo(d, id)->SetCurSel(item);
        d.SendMessage(WM_COMMAND, MakeWParam(unsigned(id), CBN_SELCHANGE), 0);
    }
    // The dialogs correct a typed value when the edit loses the focus. The text alone would stay
    // as typed, so EN_KILLFOCUS is sent after it.
    static void Type(Dialog& d, int id, const wchar_t* text)
    {
        d.GetDlgItem(id)->SetWindowText(text);
        d.SendMessage(WM_COMMAND, MakeWParam(unsigned(id), EN_KILLFOCUS), 0);
    }
    // The last row is the custom entry, whose visible text can differ from its text in the list;
    // the display text wins there if it is not empty. Any other row shows its list text.
    static std::wstring Shown(Dialog& d, int id)
    {
        ComboBox* c = Combo(d, id);
        const int sel = c->GetCurSel();
        return sel == c->GetCount() - 1 && !c->DisplayText().empty() ? c->DisplayText() : c->GetLBText(sel);
    }

    AnsweringHost host;
    // Declared after host so that it is destroyed first: the guard refers to host, which must
    // still exist when the guard lets go of it.
    ScopedHost<DesignHost> guard{host};
    DialogScript files;
    std::vector<std::function<void(Dialog&)>> m_scripts;
};

} // namespace

TEST_F(MovieDialogsTest, TheSizeAndRateListsShowWhatTheDesignHolds)
{
    AddPath(L"Front");
    struct Case
    {
        int type, width, height;
        std::wstring shown;
        int selection; // -1: the custom entry
    };
    // A size matches a listed row only together with its type: 4096 x 2048 is row 4 for type 1 but
    // a custom size for type 0.
    const Case cases[] = {{0, 1920, 1080, L"1920 x 1080  (1080p Full HD)", 2},
                          {0, 1000, 700, L"1000 x 700  Custom", -1},
                          {1, 4096, 2048, L"4096 x 2048  (360 degree)", 4},
                          {0, 4096, 2048, L"4096 x 2048  Custom", -1},
                          {1, 5000, 2500, L"5000 x 2500  Custom (360 degree)", -1}};
    for (const Case& c : cases) {
        settings->MovieType = c.type;
        settings->MovieRes[0] = c.width;
        settings->MovieRes[1] = c.height;
        settings->MovieBitrate = 0;
        // Each CreateMovieDlg asks for its file once, so every round queues one answer of its own.
        files.AnswerFileDialog(FromNativePath((Home().Path() / "walk.mp4").string()));
        m_scripts.clear();
        std::wstring shown, rate;
        // No case expects -2, so the check of the selection also fails if the script never ran.
        int selection = -2;
        OnDialog([&](Dialog& d) {
            if (!dynamic_cast<CreateMovieDlg*>(&d))
                return;
            shown = Shown(d, CreateMovieDlg::kResolutionList);
            selection = Combo(d, CreateMovieDlg::kResolutionList)->GetCurSel();
            rate = Shown(d, CreateMovieDlg::kBitrateList);
            d.EndDialog(IDCANCEL);
        });
        InstallHook();
        CreateMovieDlg dialog(nullptr);
        dialog.DoModal();
        EXPECT_EQ(shown, c.shown);
        // The fixed rows are 0 to 4, which puts the custom entry at 5; the -1 in the table stands
        // for it.
        EXPECT_EQ(selection, c.selection < 0 ? 5 : c.selection) << c.width;
        EXPECT_EQ(rate, L"50 Mbps") << "a stored rate of 0";
        // The file is chosen before the dialog shows, so its name is there even though the script
        // cancelled.
        EXPECT_EQ(dialog.fileName, FromNativePath((Home().Path() / "walk.mp4").string()));
    }
}

TEST_F(MovieDialogsTest, TypedValuesAreCorrectedInPlace)
{
    struct RateCase
    {
        const wchar_t* typed;
        int kbps;
    };
    // The rate is typed in Mbps and held to 5 to 300: 4 becomes 5, which is 5000 kbps, 350 becomes
    // 300, and 12.5 lies within the range and keeps its fraction.
    for (const RateCase& c : {RateCase{L"4", 5000}, RateCase{L"350", 300000}, RateCase{L"12.5", 12500}}) {
        m_scripts.clear();
        OnDialog([&](Dialog& d) {
            if (dynamic_cast<CustomBitrateDlg*>(&d)) {
                Type(d, CustomBitrateDlg::kRateEdit, c.typed);
                d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
            }
        });
        InstallHook();
        CustomBitrateDlg dialog(nullptr, 50000);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // The dialog hands back text in Mbps. Times 1000 and rounded it gives the kbps the
        // settings use: "12.5" gives 12500.
        EXPECT_EQ(RoundHalfAway(std::wcstod(dialog.text.c_str(), nullptr) * 1000.0), c.kbps) << c.typed;
    }
    struct SizeCase
    {
        int type;
        const wchar_t* width;
        const wchar_t* w;
        const wchar_t* h;
        bool heightEnabled;
    };
    // For type 1 the height is half the held width and is locked: 5000 becomes 4096 x 2048, 100
    // becomes 240 x 120. For type 0 only the width is held, 100000 to 4096, and the 700 given to
    // the constructor stays and can be edited.
    for (const SizeCase& c : {SizeCase{1, L"5000", L"4096", L"2048", false}, SizeCase{1, L"100", L"240", L"120", false},
                              SizeCase{0, L"100000", L"4096", L"700", true}}) {
        m_scripts.clear();
        // Starts as the opposite of what is expected, so a script that never ran cannot pass the
        // check.
        bool enabled = !c.heightEnabled;
        OnDialog([&](Dialog& d) {
            if (dynamic_cast<CustomMovieResDlg*>(&d)) {
                // The type comes before the width because it decides whether leaving the width
                // edit also sets the height.
                Choose(d, CustomMovieResDlg::kTypeList, c.type);
                Type(d, CustomMovieResDlg::kWidthEdit, c.width);
                enabled = d.GetDlgItem(CustomMovieResDlg::kHeightEdit)->IsWindowEnabled();
                d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
            }
        });
        InstallHook();
        CustomMovieResDlg dialog(nullptr, 0, 1000, 700);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.widthText, c.w);
        EXPECT_EQ(dialog.heightText, c.h);
        EXPECT_EQ(enabled, c.heightEnabled);
    }
    // The frame rate of the Create Movie dialog, corrected as the edit is left.
    AddPath(L"Front");
    struct FpsCase
    {
        const wchar_t* typed;
        float fps;
    };
    // The rate is held to 10 to 60 and need not be whole: 75 becomes 60, 5 becomes 10, and 29.97
    // stays.
    for (const FpsCase& c : {FpsCase{L"75", 60}, FpsCase{L"5", 10}, FpsCase{L"29.97", 29.97f}}) {
        files.AnswerFileDialog(FromNativePath((Home().Path() / "walk.mp4").string()));
        m_scripts.clear();
        OnDialog([&](Dialog& d) {
            if (dynamic_cast<CreateMovieDlg*>(&d)) {
                // No EN_KILLFOCUS is sent here, so OK has to correct the text on its own before it
                // stores the rate.
                d.GetDlgItem(CreateMovieDlg::kFpsEdit)->SetWindowText(c.typed);
                d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
            }
        });
        InstallHook();
        CreateMovieDlg dialog(nullptr);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_FLOAT_EQ(settings->MovieFps, c.fps) << c.typed;
    }
}

TEST_F(MovieDialogsTest, CustomEntriesOfTheCreateMovieDialogTakeTheCorrectedValues)
{
    AddPath(L"Front");
    files.AnswerFileDialog(FromNativePath((Home().Path() / "walk.mp4").string()));
    // One script serves three dialogs. It starts on the Create Movie dialog, and each custom row
    // chosen there opens a dialog that runs this same script again, one level deeper.
    OnDialog([&](Dialog& d) {
        if (dynamic_cast<CustomMovieResDlg*>(&d)) {
            Choose(d, CustomMovieResDlg::kTypeList, 1);
            Type(d, CustomMovieResDlg::kWidthEdit, L"5000");
            d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        } else if (dynamic_cast<CustomBitrateDlg*>(&d)) {
            Type(d, CustomBitrateDlg::kRateEdit, L"12.5");
            d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        } else if (dynamic_cast<CreateMovieDlg*>(&d)) {
            // Row 5 is the custom size. The inner dialog is filled in and closed with OK inside
            // this call, before the bit rate is chosen.
            Choose(d, CreateMovieDlg::kResolutionList, 5);
            // Row 10 is the custom bit rate; its result must already show in the list on the next
            // line, before OK is pressed here.
            Choose(d, CreateMovieDlg::kBitrateList, 10);
            EXPECT_EQ(Shown(d, CreateMovieDlg::kBitrateList), L"12.5 Mbps");
            d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        }
    });
    InstallHook();
    CreateMovieDlg dialog(nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(settings->MovieType, 1);
    // The width typed was 5000: the custom dialog held it to 4096, and the height followed as half
    // of that.
    EXPECT_EQ(settings->MovieRes[0], 4096);
    EXPECT_EQ(settings->MovieRes[1], 2048);
    EXPECT_EQ(settings->MovieBitrate, 12500);
}

// The main frame as the movie dialog reaches it: the commands it is sent, in order.
struct MovieDialogsFrame : Wnd
{
    bool OnCommand(int id, int) override
    {
        commands.push_back(id);
        return true;
    }
    std::vector<int> commands;
};

// The frame is a member, so it lives as long as the host that hands out its address, and the
// commands it records can still be read after the dialog is gone.
struct MovieDialogsUiHost : FakeUiHost
{
    Wnd* MainFrame() override { return &frame; }
    MovieDialogsFrame frame;
};

TEST_F(MovieDialogsTest, WithoutACameraPathTheDialogOffersToMakeOne)
{
    MovieDialogsUiHost ui;
    ScopedHost<UiHost> uiGuard{ui};
    host.answer = IDYES;
    // The hook may be called for the dialog even though it has already ended itself, so the script
    // checks for that and touches nothing else.
    OnDialog([&](Dialog& d) { EXPECT_TRUE(d.IsEnded()) << "the dialog never shows"; });
    InstallHook();
    {
        CreateMovieDlg dialog(nullptr);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(host.asked, std::vector<int>{6194});
    // The offer comes before the file choice: with no path to film, no file is asked for.
    EXPECT_TRUE(files.FileDialogs().empty());
    // Yes: the tool palette page of the camera path first (5007), then its tool (1527).
    PumpPostedMessages();
    // The commands are posted, not sent, so they reach the frame only when the messages are pumped
    // after DoModal has returned.
    EXPECT_EQ(ui.frame.commands, (std::vector<int>{5007, 1527}));

    // No: nothing more is asked of the frame.
    host.answer = IDNO;
    {
        CreateMovieDlg dialog(nullptr);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    // Pumped here too, so that a command posted by mistake after No would arrive and be counted
    // below.
    PumpPostedMessages();
    EXPECT_EQ(host.asked, (std::vector<int>{6194, 6194}));
    EXPECT_EQ(ui.frame.commands.size(), 2u);
}

TEST_F(MovieDialogsTest, PathsOfOneNameAreOneEntryAndOkChoosesIt)
{
    RoamCam* upper = AddPath(L"A");
    RoamCam* lower = AddPath(L"a");
    RoamCam* other = AddPath(L"B");
    // Another path starts as the chosen one, so OK has to clear that flag as well as set the new
    // one.
    other->chosen = true;
    files.AnswerFileDialog(FromNativePath((Home().Path() / "walk.mp4").string()));
    std::vector<std::wstring> names;
    OnDialog([&](Dialog& d) {
        if (dynamic_cast<CreateMovieDlg*>(&d)) {
            for (int i = 0; i < Combo(d, CreateMovieDlg::kCameraList)->GetCount(); ++i)
                names.push_back(Combo(d, CreateMovieDlg::kCameraList)->GetLBText(i));
            // No notification follows this selection, so OK has to read the current row of the
            // list by itself.
            Combo(d, CreateMovieDlg::kCameraList)->SetCurSel(0);
            d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        }
    });
    InstallHook();
    CreateMovieDlg dialog(nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(names.size(), 2u);
    // Names that differ only in case share one entry. Which of the two paths stands for it is left
    // open, and the checks below follow the one listed.
    EXPECT_TRUE(names[0] == L"A" || names[0] == L"a");
    EXPECT_EQ(names[1], L"B");
    // The path of the entry is chosen; the one of its name left out of the list keeps its flag.
    RoamCam* listed = names[0] == L"A" ? upper : lower;
    RoamCam* unlisted = listed == upper ? lower : upper;
    EXPECT_TRUE(listed->chosen);
    EXPECT_FALSE(unlisted->chosen);
    EXPECT_FALSE(other->chosen);
    EXPECT_EQ(settings->RVCameraName, names[0]);
}

TEST_F(MovieDialogsTest, CancellingTheFileChoiceCancelsTheMovie)
{
    AddPath(L"Front");
    files.CancelFileDialog();
    CreateMovieDlg dialog(nullptr);
    InstallHook();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // With a path in the design the offer to make one is not due, so a cancelled file choice ends
    // the dialog without a message box.
    EXPECT_TRUE(host.asked.empty());
}

TEST_F(MovieDialogsTest, TheGlobalIlluminationNoteShowsWholeBetweenTheOutputAndTheButtons)
{
    AddPath(L"Front");
    // Every bit is set, so the setting for global illumination in movies is on without the test
    // having to name its bit.
    settings->RP_Movie = 0xFFFFFFFFu;
    files.AnswerFileDialog(FromNativePath((Home().Path() / "walk.mp4").string()));
    Rect note{}, dialogArea{}, output{}, ok{};
    bool shown = false, wraps = false;
    std::wstring text;
    OnDialog([&](Dialog& d) {
        if (!dynamic_cast<CreateMovieDlg*>(&d))
            return;
        d.ShowWindow(true); // as the dialog shows: its children with it
        auto* label = static_cast<Static*>(d.GetDlgItem(CreateMovieDlg::kGiNote));
        // ASSERT leaves only this lambda, not the test. In that case shown stays false, and the
        // ASSERT_TRUE after DoModal stops the test.
        ASSERT_NE(label, nullptr);
        shown = label->IsWindowVisible();
        wraps = label->wrap;
        text = label->GetWindowText();
        // Window rectangles are in screen coordinates. The corner is converted to the dialog's
        // client area and the size carried over, so that all the rectangles can be compared with
        // each other and with GetClientRect.
        const auto inDialog = [&](Wnd* w) {
            const Rect r = w->GetWindowRect();
            const Point at = d.ScreenToClient({r.left, r.top});
            return Rect{at.x, at.y, at.x + r.Width(), at.y + r.Height()};
        };
        note = inDialog(label);
        ok = inDialog(d.GetDlgItem(IDOK));
        dialogArea = d.GetClientRect();
        // The group box is found by its caption. If that changes, output stays empty and the check
        // of its height below says so.
        for (Wnd* child : d.Children())
            if (child->GetWindowText() == L"Output")
                output = inDialog(child);
        d.EndDialog(IDCANCEL);
    });
    InstallHook();
    CreateMovieDlg dialog(nullptr);
    dialog.DoModal();
    ASSERT_TRUE(shown) << "global illumination is on for movies";
    EXPECT_EQ(text, L"Global Illumination is enabled. This will increase the quality of the movie, but will take "
                    L"longer to create. Click Graphics Settings to change if needed.");
    EXPECT_TRUE(wraps);
    // The whole text, broken between words as the label draws it, within the label.
    DrawBitmap bitmap(8, 8);
    DrawContext dc(bitmap);
    dc.SetFont(UiFont());
    // The width is the label's and the height starts at 0. With kTextCalcRect nothing is drawn:
    // DrawText only sets the rectangle to what the wrapped text needs, so an 8 x 8 bitmap is
    // enough.
    Rect needed{0, 0, note.Width(), 0};
    dc.DrawText(text, needed, kTextCalcRect | kTextWordBreak | kTextLeft);
    EXPECT_LE(needed.Width(), note.Width());
    EXPECT_LE(needed.Height(), note.Height()) << "lines of " << dc.LineHeight() << " px";
    // If the text fitted on one line, the checks above would say nothing about wrapping.
    EXPECT_GE(needed.Height(), 2 * dc.LineHeight()) << "the note needs more than one line";
    EXPECT_TRUE(note.left >= 0 && note.right <= dialogArea.right && note.bottom <= dialogArea.bottom);
    ASSERT_GT(output.Height(), 0) << "the Output group box";
    EXPECT_LE(output.bottom, note.top);
    EXPECT_LE(note.bottom, ok.top);
}

TEST_F(MovieDialogsTest, TheFinishedMovieIsDescribedInItsUnits)
{
    // Exactly 1024 x 1024 bytes is still given in KB; megabytes start one byte later.
    EXPECT_EQ(MovieDoneDlg::SizeText(1048576), L"1024 KB");
    EXPECT_EQ(MovieDoneDlg::SizeText(1048577), L"1 MB");
    EXPECT_EQ(MovieDoneDlg::SizeText(0), L"0 KB");
    // The writer is never begun. The fields the dialog reads are filled in by hand: 150 frames at
    // 30 a second give 0:05, and 10000 kbps give 10 Mbps.
    CreateMf writer;
    writer.frameCount = 150;
    writer.frameRate = 30;
    writer.bitRate = 10000;
    writer.width = 320;
    writer.height = 240;
    writer.targetFile = FromNativePath((Home().Path() / "walk.mp4").string());
    MovieDoneDlg done(nullptr, &writer);
    EXPECT_EQ(done.ValueText(MovieDoneDlg::kLength), L"0:05");
    EXPECT_EQ(done.ValueText(MovieDoneDlg::kFrames), L"150");
    EXPECT_EQ(done.ValueText(MovieDoneDlg::kBitrate), L"10 Mbps");
    EXPECT_EQ(done.ValueText(MovieDoneDlg::kFileName), L"walk.mp4");
    EXPECT_EQ(done.ValueText(MovieDoneDlg::kSize), L"0 KB") << "no file";
    // The whole path goes to the clipboard, however long.
    writer.targetFile = FromNativePath((Home().Path() / (std::string(300, 'm') + ".mp4")).string());
    // The dialog keeps a pointer to the writer and reads the target when asked, so the name
    // changed after its construction is the one copied.
    done.OnCopyPath();
    const std::optional<std::wstring> copied = GetClipboardText();
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(*copied, NativePath(writer.targetFile).wstring());
}

TEST_F(MovieDialogsTest, ExportToFileListsSizesForTheAspectAndTheOutput)
{
    // Aspect 2: every size is twice as wide as high; the custom dialog offers normal pictures.
    files.AnswerFileDialog(FromNativePath((Home().Path() / "view.png").string()));
    std::vector<std::wstring> texts;
    int kinds = 0;
    OnDialog([&](Dialog& d) {
        if (auto* r = dynamic_cast<RenderToFileDlg*>(&d)) {
            ComboBox* sizes = Combo(d, RenderToFileDlg::kSizeList);
            for (int i = 0; i < sizes->GetCount(); ++i)
                texts.push_back(sizes->GetLBText(i));
            // The last row is the custom entry. Choosing it runs the custom size dialog, and so
            // this script's other branch, before the call returns.
            Choose(d, RenderToFileDlg::kSizeList, sizes->GetCount() - 1);
            (void)r;
            d.EndDialog(IDCANCEL);
        } else if (dynamic_cast<CustomResDlg*>(&d)) {
            kinds = Combo(d, CustomResDlg::kTypeList)->GetCount();
            d.EndDialog(IDCANCEL);
        }
    });
    InstallHook();
    {
        RenderToFileDlg dialog(nullptr, 2.0f, false);
        dialog.DoModal();
    }
    ASSERT_GE(texts.size(), 3u);
    // The height follows from the width and the aspect: 1920 / 2 = 960. The blank at the end is
    // part of the row's text.
    EXPECT_EQ(texts[2], L"1920 x 960 ");
    EXPECT_EQ(kinds, 1);

    // A stored size of no row, and a PDF file of the plan export.
    settings->RenderToFileRes[0] = 1000;
    settings->RenderToFileRes[1] = 700;
    // The extension is in capitals, so the dialog has to recognise a PDF whatever the case of its
    // letters.
    files.AnswerFileDialog(FromNativePath((Home().Path() / "plan.PDF").string()));
    m_scripts.clear();
    std::wstring custom;
    // Each flag starts as the opposite of what is expected. For a PDF the quality list takes the
    // place of the size and style lists.
    bool qualityShown = false, sizesShown = true, styleShown = true;
    int rows = 0;
    OnDialog([&](Dialog& d) {
        if (dynamic_cast<RenderToFileDlg*>(&d)) {
            d.ShowWindow(true);
            custom = Shown(d, RenderToFileDlg::kSizeList);
            rows = Combo(d, RenderToFileDlg::kSizeList)->GetCount();
            qualityShown = d.GetDlgItem(RenderToFileDlg::kQualityList)->IsWindowVisible();
            sizesShown = d.GetDlgItem(RenderToFileDlg::kSizeList)->IsWindowVisible();
            styleShown = d.GetDlgItem(RenderToFileDlg::kStyleList)->IsWindowVisible();
            d.EndDialog(IDCANCEL);
        }
    });
    InstallHook();
    {
        RenderToFileDlg dialog(nullptr, 0, true);
        dialog.DoModal();
    }
    EXPECT_EQ(custom, L"1000 x 700  Custom");
    EXPECT_EQ(rows, 7) << "rows 0 to 5 and the custom entry";
    EXPECT_TRUE(qualityShown);
    EXPECT_FALSE(sizesShown);
    EXPECT_FALSE(styleShown);
}

TEST_F(MovieDialogsTest, PanoramasAreJpegsOfTheirOwnSizeAndStyle)
{
    // Custom panorama widths: the height follows and cannot be typed.
    struct Case
    {
        const wchar_t* width;
        const wchar_t* w;
        const wchar_t* h;
    };
    // The height is half the width. A panorama picture may be up to 8192 wide, twice the limit for
    // a movie: 20000 becomes 8192 x 4096.
    for (const Case& c : {Case{L"5000", L"5000", L"2500"}, Case{L"20000", L"8192", L"4096"}}) {
        m_scripts.clear();
        bool heightEnabled = true;
        OnDialog([&](Dialog& d) {
            if (dynamic_cast<CustomResDlg*>(&d)) {
                Choose(d, CustomResDlg::kTypeList, 1);
                Type(d, CustomResDlg::kWidthEdit, c.width);
                heightEnabled = d.GetDlgItem(CustomResDlg::kHeightEdit)->IsWindowEnabled();
                d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
            }
        });
        InstallHook();
        const int size[2] = {1280, 720};
        CustomResDlg dialog(nullptr, 0, size, 0);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.widthText, c.w);
        EXPECT_EQ(dialog.heightText, c.h);
        EXPECT_FALSE(heightEnabled);
    }

    // A panorama row sets the style back to Normal; OK on a PNG asks for a JPEG.
    settings->RenderToFileStyle = 2;
    // The two answers are used in order: the PNG when the dialog starts, the JPEG when OK on a
    // panorama asks for another file.
    files.AnswerFileDialog(FromNativePath((Home().Path() / "view.png").string()));
    files.AnswerFileDialog(FromNativePath((Home().Path() / "view.jpg").string()));
    m_scripts.clear();
    bool styleEnabled = true;
    OnDialog([&](Dialog& d) {
        if (dynamic_cast<RenderToFileDlg*>(&d)) {
            // Row 6 is a 4096 x 2048 panorama in this dialog. In the plan export the same index is
            // the custom entry, so row numbers do not carry over from one to the other.
            Choose(d, RenderToFileDlg::kSizeList, 6);
            styleEnabled = d.GetDlgItem(RenderToFileDlg::kStyleList)->IsWindowEnabled();
            EXPECT_EQ(Combo(d, RenderToFileDlg::kStyleList)->GetCurSel(), 0);
            // The first OK shows message 10313 and takes the second file name without closing;
            // only the next OK, now with a JPEG, ends the dialog.
            d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
            EXPECT_FALSE(d.IsEnded()) << "stays open after 10313";
            d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        }
    });
    InstallHook();
    RenderToFileDlg dialog(nullptr, 0, false);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(styleEnabled);
    EXPECT_EQ(host.asked, std::vector<int>{10313});
    ASSERT_EQ(files.FileDialogs().size(), 2u);
    EXPECT_EQ(dialog.fileName, FromNativePath((Home().Path() / "view.jpg").string()));
    EXPECT_EQ(settings->RenderToFileType, 1);
    EXPECT_EQ(settings->RenderToFileStyle, 0);
    EXPECT_EQ(settings->RenderToFileRes[0], 4096);
    EXPECT_EQ(settings->RenderToFileRes[1], 2048);
    EXPECT_EQ(settings->RenderToPdfQuality, 2);
}

TEST_F(MovieDialogsTest, ExportToFileEndsWithNothingWhenTheFirstChoiceIsCancelled)
{
    files.CancelFileDialog();
    InstallHook();
    RenderToFileDlg dialog(nullptr, 0, false);
    // The result here is 0, not the IDCANCEL that the Create Movie dialog returns when its file
    // choice is cancelled, so a caller must test for IDOK.
    EXPECT_EQ(dialog.DoModal(), 0);
}

// A software or Direct3D 10-class device renders no side over 4096 pixels: OK on such a size
// warns and keeps the dialog open; on a full device, or within the limit, OK closes it.
TEST_F(MovieDialogsTest, AReducedDeviceRefusesPicturesOver4096)
{
    AnsweringHost host;
    // This pair hides the fixture's members of the same names. The guard puts the local host in
    // charge until the test ends, so the boxes are recorded in the local asked.
    ScopedHost<DesignHost> guard{host};
    const struct
    {
        bool software;
        const char* level;
        int width, height;
        bool warned;
    } cases[] = {
        {true, "11.1", 8192, 4096, true},   {false, "10.1", 4096, 4097, true},
        {false, "11.0", 4097, 2048, true},  {true, "11.1", 4096, 4096, false},
        {false, "11.1", 8192, 4096, false},
    };
    for (const auto& c : cases) {
        Device device;
        device.softwareRasterizer = c.software;
        device.featureLevel = c.level;
        host.asked.clear();
        int presses = 0;
        m_scripts.clear();
        OnDialog([&](Dialog& d) {
            if (dynamic_cast<RenderToFileDlg*>(&d)) {
                d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
                ++presses;
                // OK has already closed the dialog if there was no warning. If there was one, the
                // dialog is still open and must be ended here, or DoModal would not see the
                // IDCANCEL the check expects.
                if (presses == 1 && !host.asked.empty())
                    d.EndDialog(IDCANCEL); // still open after the warning
            }
        });
        InstallHook();
        RenderToFileDlg dialog(nullptr, 0, false);
        // The name and size are set directly, which spares the test a file dialog answer and lets
        // it use sizes that are in no row.
        dialog.fileName = FromNativePath((Home().Path() / "view.png").string());
        dialog.size[0] = c.width;
        dialog.size[1] = c.height;
        const int result = dialog.DoModal();
        EXPECT_EQ(result, c.warned ? IDCANCEL : IDOK) << c.width << " x " << c.height << " " << c.level;
        EXPECT_EQ(host.asked, c.warned ? std::vector<int>{10585} : std::vector<int>{}) << c.width << " " << c.level;
    }
}

// Without an HEVC encoder, choosing HEVC says so (10279) and H.264 stays; with one, HEVC is taken.
TEST_F(MovieDialogsTest, HevcWithoutItsEncoderFallsBackToH264)
{
    AnsweringHost host;
    ScopedHost<DesignHost> guard{host};
    AddPath(L"Front");
    for (const bool encoder : {false, true}) {
        // This asks about the encoder name in force, so it relies on the default name having been
        // put back at the end of the round before.
        if (encoder && !media::HevcAvailable())
            continue; // this machine has none to choose
        media::SetHevcEncoderName(encoder ? "libx265" : "no-such-hevc-encoder");
        host.asked.clear();
        int chosen = -1;
        m_scripts.clear();
        OnDialog([&](Dialog& d) {
            if (dynamic_cast<CreateMovieDlg*>(&d)) {
                Choose(d, CreateMovieDlg::kFormatList, 1);
                // Read back after the choice has been handled: without the encoder the dialog has
                // already moved the list from row 1 back to row 0.
                chosen = Combo(d, CreateMovieDlg::kFormatList)->GetCurSel();
                d.EndDialog(IDCANCEL);
            }
        });
        InstallHook();
        CreateMovieDlg dialog(nullptr);
        dialog.DoModal();
        // The encoder name is shared by the whole program. It is restored before the checks, so
        // that the next round and later tests find the usual one.
        media::SetHevcEncoderName("libx265");
        EXPECT_EQ(host.asked, encoder ? std::vector<int>{} : std::vector<int>{10279}) << encoder;
        EXPECT_EQ(chosen, encoder ? 1 : 0) << encoder;
        EXPECT_EQ(dialog.format, encoder ? 1 : 0) << encoder;
    }
}
