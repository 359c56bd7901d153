// The terrain classes' panels: which rows they show and enable, and their help.
#include "objects/properties/PropList.h"
#include "terrain/Contour.h"
#include "terrain/ContourPropDlg.h"
#include "terrain/HeightMap.h"
#include "terrain/HeightMapPropDlg.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Keeps the one panel a test has open. Open builds and shows it on the UI test host, the test body
// then works through the typed pointer it returns, and TearDown destroys it.
class TerrainPanels : public UiTest
{
protected:
    void TearDown() override
    {
        // The panel was created on the host, so it goes before the base fixture takes its own
        // things down.
        panel.reset();
        UiTest::TearDown();
    }
    // The fixture owns the panel and the returned pointer only borrows it: a second call destroys
    // the panel opened before, leaving its pointer dangling.
    template <class Panel>
    Panel* Open(std::unique_ptr<Panel> made)
    {
        Panel* shown = made.get();
        made->Create(host.get());
        made->MoveWindow({0, 0, 300, 360});
        made->ShowWindow(true);
        made->Refresh();
        panel = std::move(made);
        return shown;
    }
    std::unique_ptr<PropDlg> panel;
};

TEST_F(TerrainPanels, ContourTerraceRowsShowAndLabelRowsTakeInputOnlyWhenSwitchedOn)
{
    Contour::InitDefaultProps();
    PropList defaults = Contour::DefaultProps();
    defaults.Find(14)->value = L"0";
    defaults.Find(23)->value = L"0";
    auto made = std::make_unique<ContourPropDlg>();
    made->InitForDefaults(&defaults, Contour::kClassId, -1, -1, ContourPropDlg::kToggleRow,
                          ContourPropDlg::kCurveTypeRow, -1);
    ContourPropDlg* dlg = Open(std::move(made));
    EXPECT_EQ(dlg->HelpTopic(), 810);
    ASSERT_NE(dlg->FindControl(15), nullptr);
    // The defaults have no reverse row (16): the terrace height stands for both.
    EXPECT_EQ(dlg->FindControl(16), nullptr);
    // The two switches act differently: the terrace row disappears, while the label row is checked
    // for refusing input.
    EXPECT_TRUE(dlg->FindControl(15)->hidden);
    ASSERT_NE(dlg->FindControl(29), nullptr);
    EXPECT_FALSE(dlg->FindControl(29)->IsEnabled());

    // The panel was given this list's address, so the new values reach it on the next Refresh,
    // without reopening.
    defaults.Find(14)->value = L"1";
    defaults.Find(23)->value = L"1";
    dlg->Refresh();
    EXPECT_FALSE(dlg->FindControl(15)->hidden);
    EXPECT_TRUE(dlg->FindControl(29)->IsEnabled());
}

TEST_F(TerrainPanels, HeightMapSizeIsTheDrawnRectangleOnTheToolDefaults)
{
    HeightMap::InitDefaultProps();
    PropList defaults = HeightMap::DefaultProps();
    auto made = std::make_unique<HeightMapPropDlg>();
    made->InitForDefaults(&defaults, HeightMap::kClassId);
    HeightMapPropDlg* dlg = Open(std::move(made));
    EXPECT_EQ(dlg->HelpTopic(), 804);
    ASSERT_NE(dlg->FindControl(HeightMapPropDlg::kWidthRow), nullptr);
    // The defaults describe no drawn rectangle yet, so the size rows exist but cannot be edited.
    EXPECT_FALSE(dlg->FindControl(HeightMapPropDlg::kWidthRow)->IsEnabled());
    EXPECT_FALSE(dlg->FindControl(HeightMapPropDlg::kLengthRow)->IsEnabled());
}

} // namespace
