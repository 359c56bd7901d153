// The decking and pool wall panels: Edit Points and Edit Coping take turns and bring their
// tools, and the coping and tile rows follow the selected objects' settings.
#include "app/App.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "tools/ToolMgr.h"
#include "ui/TooltipTable.h"
#include "ui/UIToggle.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"
#include "water/pools/PoolDecking.h"
#include "water/pools/PoolDeckingPropDlg.h"
#include "water/pools/PoolWall.h"
#include "water/pools/PoolWallPropDlg.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the decking and wall property dialogs against a live scene and tool manager, then reads
// back toggle states, enabled rows, the object's edit mode and the current tool. A dialog is shown
// through Open, which leaves the fixture owning it, and is driven by OnControlChanged with a row
// id, as if the user had clicked that row. Where a test writes a field of the object directly, it
// calls GatherProps and then Refresh before it looks at the rows. SetUp installs the scene and the
// tool manager as the current ones, and TearDown undoes this with the dialog going first.
class DeckingPanel : public UiTest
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
        // Start from tool 5, the select tool, so that the change to the coping tool (70) and the
        // return to 5 both show.
        tools->SetTool(5, 0);
    }
    void TearDown() override
    {
        // The dialog was given raw pointers to the objects, so it goes before they are destroyed.
        panel.reset();
        // Clear the current pointer before the manager is freed, or it would dangle.
        ToolMgr::SetCurrent(nullptr);
        tools.reset();
        for (Object* object : objects)
            if (Object::FromHandle(object->Handle()) == object)
                App::DestroyControl(object);
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    // Shows a dialog and hands it to the fixture. The typed raw pointer is returned because panel
    // knows only the PropDlg base. A second call replaces panel and destroys the earlier dialog,
    // so a pointer from the first call must not be used after it.
    template <class Dlg> Dlg* Open(std::unique_ptr<Dlg> made)
    {
        Dlg* shown = made.get();
        made->Create(host.get());
        made->MoveWindow({0, 0, 300, 600});
        made->ShowWindow(true);
        made->Refresh();
        panel = std::move(made);
        return shown;
    }
    // A 240 x 240 square, with one zero per edge in the second list. It is recorded in objects for
    // TearDown but not added to the scene's own list.
    PoolDecking* MakeDecking()
    {
        auto* deck = new PoolDecking(App::AllocHandle());
        App::AdoptControl(deck);
        objects.push_back(deck);
        deck->InitFromDrawing({{0, 0, 0}, {240, 0, 0}, {240, 0, 240}, {0, 0, 240}}, {0, 0, 0, 0});
        return deck;
    }
    PoolWall* MakeWall()
    {
        auto* wall = new PoolWall(App::AllocHandle());
        App::AdoptControl(wall);
        objects.push_back(wall);
        wall->InitFromDrawing({{0, 0, 0}, {240, 0, 0}}, {0, 0}, false);
        return wall;
    }
    // Gives -99 when the control is missing or is no UIToggle, a value apart from the -1, 0 and 1
    // that the tests expect.
    int State(int id)
    {
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(id));
        return toggle ? toggle->state : -99;
    }
    // A row that isn't found counts as disabled, so a false result doesn't prove that the row
    // exists.
    bool RowEnabled(int id)
    {
        UIControl* row = panel->FindControl(id);
        return row && row->IsEnabled();
    }

    std::vector<Object*> objects;
    PanelDesignHost design;
    // Takes design by reference, so design has to be declared before it and outlive it.
    ScopedHost<DesignHost> guard{design};
    Scene* scene = nullptr;
    std::unique_ptr<ToolMgr> tools;
    std::unique_ptr<PropDlg> panel;
};

} // namespace

TEST_F(DeckingPanel, DeckingTogglesRowsAndHelp)
{
    PoolDecking& deck = *MakeDecking();
    PoolDeckingPropDlg* dlg = Open(std::make_unique<PoolDeckingPropDlg>(std::vector<Object*>{&deck}));
    EXPECT_EQ(dlg->HelpTopic(), 749);
    EXPECT_TRUE(RowEnabled(PoolDeckingPropDlg::kCalculateRow)) << "one decking selected";
    // The edit mode goes 0, 1 (points), 2 (coping) and back to 0 over the next three toggles.
    dlg->OnControlChanged(PoolDeckingPropDlg::kEditPointsRow);
    EXPECT_EQ(deck.editMode, 1);
    EXPECT_TRUE(scene->editPointsMode);
    // Edit Coping ends point editing and brings the coping tool; again, the select tool.
    dlg->OnControlChanged(PoolDeckingPropDlg::kEditCopingRow);
    EXPECT_FALSE(scene->editPointsMode);
    EXPECT_EQ(deck.editMode, 2);
    EXPECT_EQ(tools->GetCurrentTool(), 70);
    EXPECT_EQ(State(PoolDeckingPropDlg::kEditCopingRow), 1);
    EXPECT_EQ(State(PoolDeckingPropDlg::kEditPointsRow), 0);
    dlg->OnControlChanged(PoolDeckingPropDlg::kEditCopingRow);
    EXPECT_EQ(tools->GetCurrentTool(), 5);
    EXPECT_EQ(deck.editMode, 0);
    // Another tool releases the toggle at the refresh.
    dlg->OnControlChanged(PoolDeckingPropDlg::kEditCopingRow);
    // The tool changes without the dialog being told, so the toggle and the edit mode are checked
    // only after Refresh.
    tools->SetTool(5, 0);
    dlg->Refresh();
    EXPECT_EQ(State(PoolDeckingPropDlg::kEditCopingRow), 0);
    EXPECT_EQ(deck.editMode, 0);

    // None disables the coping rows but never the type list.
    deck.CopingType = 0;
    // CopingType was written straight to the decking, so the dialog has to gather the values again
    // before Refresh can set the rows by them.
    dlg->GatherProps();
    dlg->Refresh();
    EXPECT_FALSE(RowEnabled(69));
    EXPECT_FALSE(RowEnabled(PoolDeckingPropDlg::kEditCopingRow));
    EXPECT_TRUE(RowEnabled(PoolDeckingPropDlg::kCopingTypeRow));
    // Seamless: Height and Edit Coping again, never Length.
    deck.CopingType = 3;
    dlg->GatherProps();
    dlg->Refresh();
    EXPECT_TRUE(RowEnabled(69));
    EXPECT_TRUE(RowEnabled(PoolDeckingPropDlg::kEditCopingRow));
    EXPECT_FALSE(RowEnabled(PoolDeckingPropDlg::kCopingLengthRow));
    // "Add tile" off: the tile rows go, the size row follows "single tile" alone.
    deck.AddTile = false;
    // Both flags are off: row 85 is disabled by AddTile, while the size row stays enabled because
    // SingleTile is false.
    deck.SingleTile = false;
    dlg->GatherProps();
    dlg->Refresh();
    EXPECT_FALSE(RowEnabled(85));
    ASSERT_NE(panel->FindControl(PoolDeckingPropDlg::kTileSizeRow), nullptr);
    EXPECT_TRUE(RowEnabled(PoolDeckingPropDlg::kTileSizeRow));
}

TEST_F(DeckingPanel, DefaultsPanelsHaveTheTogglesDisabled)
{
    // The default tables are filled first, since both dialogs below are opened on them instead of
    // on a selection.
    PoolDecking::InitDefaultProps();
    PoolWall::InitDefaultProps();
    PoolDeckingPropDlg* deck = Open(std::make_unique<PoolDeckingPropDlg>(&PoolDecking::DefaultProps()));
    EXPECT_EQ(deck->HelpTopic(), 748);
    // -1 is the toggle's disabled state; with no object selected there are no points to edit.
    EXPECT_EQ(State(PoolDeckingPropDlg::kEditPointsRow), -1);
    // This destroys the decking dialog, so deck is not used from here on and State reads the wall
    // panel.
    PoolWallPropDlg* wall = Open(std::make_unique<PoolWallPropDlg>(&PoolWall::DefaultProps()));
    EXPECT_EQ(wall->HelpTopic(), 754);
    EXPECT_EQ(State(PoolWallPropDlg::kEditPointsRow), -1);
    EXPECT_TRUE(RowEnabled(PoolWallPropDlg::kCurveTypeRow));
}

TEST_F(DeckingPanel, WallTogglesAndCopingRows)
{
    PoolWall& wall = *MakeWall();
    PoolWallPropDlg* dlg = Open(std::make_unique<PoolWallPropDlg>(std::vector<Object*>{&wall}));
    EXPECT_EQ(dlg->HelpTopic(), 755);
    dlg->OnControlChanged(PoolWallPropDlg::kEditPointsRow);
    EXPECT_EQ(wall.editMode, 1);
    // Point editing is still on here, so this one call must both end it and bring tool 70.
    dlg->OnControlChanged(PoolWallPropDlg::kEditCopingRow);
    EXPECT_FALSE(scene->editPointsMode);
    EXPECT_EQ(wall.editMode, 2);
    EXPECT_EQ(tools->GetCurrentTool(), 70);
    dlg->OnControlChanged(PoolWallPropDlg::kEditCopingRow);
    EXPECT_EQ(tools->GetCurrentTool(), 5);
    wall.CopingType = 0;
    dlg->GatherProps();
    dlg->Refresh();
    EXPECT_FALSE(RowEnabled(57));
    // The type list stays enabled under None, since it is where another coping type is chosen.
    EXPECT_TRUE(RowEnabled(PoolWallPropDlg::kCopingTypeRow));
}

TEST_F(DeckingPanel, TheCopingAndCalculateRowsExplainThemselves)
{
    const struct
    {
        int row;
        const wchar_t* body;
        int help;
    } tips[] = {
        {9315, L"Toggle pool decking coping on/off per edge.", 748},
        {8567,
         L"Calculate information about the selected pool decking.\nThe calculated values are approximate. Please "
         L"see the help for details.",
         749},
    };
    for (const auto& t : tips) {
        const TooltipEntry* tip = FindTooltip(t.row);
        // Stops the test on a missing entry, before tip is dereferenced below.
        ASSERT_NE(tip, nullptr) << t.row;
        EXPECT_EQ(tip->helpTopic, t.help) << t.row;
        // The body is simple HTML: its line break may be a tag.
        std::wstring body = tip->body;
        // Each pass replaces the four characters of one tag with a newline, so "decking.<br>The"
        // becomes "decking.\nThe". The loop ends because the replacement never contains the tag
        // again.
        for (size_t at; (at = body.find(L"<br>")) != std::wstring::npos;)
            body.replace(at, 4, L"\n");
        EXPECT_EQ(body, t.body) << t.row;
    }
}
