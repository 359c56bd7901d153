// The road, sidewalk and curb panels: which rows take input, the sidewalk edit toggle and the
// panels' help.
#include "app/App.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "hardscape/roads/Curb.h"
#include "hardscape/roads/Road.h"
#include "hardscape/roads/RoadPropDlg.h"
#include "hardscape/roads/SidewalkPropDlg.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "platform/window/WindowMessages.h"
#include "shape/Curve.h"
#include "shape/SubObjectId.h"
#include "tools/SidewalkTool.h"
#include "tools/ToolMgr.h"
#include "tools/tests/FakeToolHost.h"
#include "ui/Tabbar.h"
#include "ui/UICheckbox.h"
#include "ui/UITabbar.h"
#include "ui/UIToggle.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Opens the property panels on default props or on placed objects and reads the state of their
// rows by control id. Objects made by the helpers are adopted by the App and kept in a list until
// TearDown, while one panel at a time is owned by the fixture. A test changes an object's fields,
// opens or refreshes the panel and then asks whether a row is enabled, hidden or offered. The edit
// toggle and the sidewalk tool are driven by direct calls, and their effect is read from the road,
// the scene and the tool manager.
class RoadPanels : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        SuperFileMgr::Create();
        LoadSidewalkSections();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->ResetDesign();
    }
    // The panel goes first because it was built on the objects destroyed next. The scene is unset
    // before the base fixture shuts down.
    void TearDown() override
    {
        panel.reset();
        for (Object* object : objects)
            if (Object::FromHandle(object->Handle()) == object)
                App::DestroyControl(object);
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    // Shows the new panel and then hands it to the fixture, which destroys the one before. The
    // returned pointer is not owning and is good only until the next Open or a reset of the panel.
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
    // A toggle counts as offered when it exists, is enabled and its state is not -1. A missing
    // control, or one of another type, gives false.
    bool Offered(int id)
    {
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(id));
        return toggle && toggle->state != -1 && toggle->IsEnabled();
    }
    // A row that does not exist counts as hidden, so a test that depends on the row being there
    // must look for it first.
    bool RowHidden(int id)
    {
        UIControl* row = panel->FindControl(id);
        return !row || row->hidden;
    }
    // Ticks or clears the custom-view-material box of the material whose rows start at base,
    // with its plan tab in front (as over a plan view).
    void SetCustomMaterial(int base, bool custom)
    {
        auto* box = dynamic_cast<UICheckbox*>(panel->FindControl(base));
        ASSERT_NE(box, nullptr) << base;
        box->SetText(custom ? L"1" : L"0", true, true);
        auto* bar = dynamic_cast<UITabbar*>(panel->FindControl(base + 1));
        ASSERT_TRUE(bar && bar->tabs && !bar->tabs->Tabs().empty()) << base;
        bar->tabs->SelectTab(bar->tabs->Tabs()[0].command);
        panel->Refresh();
    }
    // False also when the row is missing, so an expected false does not prove that the row exists.
    bool RowEnabled(int id)
    {
        UIControl* row = panel->FindControl(id);
        return row && row->IsEnabled();
    }
    template <class Class>
    Class* Adopt(Class* object)
    {
        App::AdoptControl(object);
        objects.push_back(object);
        return object;
    }
    // A closed rectangle of 600 by 336. Its four points start edges 0 to 3, which the sidewalk
    // tool test picks by number.
    Road* MakeRoad()
    {
        Road* road = Adopt(new Road(App::AllocHandle()));
        road->CreateFromPoints({{0, 0, -168}, {600, 0, -168}, {600, 0, 168}, {0, 0, 168}}, {0, 0, 0, 0});
        return road;
    }
    // A straight strip 240 long; a curb type of 0 means that it has no curb.
    Sidewalk* MakeSidewalk(int curbType)
    {
        Sidewalk* walk = Adopt(new Sidewalk(App::AllocHandle()));
        walk->Outline().SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {240, 0, 0}}, {0, 0}, false);
        walk->CurbType = curbType;
        return walk;
    }

    std::vector<Object*> objects;
    PanelDesignHost design;
    // Declared after the host it refers to, so it is destroyed before it.
    ScopedHost<DesignHost> guard{design};
    Scene* scene = nullptr;
    std::unique_ptr<PropDlg> panel;
};

} // namespace

// A panel on default props has no placed road to edit, so neither edit toggle is offered. Its help
// topic also differs from that of a placed road, 771 against 772.
TEST_F(RoadPanels, NewRoadsPanelOffersNoEditing)
{
    Road::InitDefaultProps();
    PropList defaults = Road::DefaultProps();
    RoadPropDlg* dlg = Open(std::make_unique<RoadPropDlg>(&defaults, Road::kClassId));
    EXPECT_EQ(dlg->HelpTopic(), 771);
    EXPECT_FALSE(Offered(RegionPropDlg::kEditPointsRow));
    EXPECT_FALSE(Offered(RoadPropDlg::kEditSidewalkRow));
}

// The two settings are crossed: first a curb without a sidewalk, then a sidewalk without a curb.
// That way a row tied to the wrong setting fails in one of the halves.
TEST_F(RoadPanels, SidewalkRowsFollowAddSidewalkAndCurbRowsTheCurbType)
{
    Road& road = *MakeRoad();
    road.AddSidewalk = false;
    road.CurbType = 2;
    RoadPropDlg* dlg = Open(std::make_unique<RoadPropDlg>(std::vector<Object*>{&road}));
    EXPECT_EQ(dlg->HelpTopic(), 772);
    for (const int id : {Road::kWalkBase, 103, 129, 130, 131, 132, 133, 135})
        EXPECT_FALSE(RowEnabled(id)) << id;
    for (const int id : {104, 127, 128})
        EXPECT_TRUE(RowEnabled(id)) << id;
    // The curb rows follow the curb type alone.
    EXPECT_TRUE(RowEnabled(Road::kCurbBase));
    EXPECT_TRUE(RowEnabled(RoadPropDlg::kCurbWidthRow));

    road.AddSidewalk = true;
    road.CurbType = 0;
    // The fields were changed behind the panel's back; the rows follow only after a refresh.
    dlg->Refresh();
    EXPECT_TRUE(RowEnabled(129));
    EXPECT_TRUE(RowEnabled(133));
    EXPECT_FALSE(RowEnabled(Road::kCurbBase));
    EXPECT_FALSE(RowEnabled(RoadPropDlg::kCurbWidthRow));
}

TEST_F(RoadPanels, EditSidewalkTwiceEndsTheSidewalkEdit)
{
    auto* tools = static_cast<ToolMgr*>(App::CreateControl(ClassIds::ToolMgr));
    // The manager must be current before the toggle is used, since the toggle switches tools: to
    // 86 when the edit begins and to 5 when it ends.
    ToolMgr::SetCurrent(tools);
    Road& road = *MakeRoad();
    RoadPropDlg* dlg = Open(std::make_unique<RoadPropDlg>(std::vector<Object*>{&road}));
    EXPECT_TRUE(Offered(RoadPropDlg::kEditSidewalkRow));
    dlg->ToggleSidewalkEdit();
    EXPECT_EQ(road.editMode, 3);
    EXPECT_FALSE(scene->editPointsMode);
    EXPECT_EQ(tools->GetCurrentTool(), 86);
    dlg->ToggleSidewalkEdit();
    EXPECT_EQ(road.editMode, 0);
    EXPECT_EQ(tools->GetCurrentTool(), 5);
    // Leaving the panel while the sidewalk edit is on ends it; with point editing on the road
    // stays in point editing.
    for (const bool points : {false, true}) {
        dlg->ToggleSidewalkEdit();
        ASSERT_EQ(road.editMode, 3);
        // Set by hand after the sidewalk edit has begun, because this flag alone decides whether
        // leaving gives edit mode 1 or 0. It is cleared at the end of the pass so that it does not
        // reach later steps.
        scene->editPointsMode = points;
        dlg->OnDeactivate();
        EXPECT_EQ(road.editMode, points ? 1 : 0) << points;
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(RoadPropDlg::kEditSidewalkRow));
        ASSERT_NE(toggle, nullptr);
        EXPECT_NE(toggle->state, 1) << points;
        scene->editPointsMode = false;
    }
    // The panel goes before the tool manager, and the manager stops being current before it is
    // destroyed.
    panel.reset();
    ToolMgr::SetCurrent(nullptr);
    App::DestroyControl(tools);
}

// The joint style row goes with the outline style row, which the plan-view material decides:
// on the sidewalk panel (34, 35, material base 13) and on the road's (102, 103, base 81).
TEST_F(RoadPanels, JointStyleShownWithOutlineStyle)
{
    Sidewalk& walk = *MakeSidewalk(3);
    Road& road = *MakeRoad();
    struct Case
    {
        bool road;
        int materialBase, outlineRow, jointRow;
    } cases[] = {{false, 13, 34, 35}, {true, 81, 102, 103}};
    for (const Case& c : cases) {
        if (c.road)
            Open(std::make_unique<RoadPropDlg>(std::vector<Object*>{&road}));
        else
            Open(std::make_unique<SidewalkPropDlg>(std::vector<Object*>{&walk}));
        // RowHidden reports a missing row as hidden, so without this check an absent joint row
        // would agree with a hidden outline row.
        ASSERT_NE(panel->FindControl(c.jointRow), nullptr) << c.jointRow;
        std::vector<bool> seen;
        // Going on, off and on again shows that the rows return as well as disappear; the outline
        // row is shown while the custom material is ticked.
        for (const bool custom : {true, false, true}) {
            SetCustomMaterial(c.materialBase, custom);
            EXPECT_EQ(RowHidden(c.jointRow), RowHidden(c.outlineRow)) << c.jointRow << " " << custom;
            seen.push_back(RowHidden(c.outlineRow));
        }
        // Both states were seen: the outline row was shown, then hidden, then shown again.
        EXPECT_EQ(seen, (std::vector<bool>{false, true, false})) << c.outlineRow;
    }
}

// Ctrl+click on a road edge sets every edge to the opposite of that edge's sidewalk flag; a plain
// click flips the one edge; each click is one undo step; only roads are picked.
TEST_F(RoadPanels, SidewalkToolCtrlClickSetsEveryEdge)
{
    struct Keys : FakeToolHost
    {
        unsigned held = 0;
        bool KeyHeld(unsigned modifier) override { return (held & modifier) != 0; }
    } keys;
    ScopedHost<ToolHost> keyGuard{keys};
    // Starts from an empty undo list, so the three undos below belong to the three clicks.
    App::ClearCommands();
    Road& road = *MakeRoad();
    std::vector<CurvePoint>& points = road.GetShape()->curves[0]->points;
    ASSERT_EQ(points.size(), 4u);
    // The first data value of a point is the sidewalk flag of the edge it starts. Edge 2 begins
    // bare so that the edges differ, and a click that sets them all can be told from one that
    // flips each.
    const float start[4] = {1, 1, 0, 1};
    for (size_t i = 0; i < points.size(); ++i)
        points[i].data[0] = start[i];
    SidewalkTool tool;
    EXPECT_EQ(tool.GetPromptId(), 1810);
    EXPECT_TRUE(tool.AcceptsClass(Road::kClassId));
    for (const int other : {int(Sidewalk::kClassId), int(Curb::kClassId), int(ClassIds::Region)})
        EXPECT_FALSE(tool.AcceptsClass(other)) << other;
    // The hovered road and edge are filled in directly, in place of mouse movement.
    tool.hoverObject = road.Handle();
    struct Click
    {
        int edge;
        unsigned keys;
        std::vector<float> after;
    } clicks[] = {
        {0, MK_CONTROL, {0, 0, 0, 0}}, // an edge with its sidewalk: all off
        {1, MK_CONTROL, {1, 1, 1, 1}}, // a bare one: all on
        {3, 0, {1, 1, 1, 0}},          // a plain click: that edge alone
    };
    for (const Click& c : clicks) {
        keys.held = c.keys;
        tool.hoverEdge = SubObjectId::Make(c.edge, 0, 0);
        tool.ToggleEdge();
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(road.GetShape()->curves[0]->points[i].data[0], c.after[i]) << c.edge << " " << i;
    }
    // The states in the order the undos reach them: after the second click, after the first, and
    // the mixed start, which shows that one Ctrl+click is undone as a whole.
    const std::vector<float> undone[] = {{1, 1, 1, 1}, {0, 0, 0, 0}, {1, 1, 0, 1}};
    for (const std::vector<float>& expected : undone) {
        App::UndoCommand();
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(road.GetShape()->curves[0]->points[i].data[0], expected[i]) << i;
    }
    App::ClearCommands();
}

// With two strips selected, one without a curb is enough to disable the curb rows, while row 60
// stays enabled. With the curbed strip alone the same rows are enabled again.
TEST_F(RoadPanels, CurbNoneDisablesTheCurbRows)
{
    Sidewalk& plain = *MakeSidewalk(3);
    Sidewalk& bare = *MakeSidewalk(0);
    SidewalkPropDlg* dlg = Open(std::make_unique<SidewalkPropDlg>(std::vector<Object*>{&plain, &bare}));
    EXPECT_EQ(dlg->HelpTopic(), 774);
    EXPECT_FALSE(RowEnabled(Sidewalk::kCurbBase));
    EXPECT_FALSE(RowEnabled(65));
    EXPECT_TRUE(RowEnabled(60));

    SidewalkPropDlg* one = Open(std::make_unique<SidewalkPropDlg>(std::vector<Object*>{&plain}));
    (void)one;
    EXPECT_TRUE(RowEnabled(Sidewalk::kCurbBase));
    EXPECT_TRUE(RowEnabled(65));

    // The help topic depends on both the class and what the panel was opened on: 773 and 774 for
    // sidewalk defaults and placed sidewalks, 775 and 776 for curbs.
    Sidewalk::InitDefaultProps();
    PropList defaults = Sidewalk::DefaultProps();
    EXPECT_EQ(Open(std::make_unique<SidewalkPropDlg>(&defaults, Sidewalk::kClassId))->HelpTopic(), 773);
    Curb::InitDefaultProps();
    PropList curbDefaults = Curb::DefaultProps();
    EXPECT_EQ(Open(std::make_unique<CurbPropDlg>(&curbDefaults, Curb::kClassId))->HelpTopic(), 775);
    Curb& curb = *Adopt(new Curb(App::AllocHandle()));
    curb.Outline().SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {240, 0, 0}}, {0, 0}, false);
    EXPECT_EQ(Open(std::make_unique<CurbPropDlg>(std::vector<Object*>{&curb}))->HelpTopic(), 776);
}
