// The strip light panel over real controls: the effect rows follow the selected strips' effects.
#include "app/App.h"
#include "document/SuperFileMgr.h"
#include "lights/StripLight.h"
#include "lights/StripLightPropDlg.h"
#include "shape/Curve.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Opens the property panel on real controls for a selection of strips and reads which rows are
// enabled. NewStrip makes strips that the fixture deletes at the end, Open replaces the current
// panel with one for the given selection, and Enabled asks that panel for a control by id. The
// test tries strips without an effect, with one and mixed, then the panel for the class defaults.
class StripLightPanel : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        SuperFileMgr::Create();
        StripLight::InitClassDefaults();
    }
    void TearDown() override
    {
        // The panel was opened on these strips, so it goes before they are deleted.
        panel.reset();
        for (Object* strip : strips)
            delete strip;
        UiTest::TearDown();
    }
    StripLight* NewStrip(int effect)
    {
        auto* strip = static_cast<StripLight*>(App::CreateControl(StripLight::kClassId));
        strip->InitNew({{0, 0, 0}, {96, 0, 0}}, std::vector<int>(2, CurvePoint::Line), false, 12);
        strip->effect = effect;
        strips.push_back(strip);
        return strip;
    }
    StripLightPropDlg* Open(const std::vector<Object*>& selection)
    {
        panel = selection.front()->NewPropDlg(selection);
        panel->Create(host.get());
        panel->MoveWindow({0, 0, 300, 900});
        panel->ShowWindow(true);
        return dynamic_cast<StripLightPropDlg*>(panel.get());
    }
    // A control that is not found counts as disabled, so false alone does not prove that the row
    // exists.
    bool Enabled(int id) { return panel->FindControl(id) && panel->FindControl(id)->IsEnabled(); }

    std::vector<Object*> strips;
    std::unique_ptr<PropDlg> panel;
};

} // namespace

TEST_F(StripLightPanel, EffectRowsOnlyWhileEveryStripHasAnEffect)
{
    StripLight* plain = NewStrip(0);
    StripLight* pulsing = NewStrip(2);
    // The mixed selection below puts this strip first, so rows that followed only the first strip
    // would fail there.
    const struct { std::vector<Object*> selection; bool enabled; } cases[] = {
        {{plain}, false},
        {{pulsing}, true},
        {{pulsing, plain}, false},
    };
    for (const auto& c : cases) {
        StripLightPropDlg* dlg = Open(c.selection);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->GetHelpTopic(), 1486);
        EXPECT_EQ(Enabled(33), c.enabled);
        EXPECT_EQ(Enabled(34), c.enabled);
        EXPECT_TRUE(Enabled(16));
        EXPECT_TRUE(Enabled(27));
    }

    // The defaults panel of the tool keeps them on.
    auto defaults = std::make_unique<StripLightPropDlg>();
    defaults->InitForDefaults(&StripLight::DefaultProps(), StripLight::kClassId, -1, -1, StripLight::kToggleRow,
                              StripLight::kCurveTypeRow, -1);
    panel = std::move(defaults);
    panel->Create(host.get());
    panel->MoveWindow({0, 0, 300, 900});
    panel->ShowWindow(true);
    EXPECT_EQ(static_cast<StripLightPropDlg*>(panel.get())->GetHelpTopic(), 1485);
    EXPECT_TRUE(Enabled(33));
    EXPECT_TRUE(Enabled(34));
}
