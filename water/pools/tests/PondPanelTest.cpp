// The pond panel: the rock-edge toggle and Edit Points take turns, and which rows take input.
#include "app/App.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "ui/UIToggle.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"
#include "water/pools/Pond.h"
#include "water/pools/PondPropDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Opens PondPropDlg over the class defaults or over live ponds and reads its toggles and rows by
// control id. Make registers ponds with App so that the panel can reach them, and Open leaves the
// panel in the fixture's hands. Toggle calls on the panel show up in the pond's editMode and the
// scene's editPointsMode, which the tests check beside the toggles' own states. The defaults must
// be set up before a pond is made.
const std::vector<Vec3> kPondPanelSquare{{0, 0, 0}, {240, 0, 0}, {240, 0, 240}, {0, 0, 240}};

class PondPanel : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Make and the panel over the class defaults both read this table, so it is filled first.
        Pond::InitDefaultProps();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->ResetDesign();
    }
    void TearDown() override
    {
        // The panel goes while the ponds it shows and the scene still exist.
        panel.reset();
        for (Object* object : objects)
            if (Object::FromHandle(object->Handle()) == object)
                App::DestroyControl(object);
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    // The fixture keeps the panel; the returned pointer is good until the next Open, which
    // replaces it, or TearDown.
    PondPropDlg* Open(std::unique_ptr<PondPropDlg> made)
    {
        PondPropDlg* shown = made.get();
        made->Create(host.get());
        made->MoveWindow({0, 0, 300, 900});
        made->ShowWindow(true);
        made->Refresh();
        panel = std::move(made);
        return shown;
    }
    // Panels reach their objects by handle: these are registered as the program's would be.
    Pond* Make(float level = 90, bool rocks = true)
    {
        auto* pond = new Pond(App::AllocHandle());
        App::AdoptControl(pond);
        objects.push_back(pond);
        pond->InitFromTool(kPondPanelSquare, {0, 0, 0, 0}, Pond::DefaultProps());
        // Set after InitFromTool, which would otherwise put the default level and border back.
        pond->waterLevel = level;
        pond->rockBorder = rocks;
        return pond;
    }
    // A toggle is offered when it exists, its state isn't -1 and it is enabled; a missing control
    // gives false.
    bool Offered(int id)
    {
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(id));
        return toggle && toggle->state != -1 && toggle->IsEnabled();
    }
    int State(int id)
    {
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(id));
        // -99 marks a control that is missing or is no toggle, apart from the pressed state, 1.
        return toggle ? toggle->state : -99;
    }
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

} // namespace

TEST_F(PondPanel, TheNewPondPanelOffersNoEditingButSteamAndFish)
{
    PropList defaults = Pond::DefaultProps();
    PondPropDlg* dlg = Open(std::make_unique<PondPropDlg>(&defaults, Pond::kClassId));
    // The class defaults have a help topic of their own; a panel over a real pond answers 839.
    EXPECT_EQ(dlg->HelpTopic(), 838);
    EXPECT_FALSE(Offered(RegionPropDlg::kEditPointsRow));
    EXPECT_FALSE(Offered(RegionPropDlg::kRockEdgeToggle));
    EXPECT_TRUE(RowEnabled(PondPropDlg::kAddSteamRow));
    EXPECT_TRUE(RowEnabled(PondPropDlg::kAddFishRow));
    EXPECT_TRUE(RowEnabled(PondPropDlg::kFirstRockRow)) << "rocks on in the class defaults";
}

TEST_F(PondPanel, TheRockEdgeToggleAndEditPointsTakeTurns)
{
    Pond& pond = *Make();
    PondPropDlg* dlg = Open(std::make_unique<PondPropDlg>(std::vector<Object*>{&pond}));
    EXPECT_EQ(dlg->HelpTopic(), 839);
    ASSERT_TRUE(Offered(RegionPropDlg::kRockEdgeToggle));

    dlg->ToggleShapeEdit();
    // Mode 1 is point editing, 5 is rock-edge editing and 0 is neither. The scene's own flag
    // follows point editing only.
    EXPECT_EQ(pond.editMode, 1);
    EXPECT_TRUE(scene->editPointsMode);

    // The rock-edge toggle releases Edit Points and leaves point editing.
    dlg->ToggleRockBorderEdit();
    EXPECT_EQ(pond.editMode, 5);
    EXPECT_FALSE(scene->editPointsMode);
    EXPECT_EQ(State(RegionPropDlg::kRockEdgeToggle), 1);
    EXPECT_NE(State(RegionPropDlg::kEditPointsRow), 1);

    // Pressed again: no edge editing.
    dlg->ToggleRockBorderEdit();
    EXPECT_EQ(pond.editMode, 0);
    EXPECT_NE(State(RegionPropDlg::kRockEdgeToggle), 1);

    // Leaving the panel releases the toggle and the mode.
    dlg->ToggleRockBorderEdit();
    // Switches edge editing on again, so that OnDeactivate has a mode and a pressed toggle to
    // clear.
    dlg->OnDeactivate();
    EXPECT_EQ(pond.editMode, 0);
    EXPECT_NE(State(RegionPropDlg::kRockEdgeToggle), 1);
}

TEST_F(PondPanel, SteamAndFishNeedWaterInEveryPondShown)
{
    // One dry pond is enough to close both rows, whichever place it has in the selection. A level
    // of 0.000001 counts as dry, so the test for water isn't a plain comparison with 0.
    const struct
    {
        float first, second;
        bool enabled;
    } cases[] = {{90, 0, false}, {90, 50, true}, {0.000001f, 90, false}};
    for (const auto& c : cases) {
        Pond& a = *Make(c.first);
        Pond& b = *Make(c.second);
        Open(std::make_unique<PondPropDlg>(std::vector<Object*>{&a, &b}));
        EXPECT_EQ(RowEnabled(PondPropDlg::kAddSteamRow), c.enabled) << c.first << " " << c.second;
        EXPECT_EQ(RowEnabled(PondPropDlg::kAddFishRow), c.enabled) << c.first << " " << c.second;
    }
}

TEST_F(PondPanel, WithoutTheRockBorderTheRockRowsTakeNoInput)
{
    Pond& bare = *Make(90, false);
    Open(std::make_unique<PondPropDlg>(std::vector<Object*>{&bare}));
    // Rows 91 and 92 set the rock size and the smooth flag, which mean nothing without rocks.
    for (int id : {PondPropDlg::kFirstRockRow, 91, 92, RegionPropDlg::kRockEdgeToggle})
        EXPECT_FALSE(RowEnabled(id)) << id;
    Pond& rocky = *Make(90, true);
    Open(std::make_unique<PondPropDlg>(std::vector<Object*>{&rocky}));
    for (int id : {PondPropDlg::kFirstRockRow, 91, 92, RegionPropDlg::kRockEdgeToggle})
        EXPECT_TRUE(RowEnabled(id)) << id;
    // Over a rocky pond and a bare one the box is mixed: no input either.
    Open(std::make_unique<PondPropDlg>(std::vector<Object*>{&rocky, &bare}));
    EXPECT_FALSE(RowEnabled(91));
}
