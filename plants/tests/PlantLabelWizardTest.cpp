#include "app/App.h"
#include "document/Scene.h"
#include "objects/tests/FakeDesignHost.h"
#include "objects/tests/SceneFixture.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowHandle.h"
#include "plants/PlantKeyDlg.h"
#include "plants/PlantLabelWizPage1.h"
#include "plants/PlantLabelWizPage2.h"
#include "plants/PlantLabelWizPage3.h"
#include "platform/window/Menu.h"
#include "settings/Settings.h"
#include "ui/Checkbox.h"
#include "ui/ComboBox.h"
#include "ui/NotifyEdit.h"
#include "ui/WizardDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct PlantLabelWizardBoxes : FakeDesignHost
{
    int MessageBoxRes(int stringId, std::wstring_view, uint32_t, WindowHandle) override
    {
        boxes.push_back(stringId);
        return IDOK;
    }
    std::vector<int> boxes;
};

class PlantLabelWizard : public SceneFixture
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWindowSystem()); }
    static void TearDownTestSuite() { StopWindowSystem(); }
    void TearDown() override
    {
        SetModalHook({});
        SceneFixture::TearDown();
    }
    PlantLabelWizardBoxes m_design;
    ScopedHost<DesignHost> m_designGuard{m_design};

    // Runs page 2 of a wizard over the settings and hands it to the check.
    void OnPage2(const std::function<void(WizardDialog&, PlantLabelWizPage2&)>& check)
    {
        PlantLabelWizPage1 intro;
        PlantLabelWizPage2 options(m_settings->PlantLabels);
        PlantLabelWizPage3 finish(&options.settings);
        WizardDialog wizard(nullptr, 824);
        wizard.pages = {&intro, &options, &finish};
        SetModalHook([&](Dialog&) {
            // Shown, so that the page's controls tell which of them it shows.
            wizard.ShowWindow(true);
            wizard.OnNext();
            ASSERT_EQ(wizard.ActivePage(), &options);
            check(wizard, options);
            // Left open, the wizard ends as Cancel does.
        });
        wizard.DoModal();
    }
    static void Click(PlantLabelWizPage2& page, int id, bool checked)
    {
        static_cast<Checkbox*>(page.GetDlgItem(id))->state = checked ? 0 : 1;
        page.SendMessage(WM_COMMAND, MakeWParam(unsigned(id), 0), 0);
    }
    static void Type(PlantLabelWizPage2& page, int id, const std::wstring& text)
    {
        page.GetDlgItem(id)->SetWindowText(text);
        page.SendMessage(WM_COMMAND, MakeWParam(unsigned(id), EN_KILLFOCUS), 0);
    }
};

TEST_F(PlantLabelWizard, NextNeedsALabelText)
{
    OnPage2([&](WizardDialog& wizard, PlantLabelWizPage2& page) {
        Click(page, PlantLabelWizPage2::kCommonId, false);
        Click(page, PlantLabelWizPage2::kQuantityId, true);
        Click(page, PlantLabelWizPage2::kPictureId, true);
        wizard.OnNext();
        EXPECT_EQ(m_design.boxes, std::vector<int>{9774});
        EXPECT_EQ(wizard.ActivePage(), &page);
        Click(page, PlantLabelWizPage2::kBotanicalId, true);
        wizard.OnNext();
        EXPECT_NE(wizard.ActivePage(), &page);
    });
}

TEST_F(PlantLabelWizard, OneSideStaysOnAndLengthsAreClamped)
{
    // A drawing 0.1 in wide at 1:120 covers 12 in of plan: the margins stop at 0.4 x 120 in.
    m_settings->DrawingSize[0] = 0.1f;
    OnPage2([&](WizardDialog&, PlantLabelWizPage2& page) {
        Click(page, PlantLabelWizPage2::kAddRightId, false);
        EXPECT_TRUE(page.settings.PLW_AddLeft);
        Click(page, PlantLabelWizPage2::kAddLeftId, false);
        EXPECT_FALSE(page.settings.PLW_AddLeft);
        EXPECT_TRUE(page.settings.PLW_AddRight);
        EXPECT_EQ(static_cast<Checkbox*>(page.GetDlgItem(PlantLabelWizPage2::kAddRightId))->state, 0);
        EXPECT_FALSE(page.GetDlgItem(PlantLabelWizPage2::kLeftMarginId)->IsWindowEnabled());
        // A bare number is feet: -5 ft and 40000 ft.
        Type(page, PlantLabelWizPage2::kDistanceId, L"-5");
        EXPECT_FLOAT_EQ(page.settings.PLW_MaxDist, 0);
        Type(page, PlantLabelWizPage2::kDistanceId, L"40000");
        EXPECT_FLOAT_EQ(page.settings.PLW_MaxDist, 36000);
        Type(page, PlantLabelWizPage2::kRightMarginId, L"100");
        EXPECT_FLOAT_EQ(page.settings.PRW_RMargin, 48);
        Type(page, PlantLabelWizPage2::kLeftMarginId, L"2'");
        EXPECT_FLOAT_EQ(page.settings.PLW_LMargin, 24);
    });
    // Cancel keeps the program's settings as they were.
    EXPECT_TRUE(m_settings->PlantLabels.PLW_AddLeft);
    EXPECT_FLOAT_EQ(m_settings->PlantLabels.PLW_MaxDist, 360);
    EXPECT_FLOAT_EQ(m_settings->PlantLabels.PRW_RMargin, 120);
}

TEST_F(PlantLabelWizard, TheStyleShowsItsControlsAndPicture)
{
    OnPage2([&](WizardDialog&, PlantLabelWizPage2& page) {
        EXPECT_EQ(page.shownPicture, 9764);
        EXPECT_FALSE(page.GetDlgItem(PlantLabelWizPage2::kOptionsId)->IsWindowEnabled());
        Click(page, PlantLabelWizPage2::kKeyId, true);
        EXPECT_TRUE(page.GetDlgItem(PlantLabelWizPage2::kOptionsId)->IsWindowEnabled());
        struct Case
        {
            int radio;
            bool cover;
            int picture;
            bool edges, distance;
        };
        for (const Case& c : {Case{PlantLabelWizPage2::kCenteredId, true, 9765, false, true},
                              Case{PlantLabelWizPage2::kUniqueId, true, 9941, false, false},
                              Case{PlantLabelWizPage2::kUniqueId, false, 9940, false, false},
                              Case{PlantLabelWizPage2::kLeaderId, false, 9764, true, true}}) {
            static_cast<Checkbox*>(page.GetDlgItem(PlantLabelWizPage2::kCoverId))->state = c.cover ? 0 : 1;
            static_cast<RadioButton*>(page.GetDlgItem(c.radio))->Select();
            page.SendMessage(WM_COMMAND, MakeWParam(unsigned(c.radio), 0), 0);
            EXPECT_EQ(page.shownPicture, c.picture) << c.radio;
            EXPECT_EQ(page.GetDlgItem(PlantLabelWizPage2::kAddLeftId)->IsWindowVisible(), c.edges) << c.radio;
            EXPECT_EQ(page.GetDlgItem(PlantLabelWizPage2::kDistanceId)->IsWindowVisible(), c.distance) << c.radio;
        }
    });
}

TEST_F(PlantLabelWizard, KeyOptionsDialog)
{
    SetModalHook([&](Dialog& shown) {
        auto& dialog = static_cast<PlantKeyDlg&>(shown);
        // "Use existing keys": the format and order lists are off.
        EXPECT_FALSE(dialog.GetDlgItem(PlantKeyDlg::kFormatId)->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(PlantKeyDlg::kSortId)->IsWindowEnabled());
        static_cast<RadioButton*>(dialog.GetDlgItem(PlantKeyDlg::kGenerateId))->Select();
        dialog.SendMessage(WM_COMMAND, MakeWParam(PlantKeyDlg::kGenerateId, 0), 0);
        EXPECT_TRUE(dialog.GetDlgItem(PlantKeyDlg::kFormatId)->IsWindowEnabled());
        auto* formats = static_cast<ComboBox*>(dialog.GetDlgItem(PlantKeyDlg::kFormatId));
        EXPECT_EQ(formats->GetCount(), 6);
        EXPECT_EQ(formats->GetLBText(1), L"a,b,a1,b1");
        formats->SetCurSel(1);
        dialog.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
    });
    PlantKeyDlg dialog(nullptr, false, 0, 1);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.generate, 1);
    EXPECT_EQ(dialog.format, 1);
    EXPECT_EQ(dialog.sort, 1);
}

} // namespace
