// The string light panel over real controls: which effect, colour and length rows it shows.
#include "app/App.h"
#include "document/SuperFileMgr.h"
#include "lights/StringLight.h"
#include "lights/StringLightPropDlg.h"
#include "shape/Curve.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Lights made by NewLight stay alive as raw pointers in lights until TearDown, so several can be
// selected in one panel. Open builds that panel from the selection's first object and lays it out
// before a test asks which rows it shows.
class StringLightPanel : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        SuperFileMgr::Create();
        StringLight::InitClassDefaults();
    }
    void TearDown() override
    {
        // The panel was made from the lights, so it goes before they are deleted, and the host
        // window it sits in goes last.
        panel.reset();
        for (Object* light : lights)
            delete light;
        UiTest::TearDown();
    }
    StringLight* NewLight(int bulbType, int colours, int effect)
    {
        auto* light = static_cast<StringLight*>(App::CreateControl(StringLight::kClassId));
        light->InitNew({{0, 0, 0}, {96, 0, 0}}, std::vector<int>(2, CurvePoint::Line), false, 60);
        light->bulbType = bulbType;
        light->numColors = colours;
        light->fxType = effect;
        lights.push_back(light);
        return light;
    }
    StringLightPropDlg* Open(const std::vector<Object*>& selection)
    {
        // The assignment destroys the panel of an earlier Open, so a dialog pointer kept from
        // before is dead after this line.
        panel = selection.front()->NewPropDlg(selection);
        panel->Create(host.get());
        panel->MoveWindow({0, 0, 300, 900});
        panel->ShowWindow(true);
        // Null when the first object opens another kind of panel, hence the ASSERT_NE after each
        // Open.
        return dynamic_cast<StringLightPropDlg*>(panel.get());
    }
    // A control the panel never made counts as not shown, the same as a hidden one.
    bool Shown(int id) { return panel->FindControl(id) && !panel->FindControl(id)->hidden; }
    bool Enabled(int id) { return panel->FindControl(id) && panel->FindControl(id)->IsEnabled(); }

    std::vector<Object*> lights;
    std::unique_ptr<PropDlg> panel;
};

} // namespace

TEST_F(StringLightPanel, RowsFollowTheBulbTypeEffectAndCounts)
{
    StringLight* globes = NewLight(4, 3, 0);
    StringLightPropDlg* dlg = Open({globes});
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetHelpTopic(), 1484);
    EXPECT_TRUE(Shown(44));
    EXPECT_FALSE(Enabled(45)); // no effect: no speed
    EXPECT_TRUE(Shown(41));
    EXPECT_FALSE(Shown(42));
    EXPECT_FALSE(Shown(33)); // lengths only for drips and meteors

    StringLight* drips = NewLight(6, 3, 9);
    dlg = Open({drips});
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(Shown(44));
    EXPECT_TRUE(Enabled(45));
    EXPECT_TRUE(Shown(35));
    EXPECT_FALSE(Shown(36));

    // Lights that differ in their counts show none of those rows.
    StringLight* five = NewLight(4, 5, 1);
    // The two lights have 3 and 5 colours and effects 0 and 1, so neither count has one value to
    // show.
    dlg = Open({globes, five});
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(Shown(39));
    EXPECT_FALSE(Shown(43));
}
