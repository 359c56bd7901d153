// The primitives' panels: the cylinder tool's two creation modes exclude each other, and an
// object's panel shows its measures from the start.
#include "app/App.h"
#include "core/Measure.h"
#include "document/Scene.h"
#include "hardscape/buildings/BoxObj.h"
#include "hardscape/buildings/BoxPropDlg.h"
#include "hardscape/buildings/Cylinder.h"
#include "hardscape/buildings/CylinderPropDlg.h"
#include "hardscape/buildings/Lathe.h"
#include "hardscape/buildings/LathePropDlg.h"
#include "hardscape/buildings/Loft.h"
#include "hardscape/buildings/LoftPropDlg.h"
#include "shape/Curve.h"
#include "ui/UIToggle.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "ui/UIControl.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Gives each test an empty scene and room for one open panel. The panel is held here, so it also
// goes away when an ASSERT ends the test body early.
class PrimitivePanels : public UiTest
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
        // The panel goes first, while the objects it was opened on still exist.
        panel.reset();
        if (box && Object::FromHandle(box->Handle()) == box)
            App::DestroyControl(box);
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    // Shows the panel in the test host and keeps it in the fixture. The returned pointer has the
    // panel's own type but owns nothing: it ends with panel.reset() or with the next Open, which
    // replaces the panel held before.
    template <class Panel>
    Panel* Open(std::unique_ptr<Panel> made)
    {
        // Taken before the move, after which made is empty.
        Panel* shown = made.get();
        made->Create(host.get());
        made->MoveWindow({0, 0, 300, 600});
        made->ShowWindow(true);
        panel = std::move(made);
        return shown;
    }
    std::unique_ptr<PropDlg> panel;
    Scene* scene = nullptr;
    BoxObj* box = nullptr;
};

} // namespace

TEST_F(PrimitivePanels, CylinderCreationModesExcludeEachOther)
{
    Cylinder::InitDefaultProps();
    // A reference to the table the tool shares, so what the panel writes can be read back here.
    // Both rows are set first because other tests write to the same table.
    PropList& table = Cylinder::DefaultProps();
    table.Find(Cylinder::kCenterModeRow)->value = L"1";
    table.Find(Cylinder::kTwoCornerRow)->value = L"0";
    CylinderPropDlg* dlg = Open(std::make_unique<CylinderPropDlg>(&table));
    EXPECT_EQ(dlg->HelpTopic(), 703);
    // Only the row being switched on is sent; the panel has to clear the other one itself.
    dlg->OnControl(Cylinder::kTwoCornerRow, L"1", true);
    EXPECT_EQ(table.ValueOf(Cylinder::kCenterModeRow), L"0");
    EXPECT_EQ(table.ValueOf(Cylinder::kTwoCornerRow), L"1");
    dlg->OnControl(Cylinder::kCenterModeRow, L"1", true);
    EXPECT_EQ(table.ValueOf(Cylinder::kCenterModeRow), L"1");
    EXPECT_EQ(table.ValueOf(Cylinder::kTwoCornerRow), L"0");
}

TEST_F(PrimitivePanels, BoxPanelShowsItsMeasures)
{
    // Kept in the fixture's member so that TearDown destroys it even if an ASSERT below returns
    // early.
    box = new BoxObj(App::AllocHandle());
    App::AdoptControl(box);
    box->Size = {48, 24, 36};
    BoxPropDlg* dlg = Open(std::make_unique<BoxPropDlg>(std::vector<Object*>{box}));
    EXPECT_EQ(dlg->HelpTopic(), 700);
    UIControl* area = dlg->FindControl(BoxObj::kAreaRow);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(dlg->Rows(), nullptr);
    ASSERT_NE(dlg->Rows()->Find(BoxObj::kVolumeRow), nullptr);
    // 48 * 24 * 36 = 41472 for the volume, and 2 * (48 * 24 + 24 * 36 + 48 * 36) = 7488 for the
    // area. No control is touched in between, so the values come from opening the panel.
    EXPECT_EQ(dlg->Rows()->Find(BoxObj::kVolumeRow)->value, FormatValue(10, 41472.0f, 1));
    EXPECT_EQ(dlg->Rows()->Find(BoxObj::kAreaRow)->value, FormatValue(9, 7488.0f, 1));
}

namespace {

// Answers -9 for a missing control or one that is no toggle, so a comparison with 0 or 1 fails
// with a message instead of crashing on null.
int ToggleState(PropDlg& dlg, int id)
{
    auto* toggle = dynamic_cast<UIToggle*>(dlg.FindControl(id));
    return toggle ? toggle->state : -9;
}

// Makes a loft with a closed 10 by 20 rectangle as its profile. The caller destroys it, after
// closing any panel that shows it.
Loft* NewLoft(bool pathClosed)
{
    auto* loft = new Loft(App::AllocHandle());
    App::AdoptControl(loft);
    loft->Profile.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {10, 0, 0}, {10, 0, 20}, {0, 0, 20}},
                                {0, 0, 0, 0}, true);
    // The path has to exist before its first curve can be closed.
    loft->CreateDefaultPath();
    if (pathClosed)
        loft->Path.curves[0]->SetClosed(true, false);
    return loft;
}

} // namespace

TEST_F(PrimitivePanels, LoftEditPointsTogglesExcludeEachOther)
{
    Loft* loft = NewLoft(false);
    LoftPropDlg* dlg = Open([&] {
        auto made = std::make_unique<LoftPropDlg>();
        // The selection is handed over before Open creates the controls, so their first states
        // already come from this loft.
        made->InitForSelection({loft});
        return made;
    }());
    EXPECT_EQ(dlg->HelpTopic(), 1132);
    EXPECT_EQ(ToggleState(*dlg, Loft::kEditPointsRow), 0);
    EXPECT_EQ(ToggleState(*dlg, Loft::kPathEditPointsRow), 0);
    // The profile's points.
    dlg->OnControlChanged(Loft::kEditPointsRow);
    EXPECT_TRUE(scene->editPointsMode);
    // EditMode is 1 for the profile's points, 2 for the path's and 0 for neither.
    EXPECT_EQ(loft->EditMode, 1);
    EXPECT_EQ(ToggleState(*dlg, Loft::kEditPointsRow), 1);
    // The path's toggle while the profile's is pressed: the profile's lets go, points stay edited.
    dlg->OnControlChanged(Loft::kPathEditPointsRow);
    EXPECT_TRUE(scene->editPointsMode);
    EXPECT_EQ(loft->EditMode, 2);
    EXPECT_EQ(ToggleState(*dlg, Loft::kEditPointsRow), 0);
    EXPECT_EQ(ToggleState(*dlg, Loft::kPathEditPointsRow), 1);
    // The shape offered for editing follows EditMode, so it is now the path and no longer the
    // profile.
    EXPECT_EQ(loft->GetShape(), &loft->Path);
    // Points editing left elsewhere: the next refresh lets both go.
    scene->SetEditPointsMode(false);
    dlg->Refresh();
    EXPECT_EQ(loft->EditMode, 0);
    EXPECT_EQ(ToggleState(*dlg, Loft::kEditPointsRow), 0);
    EXPECT_EQ(ToggleState(*dlg, Loft::kPathEditPointsRow), 0);
    // Pressed and released again: no more point editing.
    dlg->OnControlChanged(Loft::kPathEditPointsRow);
    EXPECT_EQ(loft->EditMode, 2);
    // The same toggle again ends point editing, unlike the other toggle above, which only moved it
    // to the other curve.
    dlg->OnControlChanged(Loft::kPathEditPointsRow);
    EXPECT_EQ(loft->EditMode, 0);
    EXPECT_FALSE(scene->editPointsMode);
    panel.reset();
    App::DestroyControl(loft);
}

// Caps need open ends. A closed path or a full turn leaves none, and one such object in a
// selection is enough to disable the row.
TEST_F(PrimitivePanels, CapsRowsFollowTheOutlines)
{
    Loft* open = NewLoft(false);
    Loft* ring = NewLoft(true);
    UIControl* caps = nullptr;
    {
        LoftPropDlg* dlg = Open([&] {
            auto made = std::make_unique<LoftPropDlg>();
            made->InitForSelection({open});
            return made;
        }());
        caps = dlg->FindControl(Loft::kCapsRow);
        ASSERT_NE(caps, nullptr);
        EXPECT_TRUE(caps->IsEnabled());
    }
    {
        // One loft of the two runs along a closed path: caps mean nothing for it.
        LoftPropDlg* dlg = Open([&] {
            auto made = std::make_unique<LoftPropDlg>();
            made->InitForSelection({open, ring});
            return made;
        }());
        caps = dlg->FindControl(Loft::kCapsRow);
        ASSERT_NE(caps, nullptr);
        EXPECT_FALSE(caps->IsEnabled());
    }
    // Closes the panel before the two lofts it was opened on are destroyed.
    panel.reset();
    App::DestroyControl(open);
    App::DestroyControl(ring);

    auto* lathe = new Lathe(App::AllocHandle());
    App::AdoptControl(lathe);
    lathe->Outline.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {10, 0, 0}, {10, 0, 20}, {0, 0, 20}}, {0, 0, 0, 0}, true);
    const struct
    {
        float sweep;
        bool enabled;
    } cases[] = {{360, false}, {180, true}};
    for (const auto& c : cases) {
        // Set before the panel is made, since the row is read straight after opening. 360 degrees
        // joins the lathe to itself, 180 leaves two ends to cap.
        lathe->SweepAngle = c.sweep;
        LathePropDlg* dlg = Open(std::make_unique<LathePropDlg>(std::vector<Object*>{lathe}));
        UIControl* row = dlg->FindControl(Lathe::kCapsRow);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->IsEnabled(), c.enabled) << c.sweep;
        panel.reset();
    }
    App::DestroyControl(lathe);
}
