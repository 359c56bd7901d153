/*
 * Runs the field of view dialog modally from a script and checks the setting, the perspective
 * camera and the number of times the design was marked modified. A typed angle takes effect when
 * the box loses the focus or when the dialog is accepted, and it changes the setting and the
 * camera while the dialog is still open. OK keeps that state and marks the design; Cancel puts the
 * old one back. The camera starts 1000 units from its target at 60 degrees, and the expected
 * distances are worked out from there.
 */
#include "render/FovDlg.h"

#include "core/Measure.h"

#include "platform/window/DialogSeams.h"
#include "platform/window/EditWnd.h"
#include "platform/window/MessageBox.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/tests/ViewDialogFixture.h"
#include "render/Viewport.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

class FovDlgTest : public ViewDialogFixture
{
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        MakeView({1000, 100, 0}, {1000, 100, 1000});
    }
    // Runs the dialog; the script types, clicks and ends it.
    int Run(const std::function<void(FovDlg&)>& script)
    {
        FovDlg dialog;
        bool ran = false;
        SetModalHook([&](Dialog& d) {
            ran = true;
            script(static_cast<FovDlg&>(d));
        });
        const int result = dialog.DoModal();
        EXPECT_TRUE(ran);
        return result;
    }
    // Typed into the box over its whole text, as a user does; the box keeps the focus.
    static void TypeInBox(FovDlg& d, const wchar_t* text)
    {
        // The focus comes first because scripted typing goes to the focused window, and the
        // selection makes the new text replace the old instead of joining it.
        auto* edit = static_cast<EditWnd*>(d.GetDlgItem(FovDlg::kEditId));
        edit->SetFocus();
        edit->SetSelAll();
        ScriptedInput().Type(text);
    }
    // Typed, then the focus goes to the slider (as a click on it gives it).
    static void Type(FovDlg& d, const wchar_t* text)
    {
        TypeInBox(d, text);
        d.GetDlgItem(FovDlg::kSliderId)->SetFocus();
    }
    // A zero high word is the code of a button click. SendMessage returns after the dialog has
    // handled it, so a check on the next line sees the result.
    static void Press(FovDlg& d, int id) { d.SendMessage(WM_COMMAND, MakeWParam(id, 0), 0); }
    float Distance() const { return Length(m_view->cameras[2].target - m_view->cameras[2].eye); }

};

} // namespace

TEST_F(FovDlgTest, TypedAnglesAreHeldWithinTheirLimits)
{
    struct Case
    {
        const wchar_t* text;
        int value;
    };
    // The limits 30 and 90 are themselves allowed. Each run ends with OK and so leaves its angle
    // to the next: "abc" is typed while the setting is 30.
    const Case cases[] = {{L"120", 90}, {L"10", 30}, {L"abc", 30}, {L"31", 31}, {L"89", 89}, {L"45", 45}};
    for (const Case& c : cases) {
        Run([&](FovDlg& d) {
            Type(d, c.text);
            EXPECT_EQ(d.value, c.value) << c.text;
            EXPECT_EQ(m_settings->PerspFov, float(c.value)) << c.text;
            Press(d, IDOK);
        });
    }
}

TEST_F(FovDlgTest, TheBoxLeftShowsAndAppliesTheHeldAngle)
{
    Run([&](FovDlg& d) {
        Type(d, L"120");
        EXPECT_EQ(d.GetDlgItem(FovDlg::kEditId)->GetWindowText(), FormatValue(3, 90, 0));
        EXPECT_EQ(d.value, 90);
        EXPECT_EQ(m_settings->PerspFov, 90);
        // From 60 to 90 degrees the distance is divided by 1 + tan 15, about 1.268, which gives
        // about 789.
        EXPECT_NEAR(Distance(), 1000 / (std::tan(15 * 0.017453292f) + 1), 0.05); // the camera moved in
        Press(d, IDCANCEL);
    });
}

// OK, by its button or by Return, takes the typed angle although the box never lost the focus.
TEST_F(FovDlgTest, OkAndReturnTakeTheAngleStillInTheBox)
{
    for (const bool byReturn : {false, true}) {
        SCOPED_TRACE(byReturn ? "Return" : "OK");
        // The first pass leaves 45 degrees and a moved camera behind, so each pass has to set its
        // start again.
        m_settings->PerspFov = 60;
        m_view->SetCamera(2, {1000, 100, 0}, {1000, 100, 1000});
        modifiedCount = 0;
        EXPECT_EQ(Run([&](FovDlg& d) {
                      TypeInBox(d, L"45");
                      if (byReturn)
                          ScriptedInput().Key(VK_RETURN);
                      else
                          Press(d, IDOK);
                  }),
                  IDOK);
        EXPECT_EQ(m_settings->PerspFov, 45);
        // Narrowing by 15 degrees multiplies the distance by 1 + tan 15, to about 1268.
        EXPECT_NEAR(Distance(), 1000 * (std::tan(15 * 0.017453292f) + 1), 0.05);
        EXPECT_EQ(modifiedCount, 1);
    }
}

TEST_F(FovDlgTest, TheEyeCompensatesForTheAngle)
{
    Run([&](FovDlg& d) {
        Type(d, L"90");
        EXPECT_NEAR(Distance(), 1000 / (std::tan(15 * 0.017453292f) + 1), 0.05); // about 0.79
        Type(d, L"30");
        // Reckoned from the start at 60 degrees and not from the position 90 left, so steps in
        // between do not add up. Narrowing by 30 uses tan 30 and gives about 1577.
        EXPECT_NEAR(Distance(), 1000 * (std::tan(30 * 0.017453292f) + 1), 0.05); // about 1.58
        Type(d, L"60");
        EXPECT_NEAR(Distance(), 1000, 0.05); // back where it was
        // Only the eye moves; the target must stay exactly where it was.
        EXPECT_EQ(m_view->cameras[2].target, (Vec3{1000, 100, 1000}));
        Press(d, IDOK);
    });
}

TEST_F(FovDlgTest, CancelRestoresWithoutModifyingTheDesign)
{
    EXPECT_EQ(Run([&](FovDlg& d) {
                  // Type moves the focus away, so 80 is already applied when Cancel has to undo
                  // it.
                  Type(d, L"80");
                  Press(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(m_settings->PerspFov, 60);
    EXPECT_NEAR(Distance(), 1000, 0.05);
    EXPECT_EQ(modifiedCount, 0);
}

TEST_F(FovDlgTest, ResetAndOkMarkTheDesign)
{
    // Starts away from 60 to show that Reset goes to the default and not to the angle the dialog
    // opened with.
    m_settings->PerspFov = 45;
    EXPECT_EQ(Run([&](FovDlg& d) {
                  Press(d, FovDlg::kResetId);
                  EXPECT_EQ(d.value, 60);
                  Press(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(m_settings->PerspFov, 60);
    EXPECT_EQ(modifiedCount, 1);
}

TEST_F(FovDlgTest, ThePlanViewOnlyChangesTheSetting)
{
    m_view->cameras[0].eye = {500, 800, 500};
    m_view->cameras[0].target = {500, 0, 500};
    m_view->currentView = 0;
    m_view->UpdateCamera();
    Run([&](FovDlg& d) {
        Type(d, L"90");
        Press(d, IDOK);
    });
    EXPECT_EQ(m_settings->PerspFov, 90);
    EXPECT_EQ(m_view->cameras[0].eye, (Vec3{500, 800, 500}));
    // This is still the perspective camera, which must not move either while the plan is shown.
    EXPECT_NEAR(Distance(), 1000, 0.05);
}

TEST_F(FovDlgTest, HelpShowsItsTopicWhileADesignIsOpen)
{
    for (const bool designOpen : {true, false}) {
        SCOPED_TRACE(designOpen ? "design open" : "no design");
        CatchHelp(designOpen);
        Run([&](FovDlg& d) {
            Press(d, FovDlg::kHelpId);
            // Help leaves the dialog open, so the script has to close it.
            Press(d, IDCANCEL);
        });
        EXPECT_EQ(helpTopics, designOpen ? std::vector<int>{571} : std::vector<int>{});
    }
}
