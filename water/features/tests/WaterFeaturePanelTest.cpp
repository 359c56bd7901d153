// The curtain and jet panels: Spacing takes no input while one selected curtain falls as a
// sheet, and the light's rows none while one selected light never comes on.
#include "app/App.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "ui/UIControl.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"
#include "water/features/JumpingJet.h"
#include "water/features/WaterCurtain.h"
#include "water/features/WaterCurtainPropDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Gives each test an empty design in a scene that is current in App, and one panel at a time.
// Objects from every pass of a loop stay alive until TearDown, so a panel being replaced still has
// its objects.
class WaterFeaturePanel : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->ResetDesign();
    }
    void TearDown() override
    {
        // The panel goes first, while the objects it edits and the scene still exist.
        panel.reset();
        for (Object* object : objects)
            if (Object::FromHandle(object->Handle()) == object)
                App::DestroyControl(object);
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    // Panels reach their objects by handle: each is registered as the program's would be.
    template <class T> T* Make()
    {
        auto* made = new T(App::AllocHandle());
        App::AdoptControl(made);
        // Remembered so that TearDown can hand it back to App to be destroyed.
        objects.push_back(made);
        return made;
    }
    // Refresh comes last, once the controls exist, since it brings the rows' enabled state up to
    // date with the objects. Storing the new panel destroys the one from the previous pass.
    void Show(std::unique_ptr<PropDlg> made)
    {
        made->Create(host.get());
        made->MoveWindow({0, 0, 300, 1400});
        made->ShowWindow(true);
        made->Refresh();
        panel = std::move(made);
    }
    // A missing row reads as disabled. A test that expects false must therefore also check that
    // the row exists.
    bool RowEnabled(int id)
    {
        UIControl* row = panel->FindControl(id);
        return row && row->IsEnabled();
    }

    std::vector<Object*> objects;
    PanelDesignHost design;
    ScopedHost<DesignHost> guard{design};
    Scene* scene = nullptr;
    std::unique_ptr<PropDlg> panel;
};

// The first curtain qualifies in every row and only the second changes, so one unsuitable curtain
// is enough to close rows for the whole selection. The two rules are independent: pattern 1 closes
// Spacing but leaves the light alone, and an on time of 0 does the reverse.
TEST_F(WaterFeaturePanel, OneSheetCurtainOrOneDarkLightTakesItsRowsAway)
{
    const struct
    {
        int secondPattern;
        int secondOnTime;
        bool spacing, light;
        const char* why;
    } cases[] = {
        {0, 3, true, true, "two rain curtains with lights"},
        {1, 3, false, true, "one falls as a sheet"},
        {0, 0, true, false, "one light is Off"},
    };
    for (const auto& c : cases) {
        WaterCurtain& first = *Make<WaterCurtain>();
        WaterCurtain& second = *Make<WaterCurtain>();
        first.pattern = 0;
        first.onTime = 3;
        second.pattern = c.secondPattern;
        second.onTime = c.secondOnTime;
        auto dlg = std::make_unique<WaterCurtainPropDlg>();
        dlg->InitForSelection({&first, &second}, -1, -1, WaterCurtain::kToggleRow, WaterCurtain::kCurveTypeRow, -1);
        Show(std::move(dlg));
        ASSERT_NE(panel->FindControl(17), nullptr) << "the Spacing row";
        EXPECT_EQ(RowEnabled(17), c.spacing) << c.why;
        int found = 0;
        // Ids that are not on the panel are skipped, so the count after the loop is needed:
        // without it a panel with no light rows at all would pass.
        for (int id = 28; id <= 33; ++id) {
            if (panel->FindControl(id)) {
                ++found;
                EXPECT_EQ(RowEnabled(id), c.light) << c.why << " row " << id;
            }
        }
        EXPECT_GE(found, 5) << "the light's rows are on the panel";
        // Fails only if row 16 is present and disabled; a panel without it is accepted.
        EXPECT_TRUE(RowEnabled(16) || !panel->FindControl(16)) << "the other rows stay";
    }
}

// The first jet is lit in both passes, so the second one alone decides: 1.0 keeps rows 36 to 41
// open and 0.0 closes them.
TEST_F(WaterFeaturePanel, AJetWhoseLightIsOffTakesTheLightRowsAway)
{
    for (float lightOnTime : {1.0f, 0.0f}) {
        JumpingJet& lit = *Make<JumpingJet>();
        JumpingJet& other = *Make<JumpingJet>();
        lit.lightOnTime = 1;
        other.lightOnTime = lightOnTime;
        auto dlg = std::make_unique<JumpingJetPropDlg>();
        dlg->InitForSelection({&lit, &other});
        Show(std::move(dlg));
        int found = 0;
        for (int id = 36; id <= 41; ++id)
            if (panel->FindControl(id)) {
                ++found;
                EXPECT_EQ(RowEnabled(id), lightOnTime != 0) << "row " << id;
            }

        EXPECT_GE(found, 5) << "the light's rows are on the panel";
        // Here the row has to exist as well, since RowEnabled gives false for a missing one.
        EXPECT_TRUE(RowEnabled(27)) << "the flow rate stays";
    }
}

} // namespace
