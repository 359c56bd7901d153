// The deck stairs panel: the height row follows "Auto-calculate height", each own material
// follows its "Use same material as deck", a mixed selection disables the material rows; the
// two help topics.
#include "app/App.h"
#include "document/Scene.h"
#include "hardscape/decks/DeckStairs.h"
#include "hardscape/decks/DeckStairsPropDlg.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "tools/ToolMgr.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Opens the panel on the default properties or on selected stairs and reads which rows are
// enabled. No deck is needed, as the rows depend only on the stairs' own switches.
class StairsPanels : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->ResetDesign();
        tools = static_cast<ToolMgr*>(App::CreateControl(ClassIds::ToolMgr));
        ToolMgr::SetCurrent(tools);
    }
    void TearDown() override
    {
        // The panel is dropped while the stairs it was opened on still exist.
        panel.reset();
        for (Object* object : objects)
            if (Object::FromHandle(object->Handle()) == object)
                App::DestroyControl(object);
        ToolMgr::SetCurrent(nullptr);
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    DeckStairsPropDlg* Open(std::unique_ptr<DeckStairsPropDlg> made)
    {
        DeckStairsPropDlg* shown = made.get();
        made->Create(host.get());
        made->MoveWindow({0, 0, 300, 900});
        made->ShowWindow(true);
        made->Refresh();
        // Replaces the panel of an earlier call, so a test can open several in turn; a pointer
        // returned before is then no longer valid.
        panel = std::move(made);
        return shown;
    }
    DeckStairs* MakeStairs()
    {
        auto* stairs = new DeckStairs(App::AllocHandle());
        App::AdoptControl(stairs);
        objects.push_back(stairs);
        // The default list is filled before it is applied, so each flight starts with automatic
        // height and the deck's materials whichever test runs first.
        DeckStairs::InitDefaultProps();
        stairs->ApplyDefaults(DeckStairs::DefaultProps());
        return stairs;
    }
    bool RowEnabled(int id)
    {
        UIControl* row = panel->FindControl(id);
        // A row that is not on the panel reads as disabled.
        return row && row->IsEnabled();
    }

    std::vector<Object*> objects;
    PanelDesignHost design;
    ScopedHost<DesignHost> guard{design};
    Scene* scene = nullptr;
    ToolMgr* tools = nullptr;
    std::unique_ptr<PropDlg> panel;
};

} // namespace

TEST_F(StairsPanels, HelpTopicsOfBothPanels)
{
    DeckStairs::InitDefaultProps();
    DeckStairsPropDlg* defaults = Open(std::make_unique<DeckStairsPropDlg>(&DeckStairs::DefaultProps()));
    EXPECT_EQ(defaults->HelpTopic(), 599);
    // The defaults: height found automatically, every material the deck's.
    EXPECT_FALSE(RowEnabled(17));
    EXPECT_FALSE(RowEnabled(24));
    EXPECT_FALSE(RowEnabled(33));
    DeckStairs& stairs = *MakeStairs();
    DeckStairsPropDlg* shown = Open(std::make_unique<DeckStairsPropDlg>(std::vector<Object*>{&stairs}));
    EXPECT_EQ(shown->HelpTopic(), 600);
}

TEST_F(StairsPanels, CheckBoxesEnableTheirRows)
{
    DeckStairs& stairs = *MakeStairs();
    // Each case sets the four switches on the same stairs. In the second, only the riser still
    // uses the deck's material, so rows 17, 24, 33 and 47 open and 36 stays closed.
    struct Case
    {
        bool autoHeight, tread, riser, stringer;
    } cases[] = {{true, true, true, true}, {false, false, true, false}, {true, true, false, true}};
    for (const Case& c : cases) {
        stairs.AutoHeight = c.autoHeight;
        stairs.TreadUseDeck = c.tread;
        stairs.RiserUseDeck = c.riser;
        stairs.StringerUseDeck = c.stringer;
        // A new panel for each case, opened after the switches are set, so its rows are worked out
        // from the current values.
        Open(std::make_unique<DeckStairsPropDlg>(std::vector<Object*>{&stairs}));
        EXPECT_EQ(RowEnabled(17), !c.autoHeight);
        EXPECT_EQ(RowEnabled(24), !c.tread);
        // The tread switch governs two rows, 24 and 33, so both are checked against it.
        EXPECT_EQ(RowEnabled(33), !c.tread);
        EXPECT_EQ(RowEnabled(36), !c.riser);
        EXPECT_EQ(RowEnabled(47), !c.stringer);
    }
}

TEST_F(StairsPanels, MixedValues)
{
    // Two flights that differ in just the two switches under test, selected together so that each
    // switch has no single value.
    DeckStairs& a = *MakeStairs();
    DeckStairs& b = *MakeStairs();
    a.AutoHeight = true;
    b.AutoHeight = false;
    a.RiserUseDeck = true;
    b.RiserUseDeck = false;
    Open(std::make_unique<DeckStairsPropDlg>(std::vector<Object*>{&a, &b}));
    // A mixed "Auto-calculate height" leaves the height open; a mixed material switch closes
    // the material rows.
    EXPECT_TRUE(RowEnabled(17));
    // A material row opens only when the whole selection has its own material; here one flight
    // still uses the deck's, so row 36 stays closed.
    EXPECT_FALSE(RowEnabled(36));
}
