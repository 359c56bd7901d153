// The pool panel: its four editing modes take turns and bring their tools, rows follow the
// selected pools' settings, and "Calculate" serves exactly one pool.
#include "app/App.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "tools/ToolMgr.h"
#include "ui/ComboBox.h"
#include "ui/UIGroup.h"
#include "ui/UIToggle.h"
#include "ui/tests/FakeUiHost.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolCalcResults.h"
#include "water/pools/PoolPropDlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Drives the pool panel as its toggles, rows and wheel would and checks what reaches the pools,
// the scene and the tool manager. The fixture sets up a scene, a tool manager and a design host,
// and Open puts a panel over pools the tests made. Tests then change pool fields or report a row
// as changed, refresh, and read the rows back by id. The last test needs an input host of its own
// that passes wheel notches on to the panel.
const std::vector<Vec3> kPoolPanelSquare{{0, 0, 0}, {240, 0, 0}, {240, 0, 240}, {0, 0, 240}};

// Tests hold plain pointers to pools and panel; the fixture keeps the panel in a unique_ptr and
// lists the pools in objects. TearDown undoes SetUp in an order that matters, because a closing
// panel still reaches its pools and the tools.
class PoolPanel : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->ResetDesign();
        tools = std::make_unique<ToolMgr>(ObjectHandle{1, 1});
        ToolMgr::SetCurrent(tools.get());
        // Tool 5 is the resting tool: the tests expect it back when coping or edge editing ends.
        tools->SetTool(5, 0);
    }
    void TearDown() override
    {
        // The panel goes first, since closing it resets the pool's edit mode; pools and tool
        // manager must still exist then.
        panel.reset();
        ToolMgr::SetCurrent(nullptr);
        tools.reset();
        for (Object* object : objects)
            if (Object::FromHandle(object->Handle()) == object)
                App::DestroyControl(object);
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    // Takes over the panel and returns a borrowed pointer, valid until the next Open or
    // panel.reset(). The new panel is created and refreshed before the assignment destroys the
    // previous one.
    PoolPropDlg* Open(std::unique_ptr<PoolPropDlg> made)
    {
        PoolPropDlg* shown = made.get();
        made->Create(host.get());
        made->MoveWindow({0, 0, 300, 600});
        made->ShowWindow(true);
        made->Refresh();
        panel = std::move(made);
        return shown;
    }
    // Gives the pool the square outline but does not add it to the scene's object list; the entry
    // in objects lets TearDown destroy it.
    Pool* MakePool()
    {
        auto* pool = new Pool(App::AllocHandle());
        App::AdoptControl(pool);
        objects.push_back(pool);
        Shape drawn;
        drawn.SetFromPoints(kIdentityMatrix, kPoolPanelSquare, {0, 0, 0, 0}, true);
        pool->AssignShape(drawn, 0, nullptr);
        return pool;
    }
    // Returns -99 when the id has no toggle, so a missing row cannot pass for one that is released
    // (0) or pressed (1).
    int State(int id)
    {
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(id));
        return toggle ? toggle->state : -99;
    }
    // A missing row counts as disabled, so an EXPECT_FALSE on it also passes for an id that does
    // not exist. Tests that care look the row up with FindControl first.
    bool RowEnabled(int id)
    {
        UIControl* row = panel->FindControl(id);
        return row && row->IsEnabled();
    }

    std::vector<Object*> objects;
    PanelDesignHost design;
    // Declared after design so that it is destroyed before the host it refers to.
    ScopedHost<DesignHost> guard{design};
    Scene* scene = nullptr;
    std::unique_ptr<ToolMgr> tools;
    std::unique_ptr<PropDlg> panel;
};

} // namespace

TEST_F(PoolPanel, TheEditTogglesTakeTurnsWithTheirModesAndTools)
{
    Pool& pool = *MakePool();
    PoolPropDlg* dlg = Open(std::make_unique<PoolPropDlg>(std::vector<Object*>{&pool}));
    EXPECT_EQ(dlg->HelpTopic(), 747);
    // The call stands in for a click: it names only the row, and the panel itself works out the
    // new mode and sets the toggle states.
    dlg->OnControlChanged(PoolPropDlg::kEditPointsRow);
    EXPECT_EQ(pool.editMode, 1);
    EXPECT_TRUE(scene->editPointsMode);
    EXPECT_EQ(State(PoolPropDlg::kEditPointsRow), 1);

    // Edit Coping releases Edit Points and leaves the design's point editing.
    dlg->OnControlChanged(PoolPropDlg::kEditCopingRow);
    EXPECT_FALSE(scene->editPointsMode);
    EXPECT_EQ(pool.editMode, 2);
    EXPECT_EQ(tools->GetCurrentTool(), 71);
    EXPECT_EQ(State(PoolPropDlg::kEditCopingRow), 1);
    EXPECT_EQ(State(PoolPropDlg::kEditPointsRow), 0);

    dlg->OnControlChanged(PoolPropDlg::kEditEdgesRow);
    EXPECT_EQ(pool.editMode, 3);
    EXPECT_EQ(tools->GetCurrentTool(), 72);
    EXPECT_EQ(State(PoolPropDlg::kEditCopingRow), 0);
    EXPECT_EQ(State(PoolPropDlg::kEditEdgesRow), 1);

    // The same row a second time switches its mode off, and the tool from SetUp returns.
    dlg->OnControlChanged(PoolPropDlg::kEditEdgesRow);
    EXPECT_EQ(pool.editMode, 0);
    EXPECT_EQ(tools->GetCurrentTool(), 5);

    dlg->OnControlChanged(PoolPropDlg::kEditDepthsRow);
    EXPECT_EQ(pool.editMode, 4);
    EXPECT_TRUE(scene->editPointsMode);
    // Depth editing reuses the design's point editing; the pool offers its depth profile as its
    // shape, so the points edited are the profile's.
    EXPECT_EQ(pool.GetShape(), &pool.DepthProfile());
    dlg->OnControlChanged(PoolPropDlg::kEditDepthsRow);
    EXPECT_EQ(pool.editMode, 0);
    EXPECT_FALSE(scene->editPointsMode);

    // Another tool ends coping editing at the next refresh.
    dlg->OnControlChanged(PoolPropDlg::kEditCopingRow);
    ASSERT_EQ(pool.editMode, 2);
    tools->SetTool(5, 0);
    dlg->Refresh();
    EXPECT_EQ(pool.editMode, 0);
    EXPECT_EQ(State(PoolPropDlg::kEditCopingRow), 0);

    // Closing the panel leaves every mode.
    dlg->OnControlChanged(PoolPropDlg::kEditEdgesRow);
    ASSERT_EQ(pool.editMode, 3);
    // dlg dangles from here on, so only the pool is read afterwards.
    panel.reset();
    EXPECT_EQ(pool.editMode, 0);
}

TEST_F(PoolPanel, CopingRowsFollowTheCopingType)
{
    Pool& pool = *MakePool();
    PoolPropDlg* dlg = Open(std::make_unique<PoolPropDlg>(std::vector<Object*>{&pool}));
    dlg->OnControlChanged(PoolPropDlg::kEditCopingRow);
    ASSERT_EQ(pool.editMode, 2);
    // "None" ends coping editing.
    pool.CopingType = 0;
    // The field was written directly, without telling the panel; this refresh is where it notices
    // and drops the mode.
    dlg->Refresh();
    EXPECT_EQ(pool.editMode, 0);
    EXPECT_EQ(tools->GetCurrentTool(), 5);
    EXPECT_EQ(State(PoolPropDlg::kEditCopingRow), 0);
    // The loop below skips absent ids, so without this check it could pass with no row tested.
    ASSERT_NE(panel->FindControl(81), nullptr);
    for (int id : {81, 82, 83})
        if (panel->FindControl(id)) {
            EXPECT_FALSE(RowEnabled(id)) << id;
        }
    // The type row stays open, or "None" could never be changed back in the panel.
    EXPECT_TRUE(RowEnabled(PoolPropDlg::kCopingTypeRow));
    // "Seamless": the coping's own material rows wait, its height and overhang do not.
    pool.CopingType = 3;
    dlg->Refresh();
    for (int id = 57; id <= 78; ++id)
        if (panel->FindControl(id)) {
            EXPECT_FALSE(RowEnabled(id)) << id;
        }
    for (int id : {81, 82})
        if (panel->FindControl(id)) {
            EXPECT_TRUE(RowEnabled(id)) << id;
        }
}

TEST_F(PoolPanel, RowsWaitForTheSelectedPoolsSettings)
{
    Pool& a = *MakePool();
    Pool& b = *MakePool();
    a.AddTile = true;
    b.AddTile = false;
    b.WaterEffect = 0;
    Open(std::make_unique<PoolPropDlg>(std::vector<Object*>{&a, &b}));
    ASSERT_NE(panel->FindControl(PoolPropDlg::kTileSizeRow), nullptr);
    // Row 113 is a divider: nothing to enable.
    for (int id = 104; id <= 115; ++id)
        if (id != 113 && panel->FindControl(id)) {
            EXPECT_FALSE(RowEnabled(id)) << id << " Add tile is mixed";
        }
    // One pool without water is enough to close the row for the whole selection.
    EXPECT_FALSE(RowEnabled(PoolPropDlg::kAddSteamRow)) << "one pool has no water";
    EXPECT_FALSE(RowEnabled(PoolPropDlg::kCalculateRow)) << "two pools";

    b.WaterEffect = 2;
    a.SingleTile = false;
    PoolPropDlg* one = Open(std::make_unique<PoolPropDlg>(std::vector<Object*>{&a}));
    EXPECT_TRUE(RowEnabled(PoolPropDlg::kAddSteamRow));
    EXPECT_TRUE(RowEnabled(PoolPropDlg::kCalculateRow));
    EXPECT_TRUE(RowEnabled(PoolPropDlg::kTileSizeRow)) << "not a single tile";
    a.SingleTile = true;
    // SingleTile was set behind the panel's back, so the properties are gathered again before the
    // refresh decides the rows.
    one->GatherProps();
    one->Refresh();
    EXPECT_FALSE(RowEnabled(PoolPropDlg::kTileSizeRow));
}

TEST_F(PoolPanel, DepthEditingDiscardsTheResults)
{
    Pool& pool = *MakePool();
    PoolPropDlg* dlg = Open(std::make_unique<PoolPropDlg>(std::vector<Object*>{&pool}));
    dlg->OnControlChanged(PoolPropDlg::kCalculateRow);
    // Proves there are results to lose; otherwise the null check after depth editing would show
    // nothing.
    ASSERT_NE(pool.calcResults, nullptr);
    dlg->OnControlChanged(PoolPropDlg::kEditDepthsRow);
    EXPECT_EQ(pool.calcResults, nullptr);
    PropList rows;
    // Read from the pool, not the panel, so the empty values show that the pool itself reports no
    // results.
    pool.GetProps(rows);
    for (int id = 121; id <= 126; ++id)
        EXPECT_TRUE(rows.Find(id)->value.empty()) << id;
}

TEST_F(PoolPanel, TheDefaultsPanelHasNoModes)
{
    Pool::InitDefaultProps();
    PropList defaults = Pool::DefaultProps();
    PoolPropDlg* dlg = Open(std::make_unique<PoolPropDlg>(&defaults));
    EXPECT_EQ(dlg->HelpTopic(), 746);
    // Either answer will do: a toggle in state -1, or no toggle at all (-99).
    for (int id : {PoolPropDlg::kEditPointsRow, PoolPropDlg::kEditCopingRow, PoolPropDlg::kEditEdgesRow,
                   PoolPropDlg::kEditDepthsRow})
        EXPECT_TRUE(State(id) == -1 || State(id) == -99) << id << " not offered";
    EXPECT_FALSE(RowEnabled(PoolPropDlg::kCalculateRow));
}

namespace {
// The program's route for a wheel turned over the panel: the view's listeners offer each notch
// to the panel on screen.
class PoolPanelWheelHost : public FakeUiHost
{
public:
    PropDlg* shown = nullptr;
    // A notch is 120 units, so a delta of -240 makes two calls with -1. Less than a full notch
    // makes no call and returns false, as does having no panel; otherwise the last notch's answer
    // counts.
    bool ViewWheel(int delta) override
    {
        bool taken = false;
        for (int n = 0; n < std::abs(delta) / 120; ++n)
            taken = shown && shown->ScrollByWheel(delta > 0 ? 1 : -1);
        return taken;
    }
};
} // namespace

TEST_F(PoolPanel, AWheelUnderAStillPointerScrollsPastTheListBoxes)
{
    PoolPanelWheelHost program;
    ScopedHost<UiHost> wheelGuard(program);
    Pool& pool = *MakePool();
    PoolPropDlg* dlg = Open(std::make_unique<PoolPropDlg>(std::vector<Object*>{&pool}));
    program.shown = dlg;
    // Open groups make the rows taller than the window, which gives the panel something to scroll.
    for (UIControl* control : dlg->children)
        if (control->IsGroup())
            static_cast<UIGroup*>(control)->SetExpanded(true);
    dlg->MoveWindow({0, 0, 300, 400});
    dlg->Layout();
    ASSERT_GT(dlg->ScrollMaximum(), 400);

    // The pointer rests on the rows' right half, where the list boxes pass under it.
    const Point rest{220, 200};
    // The expected step is twelve eighths of the vertical base unit: with a unit of 16, 12 * 16 /
    // 8 = 24. Multiplying first keeps the integer division from losing more than the final
    // fraction.
    const int notch = 12 * BaseUnitY() / 8;
    UIControl* copingType = dlg->FindControl(PoolPropDlg::kCopingTypeRow);
    ASSERT_NE(copingType, nullptr);
    const std::wstring copingTypeBefore = copingType->GetText();
    bool focusedKept = false;
    bool overAList = false;
    // Allows about twice the turns needed, so a panel that stops scrolling ends the loop instead
    // of hanging it. With a maximum of 480 and a notch of 24, 20 turns suffice and 40 are allowed.
    for (int turns = 0; turns < 2 * dlg->ScrollMaximum() / notch && dlg->ScrollPosition() < dlg->ScrollMaximum();
         ++turns) {
        input->MoveTo(dlg, rest);
        // Looked up anew each turn, because the rows move while the pointer stays; null when
        // something other than a list box is there.
        auto* under = dynamic_cast<ComboBox*>(Wnd::FromScreenPoint(dlg->ClientToScreen(rest)));
        const int before = dlg->ScrollPosition();
        // Runs once, at the first list box met, because overAList is set just after this block.
        if (under && !overAList) {
            // A list box holding the focus keeps the notches: its selection and the panel stay.
            const int selected = under->GetCurSel();
            under->SetFocus();
            input->Wheel(dlg, rest, -1);
            focusedKept = dlg->ScrollPosition() == before && under->GetCurSel() == selected;
            // Takes the focus off the list box, so the next wheel turn can scroll the panel.
            dlg->Wnd::SetFocus();
        }
        overAList = overAList || under;
        input->Wheel(dlg, rest, -1);
        // The last step may be shorter: from 400 with a notch of 24 and a maximum of 410, the
        // panel stops at 410.
        ASSERT_EQ(dlg->ScrollPosition(), std::min(dlg->ScrollMaximum(), before + notch)) << "turn " << turns;
    }
    EXPECT_TRUE(overAList);
    EXPECT_TRUE(focusedKept);
    EXPECT_EQ(dlg->ScrollPosition(), dlg->ScrollMaximum());
    EXPECT_EQ(copingType->GetText(), copingTypeBefore);
}
