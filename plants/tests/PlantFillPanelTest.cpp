// The panels of plant fills and plant rows over real rows and controls: help topics, the rows
// that follow "Space evenly" and "Enabled", and the custom plant size.
#include "app/App.h"
#include "objects/properties/PropList.h"
#include "platform/window/DialogSeams.h"
#include "plants/PlantFill.h"
#include "plants/PlantFillPropDlg.h"
#include "plants/PlantRow.h"
#include "plants/PlantRowPropDlg.h"
#include "plants/PlantSizeDlg.h"
#include "shape/Curve.h"
#include "ui/UIListBoxString.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

template <class Owner>
struct Held : Owner
{
    // The base takes a handle before it is built, and adoption waits for the constructor body, so
    // AdoptControl receives an Owner whose own construction is finished.
    Held() : Owner(App::AllocHandle()) { App::AdoptControl(this); }
};

class SlotPanels : public UiTest
{
protected:
    void TearDown() override
    {
        // The hook is cleared so that it cannot answer a dialog in a later test, and the panel
        // goes before the base fixture because it was created on host.
        SetModalHook({});
        panel.reset();
        UiTest::TearDown();
    }
    PlantSlotsPropDlg* Open(std::unique_ptr<PropDlg> made)
    {
        // The cast is unchecked, so callers must pass a PlantSlotsPropDlg. Opening a second panel
        // destroys the first, and a pointer from an earlier Open is then dead.
        panel.reset(static_cast<PlantSlotsPropDlg*>(made.release()));
        panel->Create(host.get());
        panel->MoveWindow({0, 0, 300, 900});
        panel->ShowWindow(true);
        return panel.get();
    }
    // A missing control counts as not enabled and not shown, so a false result alone does not
    // prove that the row exists.
    bool Enabled(int id) { return panel->FindControl(id) && panel->FindControl(id)->IsEnabled(); }
    bool Shown(int id) { return panel->FindControl(id) && !panel->FindControl(id)->hidden; }

    PanelDesignHost design;
    ScopedHost<DesignHost> guard{design};
    std::unique_ptr<PlantSlotsPropDlg> panel;
};

TEST_F(SlotPanels, FillPanelFollowsItsBoxes)
{
    PlantFill::InitDefaultProps();
    EXPECT_EQ(Open(std::make_unique<PlantFillPropDlg>(&PlantFill::DefaultProps(), PlantFill::kClassId))->HelpTopic(),
              693);
    Held<PlantFill> fill;
    fill.InitFromPoints({{0, 0, 0}, {240, 0, 0}, {240, 0, 240}, {0, 0, 240}}, std::vector<int>(4, CurvePoint::Line));
    fill.Rebuild();
    PlantSlotsPropDlg* dlg = Open(fill.NewPropDlg({&fill}));
    EXPECT_EQ(dlg->HelpTopic(), 694);
    EXPECT_FALSE(Enabled(17)) << "offset rows waits for space evenly";
    // OnControl writes the value into the fill; OnControlChanged then brings the dependent rows up
    // to date, so their state is read only after both calls.
    dlg->OnControl(16, L"1", true);
    EXPECT_TRUE(fill.SpaceEvenly);
    dlg->OnControlChanged(16);
    EXPECT_TRUE(Enabled(17));
    EXPECT_TRUE(Enabled(48));
    dlg->OnControl(27, L"0", true);
    dlg->OnControlChanged(27);
    EXPECT_FALSE(fill.Slots().Enabled(0));
    for (int id : {28, 39, 48, 49})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_NE(fill.GetChangeMask() & 1u, 0u) << "the layout follows without the slot";
}

TEST_F(SlotPanels, CustomSizeOfAnEmptyTextIsALineFeed)
{
    Held<PlantFill> fill;
    fill.Rebuild();
    Open(fill.NewPropDlg({&fill}));
    // The hook plays the user: it empties the edit, posts command 1 (IDOK) and pumps it. It must
    // be in place before the custom entry is chosen below.
    SetModalHook([](Dialog& dialog) {
        dialog.GetDlgItem(PlantSizeDlg::kSizeEditId)->SetWindowText(L"");
        dialog.PostMessage(WM_COMMAND, 1, 0);
        PumpPostedMessages();
    });
    auto* list = dynamic_cast<UIListBoxString*>(panel->FindControl(49));
    ASSERT_NE(list, nullptr);
    list->SetText(list->customEntry, true, true);
    EXPECT_EQ(panel->Rows()->ValueOf(49), L"\n");
}

TEST_F(SlotPanels, RowPanelTopicsAndPictureRows)
{
    PlantRow::InitDefaultProps();
    EXPECT_EQ(Open(std::make_unique<PlantRowPropDlg>(&PlantRow::DefaultProps(), PlantRow::kClassId))->HelpTopic(), 695);
    Held<PlantRow> row;
    row.InitFromTool({{0, 0, 0}, {90, 0, 0}}, {0, 0}, false);
    row.Rebuild();
    PlantSlotsPropDlg* dlg = Open(row.NewPropDlg({&row}));
    EXPECT_EQ(dlg->HelpTopic(), 696);
    // A 3D plant: no facing and no angle rows.
    EXPECT_FALSE(Shown(27));
    EXPECT_FALSE(Shown(26));
    EXPECT_TRUE(Shown(25));
    // Slots run from 0 to 7, so 9 is held at the last one.
    dlg->OnControl(23, L"9", true);
    EXPECT_EQ(row.CurPlant, 7);
    // Picture plants show their facing and angle rows on the plant tab; the angle waits while
    // every one of them faces the viewer, and nothing is enabled for a disabled slot.
    auto* rows = static_cast<PlantRowPropDlg*>(dlg);
    // Only the first and last arguments vary here. With the last true, angle row 26 is disabled;
    // with it false, the row opens; with the first false, all three rows are disabled.
    rows->UpdatePlantControls(true, true, true);
    EXPECT_TRUE(Shown(26) && Shown(27));
    EXPECT_FALSE(Enabled(26));
    EXPECT_TRUE(Enabled(27) && Enabled(25));
    rows->UpdatePlantControls(true, true, false);
    EXPECT_TRUE(Enabled(26));
    rows->UpdatePlantControls(false, true, false);
    EXPECT_FALSE(Enabled(26) || Enabled(27) || Enabled(25));
}

} // namespace
