// The windows of the snap settings and bevel dialogs, driven through the modal hook: what they
// show, how they tidy fields, grey boxes, pick colours and show help, and what OK stores.
#include "app/App.h"
#include "core/Measure.h"
#include "core/tests/TempFolder.h"
#include "core/tests/UnitSystem.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "platform/window/ColorDialog.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "settings/Settings.h"
#include "shape/ChamferDlg.h"
#include "shape/SnapKind.h"
#include "shape/SnapSettings.h"
#include "shape/tests/FakeShapeHost.h"
#include "ui/ChamferDlgWindow.h"
#include "ui/Checkbox.h"
#include "ui/NotifyEdit.h"
#include "ui/SnapSettingsWindow.h"
#include "ui/tests/FakeUiHost.h"
#include "ui/tests/UiTestHost.h"

#include <functional>
#include <vector>

namespace {

using Id = SnapSettings::ControlId;

// The program fake's overrides write to these two globals and the tests read or change them. SetUp
// resets both, so topics recorded by one test never count in the next.
std::vector<int> g_helpTopics;
bool g_designOpen = false;

// The shape dialogs run in their windows.
struct DialogWindows : FakeShapeHost
{
    // Each override hands the dialog to its real window class. The base FakeShapeHost, used
    // without these overrides in the last test, answers Cancel instead.
    int RunSnapSettingsWindow(SnapSettings& dialog) override { return SnapSettingsWindow::Run(dialog); }
    int RunChamferWindow(ChamferDlg& dialog) override { return ChamferDlgWindow::Run(dialog); }
};

// A program whose design the test opens and closes and whose help it records.
struct HelpProgram : FakeUiHost
{
    bool DesignOpen() override { return g_designOpen; }
    void ShowHelpTopic(int topic) override { g_helpTopics.push_back(topic); }
};

class ShapeDialogWindowTest : public UiTest
{
protected:
    DialogWindows windows;
    // Built from windows, so it must stay declared after it: members are constructed in order and
    // destroyed in reverse.
    ScopedHost<ShapeHost> windowsHost{windows};
    void SetUp() override
    {
        UiTest::SetUp();
        // The temporary home is in place before Settings is constructed. That is also why settings
        // is a pointer filled here and not a plain member.
        home.UseAsHome();
        settings = std::make_unique<Settings>();
        g_helpTopics.clear();
        g_designOpen = true;
    }
    void TearDown() override
    {
        // The hooks may hold lambdas that captured a test's locals by reference, and those locals
        // are gone by now, so both hooks are emptied.
        SetModalHook({});
        SetColorDialogHook({});
        settings.reset();
        UiTest::TearDown();
    }

    // Runs the snap settings dialog with the hook driving it.
    int RunSnap(std::function<void(Dialog&)> drive, Scene* scene = nullptr)
    {
        // The hook stays installed after the run, until the next call replaces it or TearDown
        // empties it.
        SetModalHook(std::move(drive));
        // The dialog data is built anew from the current settings on each run, so a test must set
        // its values before calling. With no scene given, the dialog runs without a design to
        // mark.
        SnapSettings data(*settings);
        return data.DoModal(*settings, scene);
    }

    HelpProgram program;
    ScopedHost<UiHost> guard{program};
    TempFolder home;
    std::unique_ptr<Settings> settings;
};

// The cast is unchecked, so the id must name a checkbox that exists in this dialog. A state of 0
// means ticked and 1 unticked: with SnapTypes holding only Edge and Center, those two boxes read 0
// and the other kinds 1.
Checkbox& Check(Dialog& d, int id)
{
    return *static_cast<Checkbox*>(d.GetDlgItem(id));
}

// Sends the command synchronously, so its effect can be checked on the next line. It does not flip
// a checkbox's mark; a test that imitates a click sets the state first.
void Command(Dialog& d, int id)
{
    d.SendMessage(WM_COMMAND, MakeWParam(static_cast<unsigned>(id), 0), 0);
}

// The user types into a field and moves on to the next one.
void TypeAndLeave(Dialog& d, ScriptedInput& input, int id, const std::wstring& text, int next)
{
    // The tidying under test happens when the field loses the focus, so next must be a different
    // control from id. Selecting everything first makes the typed text replace the old value
    // instead of joining it.
    Wnd* edit = d.GetDlgItem(id);
    edit->SetFocus();
    static_cast<NotifyEdit*>(edit)->SetSelAll();
    input.Type(text);
    d.GetDlgItem(next)->SetFocus();
}

// The kinds that the None and All buttons act on, and that grey while snapping is off. The tips
// and aids boxes grey too but are not in this list.
constexpr int kKindIds[8] = {Id::kGrid,   Id::kPoint,   Id::kEdge,      Id::kMidpoint,
                             Id::kCenter, Id::kTangent, Id::kExtension, Id::kPerpendicular};

} // namespace

TEST_F(ShapeDialogWindowTest, SnapDialogShowsTheSettingsAndGreysKindsWhileSnappingIsOff)
{
    settings->SnapEnabled = false;
    settings->SnapTypes = SnapEdge | SnapCenter;
    settings->SnapTolerance = 12;
    settings->PlanarGrid = true;
    const int result = RunSnap([](Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), L"Snap and grid settings");
        EXPECT_EQ(d.GetDlgItem(Id::kTolerance)->GetWindowText(), L"12");
        // The test sets neither this value nor the angle below, so both come from a newly
        // constructed Settings.
        EXPECT_EQ(d.GetDlgItem(Id::kMajorLines)->GetWindowText(), L"5");
        EXPECT_EQ(d.GetDlgItem(Id::kSnapAngle)->GetWindowText(), L"90\u00B0");
        EXPECT_EQ(d.GetDlgItem(Id::kAll)->GetWindowText(), L"All");
        EXPECT_EQ(Check(d, Id::kFollowTerrain).state, 1); // flat grid: not following the terrain
        for (int id : kKindIds) {
            EXPECT_FALSE(Check(d, id).IsWindowEnabled()) << id;
            EXPECT_EQ(Check(d, id).state, id == Id::kEdge || id == Id::kCenter ? 0 : 1) << id;
        }
        EXPECT_FALSE(Check(d, Id::kShowTips).IsWindowEnabled());
        EXPECT_FALSE(Check(d, Id::kShowAids).IsWindowEnabled());
        EXPECT_TRUE(Check(d, Id::kShowGrid).IsWindowEnabled());

        // Ticking "Enable Snaps" (a click posts its command) brings the boxes back, marks kept.
        Check(d, Id::kEnableSnaps).state = 0;
        Command(d, Id::kEnableSnaps);
        EXPECT_TRUE(Check(d, Id::kGrid).IsWindowEnabled());
        EXPECT_TRUE(Check(d, Id::kShowAids).IsWindowEnabled());
        EXPECT_EQ(Check(d, Id::kEdge).state, 0);
        // Greyed again, the marks still count on OK.
        Check(d, Id::kEnableSnaps).state = 1;
        Command(d, Id::kEnableSnaps);
        EXPECT_FALSE(Check(d, Id::kEdge).IsWindowEnabled());
        Command(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(settings->SnapEnabled);
    // The kind boxes were grey when OK came, yet their marks are stored: greying must not be read
    // as unticked.
    EXPECT_EQ(settings->SnapTypes, uint32_t(SnapEdge | SnapCenter));

    // Cancel stores nothing.
    settings->SnapTolerance = 12;
    EXPECT_EQ(RunSnap([](Dialog& d) {
                  // 30 lies inside the tolerance's range of 1 to 50, so clamping cannot explain
                  // the 12 found afterwards.
                  d.GetDlgItem(Id::kTolerance)->SetWindowText(L"30");
                  Command(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(settings->SnapTolerance, 12);
}

TEST_F(ShapeDialogWindowTest, SnapDialogTidiesFieldsWhenLeftAndOkStoresThemAndMarksTheDesign)
{
    UnitSystem imperial(false);
    settings->SnapTypes = 0xFFFFFFFFu; // the Arc bit goes on OK
    Scene* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    ASSERT_NE(scene, nullptr);
    // Cleared so that the flag checked at the end can only have been set during the dialog.
    scene->modified = false;
    const int result = RunSnap(
        [this](Dialog& d) {
            struct Case
            {
                int id;
                const wchar_t* typed;
                std::wstring shown;
            };
            // The order matters, because the last case for each field is what OK stores: tolerance
            // 0 becomes 1, the angle stays 45, "no size" becomes 1.0 and -3 becomes 1.
            const Case cases[] = {
                {Id::kTolerance, L"75", L"50"},
                {Id::kTolerance, L"0", L"1"},
                {Id::kSnapAngle, L"400", L"360\u00B0"},
                {Id::kSnapAngle, L"45", L"45\u00B0"},
                {Id::kGridSize, L"1000", FormatValue(kValueLength, 600.0f, 3)},
                {Id::kGridSize, L"no size", FormatValue(kValueLength, 1.0f, 3)},
                {Id::kMajorLines, L"-3", L"1"},
            };
            for (const Case& c : cases) {
                // Picks a field other than the one being typed into, or the focus would never
                // leave it.
                const int next = c.id == Id::kTolerance ? Id::kMajorLines : Id::kTolerance;
                TypeAndLeave(d, *input, c.id, c.typed, next);
                EXPECT_EQ(d.GetDlgItem(c.id)->GetWindowText(), c.shown) << c.typed;
            }
            // None clears only the eight kinds; the "Show" boxes stay.
            Command(d, Id::kNone);
            for (int id : kKindIds)
                EXPECT_EQ(Check(d, id).state, 1) << id;
            EXPECT_EQ(Check(d, Id::kShowTips).state, 0);
            Command(d, Id::kAll);
            // Unticks one kind after All, so the stored mask must be the low eight bits less
            // SnapPoint.
            Check(d, Id::kPoint).state = 1;
            Command(d, IDOK);
        },
        scene);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(settings->SnapTolerance, 1);
    // The field shows degrees but the setting holds radians, so 45 is stored as about 0.7854.
    EXPECT_NEAR(settings->AngleSnapSize, 45.0f * kDegreesToRadians, 1e-6f);
    EXPECT_FLOAT_EQ(settings->GridSize, 1.0f);
    EXPECT_EQ(settings->GridMajorLines, 1);
    EXPECT_EQ(settings->SnapTypes, 0xFFu & ~uint32_t(SnapPoint));
    EXPECT_TRUE(scene->modified);
    EXPECT_TRUE(scene->changedSinceSave);
    delete scene;
}

TEST_F(ShapeDialogWindowTest, SnapDialogPicksTheGridColourAndShowsHelp)
{
    settings->CustomColors[3] = Rgb(1, 2, 3);
    uint32_t offered = 0;
    uint32_t offeredCustom = 0;
    // Takes the chooser's place: color and custom carry values both in and out, and returning true
    // means a colour was picked. Slot 3 checks the way in, slot 5 the way out.
    SetColorDialogHook([&](uint32_t& color, uint32_t custom[16]) {
        offered = color;
        offeredCustom = custom[3];
        color = Rgb(10, 200, 30);
        custom[5] = Rgb(7, 7, 7);
        return true;
    });
    const int result = RunSnap([this](Dialog& d) {
        Command(d, Id::kGridColor);
        Command(d, SnapSettingsWindow::kHelpButton);
        // Puts the focus in an edit field, so that F1 has to work from there and not only from the
        // button.
        d.GetDlgItem(Id::kGridSize)->SetFocus();
        input->Key(VK_F1);    // the help key from any control
        g_designOpen = false; // no design: no help
        Command(d, SnapSettingsWindow::kHelpButton);
        Command(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(offered, Rgb(184, 219, 254)); // without the alpha
    EXPECT_EQ(offeredCustom, Rgb(1, 2, 3));
    EXPECT_EQ(settings->CustomColors[5], Rgb(7, 7, 7)); // the chooser's custom colours are kept
    // One pick sets both grid colours, which differ only in the top byte: 0x80 for the grid and
    // 0xFF for the major lines.
    EXPECT_EQ(settings->GridColor, 0x80000000u | Rgb(10, 200, 30));
    EXPECT_EQ(settings->GridMajorColor, 0xFF000000u | Rgb(10, 200, 30));
    // Help was asked for three times, twice by button and once by F1; the request made after the
    // design closed left no entry.
    EXPECT_EQ(g_helpTopics, (std::vector<int>{791, 791}));

    // A cancelled chooser changes nothing.
    SetColorDialogHook([](uint32_t&, uint32_t*) { return false; });
    RunSnap([](Dialog& d) {
        // The dialog itself still ends with OK, so the unchanged colour is due to the chooser's
        // false and not to a cancelled dialog.
        Command(d, Id::kGridColor);
        Command(d, IDOK);
    });
    EXPECT_EQ(settings->GridColor, 0x80000000u | Rgb(10, 200, 30));
}

TEST_F(ShapeDialogWindowTest, ChamferDialogClampsTheDistanceWhenLeftAndReturnsItOnOk)
{
    UnitSystem imperial(false);
    struct Case
    {
        const wchar_t* typed;
        float distance;
        int button;
    };
    // The distance is held between 0 and 36000 inches. The last case repeats 6 inches with Cancel,
    // to check the returned button alone.
    const Case cases[] = {
        {L"40000\"", 36000.0f, IDOK},
        {L"-5\"", 0.0f, IDOK},
        {L"6\"", 6.0f, IDOK},
        {L"6\"", 6.0f, IDCANCEL},
    };
    for (const Case& c : cases) {
        SetModalHook([&](Dialog& d) {
            EXPECT_EQ(d.GetWindowText(), L"Bevel");
            Wnd* edit = d.GetDlgItem(ChamferDlg::kDistanceEditId);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->GetWindowText(), FormatValue(kValueLength, 0.0f, 2));
            // Moving the focus to the OK button takes it off the field without pressing the
            // button, so the clamped text can be read while the dialog is still open.
            TypeAndLeave(d, *input, ChamferDlg::kDistanceEditId, c.typed, IDOK);
            EXPECT_EQ(edit->GetWindowText(), FormatValue(kValueLength, c.distance, 2));
            Command(d, c.button);
        });
        // A new dialog for each case, which is why the field starts at zero every time.
        ChamferDlg dialog;
        EXPECT_EQ(dialog.DoModal(), c.button) << c.typed;
        if (c.button == IDOK) {
            EXPECT_FLOAT_EQ(dialog.Distance(), c.distance) << c.typed;
        }
    }
}

TEST_F(ShapeDialogWindowTest, WithoutWindowsTheDialogsAnswerCancelAndChangeNothing)
{
    FakeShapeHost noWindows;
    // Takes over from the fixture's windowsHost for this test. The name hides the fixture's own
    // guard, which holds the UI host and stays in force.
    ScopedHost<ShapeHost> guard(noWindows);
    settings->SnapTolerance = 7;
    // The hook would press OK if a window ran, so the Cancel answer shows that none did.
    EXPECT_EQ(RunSnap([](Dialog& d) { Command(d, IDOK); }), IDCANCEL);
    EXPECT_EQ(settings->SnapTolerance, 7);
    ChamferDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
