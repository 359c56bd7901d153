// The house panel over real rows and controls: which rows take input, the two editing toggles
// that take turns, and the roof type tool that goes with one of them.
#include "app/App.h"
#include "document/Scene.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/buildings/BuildingPropDlg.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "tools/ToolMgr.h"
#include "ui/UIToggle.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A 240 by 120 rectangle on the ground plane with y at 0; the first point is not repeated at the
// end.
const std::vector<Vec3> kFootprint{{0, 0, 0}, {240, 0, 0}, {240, 0, 120}, {0, 0, 120}};

class BuildingPanel : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->ResetDesign();
        ToolMgr::SetCurrent(&tools);
    }
    void TearDown() override
    {
        // The panel goes first, while the houses it was opened on and the current tool manager
        // still exist; the scene is withdrawn only after the houses are destroyed.
        panel.reset();
        ToolMgr::SetCurrent(nullptr);
        for (Object* object : objects)
            if (Object::FromHandle(object->Handle()) == object)
                App::DestroyControl(object);
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    // Takes the dialog over and keeps it in panel. The returned pointer is only borrowed: it is
    // valid until the next Open or TearDown, since each Open replaces the panel before it.
    BuildingPropDlg* Open(std::unique_ptr<BuildingPropDlg> made)
    {
        BuildingPropDlg* shown = made.get();
        made->Create(host.get());
        made->MoveWindow({0, 0, 300, 1600});
        made->ShowWindow(true);
        made->Refresh();
        panel = std::move(made);
        return shown;
    }
    Building* MakeHouse()
    {
        // The house gets an allocated handle and is adopted by App, so TearDown can look it up by
        // handle and destroy it through App instead of deleting it.
        auto* b = new Building(App::AllocHandle());
        App::AdoptControl(b);
        objects.push_back(b);
        b->InitFromPoints(kFootprint);
        return b;
    }
    BuildingPropDlg* OpenOn(Building* b)
    {
        // NewPropDlg hands back an owner of a base type, so ownership is released and wrapped
        // again as the derived dialog that Open takes.
        return Open(std::unique_ptr<BuildingPropDlg>(
            static_cast<BuildingPropDlg*>(b->NewPropDlg(std::vector<Object*>{b}).release())));
    }
    // A missing row also counts as not enabled, so a test that expects false has to check
    // separately that the row exists.
    bool Enabled(int id)
    {
        UIControl* row = panel->FindControl(id);
        return row && row->IsEnabled();
    }
    bool Shown(int id)
    {
        UIControl* row = panel->FindControl(id);
        return row && !row->hidden;
    }
    // A toggle the user can press: it exists, is not disabled and takes input.
    bool Offered(int id)
    {
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(id));
        return toggle && toggle->state != -1 && toggle->IsEnabled();
    }
    // Gives -99 for a missing toggle, which no real state is compared with here. A check that the
    // state is not 1 therefore accepts released, disabled and missing alike.
    int State(int id)
    {
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(id));
        return toggle ? toggle->state : -99;
    }

    std::vector<Object*> objects;
    PanelDesignHost design;
    // Declared after design, so it is destroyed before the host it refers to.
    ScopedHost<DesignHost> guard{design};
    ToolMgr tools{ObjectHandle{1, 1}};
    Scene* scene = nullptr;
    std::unique_ptr<PropDlg> panel;
};

} // namespace

TEST_F(BuildingPanel, DefaultsPanelOffersNoEditingAndNoUpperPitch)
{
    Building::InitDefaultProps();
    // A local copy of the class table, so the panel works on this list and not on the table shared
    // by other tests.
    PropList defaults = Building::DefaultProps();
    BuildingPropDlg* dlg = Open(std::make_unique<BuildingPropDlg>(&defaults));
    EXPECT_EQ(dlg->HelpTopic(), 579);
    // Row 59 has to exist here, which shows that the next check fails to offer a real toggle and
    // not an absent one.
    EXPECT_NE(dlg->FindControl(59), nullptr);
    EXPECT_FALSE(Offered(59));
    EXPECT_FALSE(Offered(75));
    EXPECT_FALSE(Shown(74));
    // The pitch rows of the current mesher take input while "Use legacy" is off.
    EXPECT_TRUE(Enabled(69));
    EXPECT_TRUE(Enabled(66));
}

TEST_F(BuildingPanel, CheckBoxesHoldTheRowsThatDependOnThem)
{
    struct Case
    {
        bool sameMaterial, legacy;
    };
    // All four combinations are tried, so each switch is seen to hold its own rows whatever the
    // other one is set to.
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        Building* b = MakeHouse();
        b->DefaultGable = c.sameMaterial;
        b->UseLegacy = c.legacy;
        BuildingPropDlg* dlg = OpenOn(b);
        EXPECT_EQ(dlg->HelpTopic(), 580);
        // Ids in this range without a control are skipped, while each row from 69 to 73 below must
        // exist.
        for (int id = 47; id <= 55; ++id) {
            if (panel->FindControl(id)) {
                EXPECT_EQ(Enabled(id), !c.sameMaterial) << id;
            }
        }
        for (int id = 69; id <= 73; ++id) {
            ASSERT_NE(panel->FindControl(id), nullptr) << id;
            EXPECT_EQ(Enabled(id), !c.legacy) << id;
        }
        // Pitch and overhang serve both meshers.
        EXPECT_TRUE(Enabled(66));
        EXPECT_TRUE(Enabled(67));
        EXPECT_TRUE(Offered(59));
        EXPECT_TRUE(Offered(75));
    }
}

TEST_F(BuildingPanel, UpperPitchRowShowsWithAHouseThatHasOne)
{
    Building* plain = MakeHouse();
    Building* upper = MakeHouse();
    upper->AddUpperPitch = true;
    OpenOn(plain);
    EXPECT_FALSE(Shown(74));
    // The second panel is opened on both houses at once; one house with an upper pitch is enough
    // to show the row for the whole selection.
    Open(std::unique_ptr<BuildingPropDlg>(
        static_cast<BuildingPropDlg*>(plain->NewPropDlg(std::vector<Object*>{plain, upper}).release())));
    EXPECT_TRUE(Shown(74));
}

TEST_F(BuildingPanel, EditPointsAndEditRoofTypeTakeTurns)
{
    Building* b = MakeHouse();
    BuildingPropDlg* dlg = OpenOn(b);
    // Calling the handler directly stands for pressing the toggle. PanelEditMode follows along: 2
    // for roof types, 1 for points and 0 when neither toggle is down.
    dlg->OnControlChanged(75);
    EXPECT_EQ(State(75), 1);
    EXPECT_EQ(b->PanelEditMode, 2);
    EXPECT_EQ(tools.LastSetToolCall().first, 75);
    EXPECT_EQ(tools.GetCurrentTool(), 75);

    // Edit Points releases Edit Roof Type first: the select tool is asked for on the way.
    const uint64_t calls = tools.SetToolCallCount();
    dlg->OnControlChanged(59);
    // The count proves that a new request was made during this press, and the next check that the
    // latest one asked for tool 5.
    EXPECT_GT(tools.SetToolCallCount(), calls);
    EXPECT_EQ(tools.LastSetToolCall().first, 5);
    EXPECT_EQ(State(59), 1);
    EXPECT_NE(State(75), 1);
    EXPECT_TRUE(scene->editPointsMode);
    EXPECT_EQ(b->PanelEditMode, 1);

    // And the other way round.
    dlg->OnControlChanged(75);
    EXPECT_FALSE(scene->editPointsMode);
    EXPECT_EQ(State(75), 1);
    EXPECT_NE(State(59), 1);
    EXPECT_EQ(b->PanelEditMode, 2);
    EXPECT_EQ(tools.LastSetToolCall().first, 75);

    // Releasing it returns to the select tool.
    dlg->OnControlChanged(75);
    EXPECT_NE(State(75), 1);
    EXPECT_EQ(b->PanelEditMode, 0);
    EXPECT_EQ(tools.LastSetToolCall().first, 5);
}

TEST_F(BuildingPanel, AnotherToolEndsTheRoofTypeEditing)
{
    Building* b = MakeHouse();
    BuildingPropDlg* dlg = OpenOn(b);
    dlg->OnControlChanged(75);
    ASSERT_EQ(tools.GetCurrentTool(), 75);
    ASSERT_EQ(State(75), 1);
    // The tool changes without the panel being pressed; the explicit Refresh afterwards is where
    // the toggle and the house's edit mode catch up.
    tools.SetTool(1);
    ASSERT_NE(tools.GetCurrentTool(), 75);
    dlg->Refresh();
    EXPECT_NE(State(75), 1);
    EXPECT_EQ(b->PanelEditMode, 0);
}
