// The region and path panels: editing modes, the toggles that go with them and their help.
#include "app/App.h"
#include "hardscape/regions/Path.h"
#include "hardscape/regions/PathPropDlg.h"
#include "hardscape/regions/Patio.h"
#include "hardscape/regions/PatioPropDlg.h"
#include "hardscape/regions/PatioStairs.h"
#include "hardscape/regions/PatioStairsPropDlg.h"
#include "hardscape/regions/PathPropDlg.h"
#include "hardscape/regions/Region.h"
#include "hardscape/regions/RegionPropDlg.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "ui/UIToggle.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The outline that Make() and MakePatio() give their objects: a square with sides of 240 on the
// ground, one corner at the origin.
const std::vector<Vec3> kPanelSquare{{0, 0, 0}, {240, 0, 0}, {240, 0, 240}, {0, 0, 240}};

// Holds one panel at a time along with the scene and objects it works on. Tests call Open() and
// then ask Offered(), State() and RowEnabled(), which look at the panel opened last.
class RegionPanels : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The design whose edit-points mode the panels switch.
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->ResetDesign();
    }
    void TearDown() override
    {
        // The panel goes first, while the objects it shows and the scene are still there.
        panel.reset();
        for (Object* object : objects)
            if (Object::FromHandle(object->Handle()) == object)
                App::DestroyControl(object);
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    // The fixture owns the panel and the caller gets a plain pointer to it. The next Open()
    // destroys the previous panel, so pointers from earlier calls must not be used after it.
    template <class Panel>
    Panel* Open(std::unique_ptr<Panel> made)
    {
        Panel* shown = made.get();
        made->Create(host.get());
        made->MoveWindow({0, 0, 300, 600});
        made->ShowWindow(true);
        made->Refresh();
        panel = std::move(made);
        return shown;
    }
    // A toggle the user can press: it exists and is not disabled.
    bool Offered(int id)
    {
        // The cast gives null for a missing control and for one that is not a toggle, and both
        // count as not offered.
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(id));
        return toggle && toggle->state != -1 && toggle->IsEnabled();
    }
    // A missing toggle reads as -99, so a check that the state is not 1 also holds when the row is
    // absent or unavailable (-1).
    int State(int id)
    {
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(id));
        return toggle ? toggle->state : -99;
    }

    // Panels reach their objects by handle: these are registered as the program's would be.
    template <class Class>
    Class* Make()
    {
        auto* object = new Class(App::AllocHandle());
        App::AdoptControl(object);
        objects.push_back(object);
        object->InitFromOutline(kPanelSquare, {0, 0, 0, 0}, nullptr);
        return object;
    }

    // Separate from Make() because a patio starts from InitFromPoints(). The coping type is
    // written to the field afterwards, so a panel must be opened or refreshed after that to show
    // it.
    Patio* MakePatio(uint32_t copingType)
    {
        auto* patio = new Patio(App::AllocHandle());
        App::AdoptControl(patio);
        objects.push_back(patio);
        patio->InitFromPoints(kPanelSquare, {0, 0, 0, 0});
        patio->CopingType = copingType;
        return patio;
    }
    // Takes a control of whatever kind, where Offered() wants a toggle. A missing row reads as
    // disabled.
    bool RowEnabled(int id)
    {
        UIControl* row = panel->FindControl(id);
        return row && row->IsEnabled();
    }

    // Plain pointers to objects handed to App. TearDown() destroys them through App, not with
    // delete.
    std::vector<Object*> objects;
    PanelDesignHost design;
    // Declared after the design it refers to: members are destroyed in reverse order, so the guard
    // is gone before the design is.
    ScopedHost<DesignHost> guard{design};
    Scene* scene = nullptr;
    std::unique_ptr<PropDlg> panel;
};

TEST_F(RegionPanels, DefaultsPanelsOfferNoEditingAndTheirOwnHelp)
{
    Region::BuildPropertyTable();
    PropList regionDefaults = Region::DefaultProps();
    // A panel over a property list and a class id has no object behind it, so there is nothing to
    // edit and the mode stays 0. Help topics differ too: 671 here, 672 for a selected region.
    RegionPropDlg* region = Open(std::make_unique<RegionPropDlg>(&regionDefaults, Region::kClassId));
    EXPECT_EQ(region->HelpTopic(), 671);
    EXPECT_FALSE(Offered(RegionPropDlg::kEditBorderRow));
    EXPECT_EQ(region->GetEditMode(), 0);

    Path::InitDefaultProps();
    PropList pathDefaults = Path::DefaultProps();
    PathPropDlg* path = Open(std::make_unique<PathPropDlg>(&pathDefaults, Path::kClassId));
    EXPECT_EQ(path->HelpTopic(), 673);
    EXPECT_FALSE(Offered(RegionPropDlg::kEditBorderRow));
    EXPECT_FALSE(Offered(PathPropDlg::kEditDirectionRow));
}

TEST_F(RegionPanels, BorderEditingEndsWithTheBorder)
{
    Region& region = *Make<Region>();
    // Set before the panel opens, so that its first Refresh() already sees a border to edit.
    region.AddBorder = true;
    RegionPropDlg* dlg = Open(std::make_unique<RegionPropDlg>(std::vector<Object*>{&region}));
    EXPECT_EQ(dlg->HelpTopic(), 672);
    dlg->ToggleBorderEdit();
    // Mode 2 is border editing. Unlike modes 1 (outline) and 4 (direction), it leaves the scene's
    // edit-points mode off.
    EXPECT_EQ(region.editMode, 2);
    EXPECT_FALSE(scene->editPointsMode);

    // Without the border the border editing stops: mode 0 and the toggle released.
    region.AddBorder = false;
    // The field was written directly, so it is this refresh that has to notice the missing border
    // and end the mode.
    dlg->Refresh();
    EXPECT_EQ(region.editMode, 0);
    EXPECT_NE(State(RegionPropDlg::kEditBorderRow), 1);
}

TEST_F(RegionPanels, PointAndDirectionEditingTakeTurns)
{
    Path& path = *Make<Path>();
    PathPropDlg* dlg = Open(std::make_unique<PathPropDlg>(std::vector<Object*>{&path}));
    EXPECT_EQ(dlg->HelpTopic(), 674);

    dlg->ToggleDirectionEdit();
    EXPECT_EQ(path.editMode, 4);
    EXPECT_TRUE(scene->editPointsMode);
    EXPECT_EQ(State(PathPropDlg::kEditDirectionRow), 1);
    // What GetShape() returns depends on the mode: the direction curve in mode 4, another shape in
    // mode 1. Code that needs the outline can't take it from here while the direction is being
    // edited.
    EXPECT_EQ(path.GetShape(), &path.DirectionCurve());

    // Edit Points ends the direction editing and edits the outline.
    dlg->ToggleShapeEdit();
    EXPECT_EQ(path.editMode, 1);
    // Both modes use the scene's edit-points mode, so changing from one to the other must leave it
    // on.
    EXPECT_TRUE(scene->editPointsMode);
    EXPECT_NE(State(PathPropDlg::kEditDirectionRow), 1);
    EXPECT_NE(path.GetShape(), &path.DirectionCurve());

    // And the reverse.
    dlg->ToggleDirectionEdit();
    EXPECT_EQ(path.editMode, 4);
    EXPECT_NE(State(RegionPropDlg::kEditPointsRow), 1);

    // Switching the custom direction off ends its editing.
    path.UseDir = false;
    dlg->Refresh();
    EXPECT_EQ(path.editMode, 0);
}

TEST_F(RegionPanels, PatioDefaultsOfferTheCurveTypeButNoEditing)
{
    Patio::InitDefaultProps();
    PropList defaults = Patio::DefaultProps();
    PatioPropDlg* dlg = Open(std::make_unique<PatioPropDlg>(&defaults));
    EXPECT_EQ(dlg->HelpTopic(), 601);
    EXPECT_FALSE(Offered(PatioPropDlg::kEditPointsRow));
    EXPECT_TRUE(RowEnabled(PatioPropDlg::kCurveTypeRow));
    EXPECT_FALSE(RowEnabled(PatioPropDlg::kCornerTypeRow));
    // The coping rows all take input in the class defaults.
    EXPECT_TRUE(RowEnabled(PatioPropDlg::kCopingLengthRow));
    EXPECT_TRUE(RowEnabled(PatioPropDlg::kFirstCopingMaterialRow));
    ASSERT_NE(dlg->CopingMaterialPanel(), nullptr);
}

// The rows answer for the whole selection. One patio of type 0 disables the coping rows for all,
// and one of type 3 is enough to disable the length and the material, even beside a patio of type
// 1.
TEST_F(RegionPanels, PatioCopingRowsFollowTheCopingTypes)
{
    struct Case
    {
        // One patio is made for each type listed. The flags are the expected state of the length
        // row, of the rows after it up to Edit Border, and of the first material row.
        std::vector<uint32_t> types;
        bool coping, length, material;
    };
    const Case cases[] = {
        {{1}, true, true, true},     // Flat
        {{1, 3}, true, false, false}, // Flat + Seamless
        {{3}, true, false, false},   // Seamless
        {{1, 0}, false, false, false}, // one without coping
    };
    for (const Case& c : cases) {
        std::vector<Object*> selection;
        for (uint32_t type : c.types)
            selection.push_back(MakePatio(type));
        PatioPropDlg* dlg = Open(std::make_unique<PatioPropDlg>(selection));
        EXPECT_EQ(dlg->HelpTopic(), 602);
        // The number names the case: count times ten plus the last type, so {1, 3} shows as 23 and
        // {1, 0} as 20.
        SCOPED_TRACE(c.types.size() * 10 + c.types.back());
        // Row 66 is a divider: nothing to enable.
        for (int id = PatioPropDlg::kCopingLengthRow; id <= PatioPropDlg::kEditBorderRow; ++id) {
            // Tells a missing row from a disabled one, since RowEnabled() returns false for both.
            ASSERT_NE(panel->FindControl(id), nullptr) << id;
            const bool expected = id == PatioPropDlg::kCopingLengthRow ? c.length : c.coping;
            EXPECT_EQ(RowEnabled(id), expected) << id;
        }
        // The type row stays usable for every selection here, so a patio without coping can be
        // given one.
        EXPECT_TRUE(RowEnabled(PatioPropDlg::kCopingTypeRow));
        EXPECT_EQ(RowEnabled(PatioPropDlg::kFirstCopingMaterialRow), c.material);
    }
}

TEST_F(RegionPanels, PatioBorderAndPointEditingTakeTurnsAndNoneEndsTheBorder)
{
    Patio& patio = *MakePatio(1);
    PatioPropDlg* dlg = Open(std::make_unique<PatioPropDlg>(std::vector<Object*>{&patio}));
    // The handler is called directly, without pressing the toggle first, so the states checked
    // below are set by the panel itself.
    dlg->OnControlChanged(PatioPropDlg::kEditPointsRow);
    EXPECT_TRUE(scene->editPointsMode);
    EXPECT_EQ(patio.editMode, 1);
    EXPECT_EQ(State(PatioPropDlg::kEditPointsRow), 1);
    // The corner type row is shown during point editing and hidden again once border editing takes
    // over.
    EXPECT_TRUE(!panel->FindControl(PatioPropDlg::kCornerTypeRow)->hidden);

    // Edit Border releases Edit Points first.
    dlg->OnControlChanged(PatioPropDlg::kEditBorderRow);
    EXPECT_FALSE(scene->editPointsMode);
    EXPECT_EQ(patio.editMode, 2);
    EXPECT_EQ(State(PatioPropDlg::kEditBorderRow), 1);
    EXPECT_NE(State(PatioPropDlg::kEditPointsRow), 1);
    EXPECT_FALSE(!panel->FindControl(PatioPropDlg::kCornerTypeRow)->hidden);

    // A patio without coping has no border to edit.
    patio.SetProperty(67, L"0");
    dlg->Refresh();
    EXPECT_EQ(patio.editMode, 0);
    EXPECT_NE(State(PatioPropDlg::kEditBorderRow), 1);
    EXPECT_FALSE(RowEnabled(PatioPropDlg::kEditBorderRow));
}

TEST_F(RegionPanels, PatioElevationTakesInputOnlyOnAFlatPatio)
{
    Patio& patio = *MakePatio(1);
    // The returned pointer isn't needed: the checks reach the panel through the fixture.
    Open(std::make_unique<PatioPropDlg>(std::vector<Object*>{&patio}));
    EXPECT_TRUE(RowEnabled(PatioPropDlg::kElevationRow));
    patio.ConformToTerrain = true;
    panel->Refresh();
    EXPECT_FALSE(RowEnabled(PatioPropDlg::kElevationRow));
    patio.ConformToTerrain = false;
    panel->Refresh();
    EXPECT_TRUE(RowEnabled(PatioPropDlg::kElevationRow));
}

TEST_F(RegionPanels, StairsRowsWaitForTheirCheckBoxes)
{
    PatioStairs::InitDefaultProps();
    PropList defaults = PatioStairs::DefaultProps();
    PatioStairsPropDlg* dlg = Open(std::make_unique<PatioStairsPropDlg>(&defaults));
    // Each row is the opposite of a flag: 43 of AutoTotalRise, 51 of TreadUseDefault, 62 of
    // RiserUseDefault.
    EXPECT_EQ(dlg->HelpTopic(), 603);
    // The defaults tick "Auto-calculate total rise" and the riser's "Use default material".
    EXPECT_FALSE(RowEnabled(43));
    EXPECT_TRUE(RowEnabled(51));
    EXPECT_FALSE(RowEnabled(62));

    auto* stairs = new PatioStairs(App::AllocHandle());
    App::AdoptControl(stairs);
    objects.push_back(stairs);
    stairs->InitFromPoints({{0, 0, 0}, {100, 0, 0}}, {0, 0}, false, defaults);
    // Set after InitFromPoints(), which is given the class defaults. All three flags are the
    // reverse of those defaults, so each row must change its state.
    stairs->AutoTotalRise = false;
    stairs->TreadUseDefault = true;
    stairs->RiserUseDefault = false;
    // This destroys the defaults panel, so dlg is not to be used from here on.
    PatioStairsPropDlg* selection = Open(std::make_unique<PatioStairsPropDlg>(std::vector<Object*>{stairs}));
    EXPECT_EQ(selection->HelpTopic(), 604);
    EXPECT_TRUE(RowEnabled(43));
    EXPECT_FALSE(RowEnabled(51));
    EXPECT_TRUE(RowEnabled(62));
}

} // namespace
