// The plan shadow settings: typed values held to their ranges, every change written and the
// shadows marked for a render a second later, Cancel restoring what the dialog opened with.
#include "render/PlanShadowsDlg.h"

#include "platform/window/DialogSeams.h"
#include "platform/window/WindowMessages.h"
#include "render/PlanShadows.h"
#include "render/tests/ViewDialogFixture.h"

#include <cwchar>
#include <functional>

namespace {

class PlanShadowsDlgTest : public ViewDialogFixture
{
protected:
    void SetUp() override
    {
        // These are the values a test starts from. A test that needs others changes them before
        // Run, because the dialog is constructed there.
        LogFixture::SetUp();
        MakeView({1000, 600, 1000}, {1000, 0, 1000});
        m_settings->PlanShadowsEnabled = true;
        m_settings->PlanShadowOffset = 5;
        m_settings->PlanShadowDarkness = 45;
        m_settings->PlanShadowsUseCustomDir = true;
        m_settings->PlanShadowsCustomDir = 315;
    }
    // The hook gets the dialog while DoModal runs, and the script plays the user. The cast holds
    // because the one dialog run here is the PlanShadowsDlg above. The ran flag makes a test fail
    // if the hook was never called, since the checks inside the script would then be skipped
    // silently. The result is the id of the button that closed the dialog.
    int Run(const std::function<void(PlanShadowsDlg&)>& script)
    {
        PlanShadowsDlg dialog(&m_shadows);
        bool ran = false;
        SetModalHook([&](Dialog& d) {
            ran = true;
            script(static_cast<PlanShadowsDlg&>(d));
        });
        const int result = dialog.DoModal();
        EXPECT_TRUE(ran);
        return result;
    }
    // Types into the edit and leaves it.
    static void Type(PlanShadowsDlg& d, int id, const wchar_t* text)
    {
        // The text is set first and the focus loss reported after it, so the handler finds the new
        // text. The message carries the edit's id in its low word and the notification in its high
        // word.
        d.GetDlgItem(id)->SetWindowText(text);
        d.SendMessage(WM_COMMAND, MakeWParam(unsigned(id), EN_KILLFOCUS), 0);
    }
    static void Press(PlanShadowsDlg& d, int id)
    {
        // A notification of 0 in the high word is a plain button click.
        d.SendMessage(WM_COMMAND, MakeWParam(unsigned(id), 0), 0);
    }
    // A click of a box or radio button: its mark as the click leaves it, then its command.
    static void Check(PlanShadowsDlg& d, int id, bool on)
    {
        // The mark has to be in place before the command is sent. A radio button can only be
        // selected, so the on argument counts for check boxes alone; their state is 0 for on and 1
        // for off.
        if (auto* radio = dynamic_cast<RadioButton*>(d.GetDlgItem(id)))
            radio->Select();
        else if (auto* box = dynamic_cast<Checkbox*>(d.GetDlgItem(id)))
            box->state = on ? 0 : 1;
        Press(d, id);
    }
    static std::wstring Text(PlanShadowsDlg& d, int id)
    {
        return d.GetDlgItem(id)->GetWindowText();
    }
    // Marked for a render: due a second after program time 0.
    bool MarkedDirty() const { return m_shadows.dirty && m_shadows.fadeStart == 1.0f; }

    // Belongs to the fixture, not to Run, so the marks the dialog leaves on it can still be read
    // after the dialog is gone.
    PlanShadows m_shadows;
};

} // namespace

TEST_F(PlanShadowsDlgTest, OpensWithTheDesignsSettingsAndTheirControls)
{
    // Set before Run so that the dialog opens in compass mode and with an offset other than the
    // fixture's 5.
    m_settings->PlanShadowsUseCustomDir = false;
    m_settings->PlanShadowOffset = 7;
    Run([&](PlanShadowsDlg& d) {
        EXPECT_EQ(d.GetWindowText(), L"Plan Shadow Settings");
        // Index 0 stands for the compass. The direction edit still shows the stored 315 degrees,
        // although that value is not in use.
        EXPECT_EQ(d.directionIndex, 0);
        EXPECT_EQ(d.saved, d.values);
        EXPECT_EQ(Text(d, PlanShadowsDlg::kDarknessEdit), L"45");
        EXPECT_EQ(Text(d, PlanShadowsDlg::kDirectionEdit), L"315\u00B0");
        EXPECT_EQ(Text(d, PlanShadowsDlg::kEnableCheck), L"Enable shadows in Plan view");
        // The compass rules the direction: its slider and edit wait.
        EXPECT_FALSE(d.GetDlgItem(PlanShadowsDlg::kDirectionEdit)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(PlanShadowsDlg::kDarknessEdit)->IsWindowEnabled());
        Press(d, IDCANCEL);
    });
    // Nothing changed: nothing was applied while the dialog was open.
    EXPECT_EQ(m_settings->PlanShadowOffset, 7);
}

// Offsets end between 1 and 24, darkness between 10 and 100, directions between 0 and 359. The
// offset is cut to a whole number, not rounded: 9.7 gives 9. The inch mark may be typed or left
// out. Text that is no number, such as x for the darkness, ends at the lower limit like a value
// that is too small.
TEST_F(PlanShadowsDlgTest, TypedValuesAreHeldToTheirRangesAndAppliedAtOnce)
{
    struct Case
    {
        int edit;
        const wchar_t* text;
        float offset;
        int darkness, direction;
    } cases[] = {
        {PlanShadowsDlg::kOffsetEdit, L"30", 24, 45, 315},
        {PlanShadowsDlg::kOffsetEdit, L"0.5\"", 1, 45, 315},
        {PlanShadowsDlg::kOffsetEdit, L"9.7\"", 9, 45, 315},
        {PlanShadowsDlg::kDarknessEdit, L"5", 5, 10, 315},
        {PlanShadowsDlg::kDarknessEdit, L"x", 5, 10, 315},
        {PlanShadowsDlg::kDarknessEdit, L"250", 5, 100, 315},
        {PlanShadowsDlg::kDirectionEdit, L"400", 5, 45, 359},
        {PlanShadowsDlg::kDirectionEdit, L"-20", 5, 45, 0},
        {PlanShadowsDlg::kDirectionEdit, L"90", 5, 45, 90},
    };
    for (const Case& c : cases) {
        // Names the failing case. The wide text is narrowed character by character, which works
        // because the cases hold plain ASCII.
        SCOPED_TRACE(testing::Message()
                     << c.edit << " " << std::string(c.text, c.text + std::wcslen(c.text)));
        // Cases share the settings and the renderer, so both are put back first. With dirty and
        // fadeStart cleared, MarkedDirty below can only be true through a mark made in this case.
        m_settings->PlanShadowOffset = 5;
        m_settings->PlanShadowDarkness = 45;
        m_settings->PlanShadowsCustomDir = 315;
        m_shadows.dirty = false;
        m_shadows.fadeStart = 0;
        Run([&](PlanShadowsDlg& d) {
            Type(d, c.edit, c.text);
            // All three values are compared, so a typed value that spilled into another setting
            // would show up. The check runs before OK is pressed, and again after it to show that
            // OK keeps the values.
            EXPECT_EQ(m_settings->PlanShadowOffset, c.offset);
            EXPECT_EQ(m_settings->PlanShadowDarkness, c.darkness);
            EXPECT_EQ(m_settings->PlanShadowsCustomDir, c.direction);
            Press(d, IDOK);
        });
        EXPECT_EQ(m_settings->PlanShadowOffset, c.offset);
        EXPECT_EQ(m_settings->PlanShadowDarkness, c.darkness);
        EXPECT_EQ(m_settings->PlanShadowsCustomDir, c.direction);
        EXPECT_TRUE(MarkedDirty());
    }
}

TEST_F(PlanShadowsDlgTest, CancelAfterAChangePutsTheSettingsBackAndRendersAgain)
{
    EXPECT_EQ(Run([&](PlanShadowsDlg& d) {
                  Type(d, PlanShadowsDlg::kDarknessEdit, L"80");
                  EXPECT_EQ(m_settings->PlanShadowDarkness, 80);
                  // Clears the mark that typing 80 made. The one found after the dialog closes
                  // must then come from Cancel, which has to redo the shadows for the restored
                  // darkness of 45.
                  m_shadows.dirty = false;
                  m_shadows.fadeStart = 0;
                  Press(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(m_settings->PlanShadowDarkness, 45);
    EXPECT_TRUE(MarkedDirty());
}

TEST_F(PlanShadowsDlgTest, ShadowsOffDisableTheirValuesAndTheCompassTakesTheDirection)
{
    Run([&](PlanShadowsDlg& d) {
        // The direction controls follow the chosen mode at once, and the setting is written with
        // the same click.
        Check(d, PlanShadowsDlg::kCompassRadio, true);
        EXPECT_FALSE(m_settings->PlanShadowsUseCustomDir);
        EXPECT_FALSE(d.GetDlgItem(PlanShadowsDlg::kDirectionSlider)->IsWindowEnabled());
        Check(d, PlanShadowsDlg::kCustomRadio, true);
        EXPECT_TRUE(m_settings->PlanShadowsUseCustomDir);
        EXPECT_TRUE(d.GetDlgItem(PlanShadowsDlg::kDirectionSlider)->IsWindowEnabled());
        Check(d, PlanShadowsDlg::kEnableCheck, false);
        EXPECT_FALSE(m_settings->PlanShadowsEnabled);
        // The custom direction is still selected here, yet its edit is disabled too: switching the
        // shadows off overrides the mode.
        for (int id : {PlanShadowsDlg::kOffsetEdit, PlanShadowsDlg::kDarknessSlider,
                       PlanShadowsDlg::kDirectionEdit})
            EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
        Press(d, IDOK);
    });
    EXPECT_FALSE(m_settings->PlanShadowsEnabled);
}

TEST_F(PlanShadowsDlgTest, HelpShowsItsTopic)
{
    CatchHelp(true);
    Run([&](PlanShadowsDlg& d) {
        Press(d, PlanShadowsDlg::kHelpId);
        Press(d, IDCANCEL);
    });
    // Comparing the whole list also shows that one press asked for one topic and that Cancel added
    // none.
    EXPECT_EQ(helpTopics, std::vector<int>{572});
}
