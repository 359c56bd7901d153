// The deck panel: railing and point editing take turns with their tools, the default switches
// enable their rows, and the help topics of the two kinds of panel.
#include "app/App.h"
#include "document/Scene.h"
#include "hardscape/decks/AddDeckTool.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/DeckPropDlg.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "shape/Curve.h"
#include "tools/ToolMgr.h"
#include "ui/UIToggle.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const std::vector<Vec3> kDeckSquare{{0, 0, 0}, {240, 0, 0}, {240, 0, 120}, {0, 0, 120}};

// Panels over real decks in an empty design. UiTest's SetUp runs first because Open creates the
// panel on its host; the scene and the tool manager are then made current, since the edit switches
// act on both.
class DeckPanels : public UiTest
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
        // The panel goes before the decks it was opened on, and the current tool manager and scene
        // are cleared only after the decks are gone.
        panel.reset();
        for (Object* object : objects)
            if (Object::FromHandle(object->Handle()) == object)
                App::DestroyControl(object);
        ToolMgr::SetCurrent(nullptr);
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    // Takes over the panel and returns a plain pointer to it, which holds until the next Open or
    // TearDown. The previous panel is destroyed only when the new one is already shown, at the
    // assignment to the member.
    DeckPropDlg* Open(std::unique_ptr<DeckPropDlg> made)
    {
        DeckPropDlg* shown = made.get();
        made->Create(host.get());
        made->MoveWindow({0, 0, 300, 600});
        made->ShowWindow(true);
        made->Refresh();
        panel = std::move(made);
        return shown;
    }
    // The deck gets a handle and is adopted by the app so that it can be found by that handle; the
    // list lets TearDown destroy it. It is not added to the scene.
    Deck* MakeDeck()
    {
        auto* deck = new Deck(App::AllocHandle());
        App::AdoptControl(deck);
        objects.push_back(deck);
        deck->GetShape()->SetFromPoints(kIdentityMatrix, kDeckSquare, {0, 0, 0, 0}, true);
        return deck;
    }
    // A toggle with state -1 counts as not offered even if it is enabled, and so does an id that
    // has no toggle.
    bool Offered(int id)
    {
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(id));
        return toggle && toggle->state != -1 && toggle->IsEnabled();
    }
    int State(int id)
    {
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(id));
        // A value apart from the -1 and 1 used here, so a missing toggle cannot pass for one that
        // is switched on.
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
    ToolMgr* tools = nullptr;
    std::unique_ptr<PropDlg> panel;
};

} // namespace

// The first panel edits the default property list, with no deck behind it whose points or railing
// could be edited; the second has one deck selected, so both switches appear.
TEST_F(DeckPanels, DefaultsPanelOffersNoEditingAndItsOwnHelp)
{
    Deck::InitDefaultProps();
    DeckPropDlg* dlg = Open(std::make_unique<DeckPropDlg>(&Deck::DefaultProps()));
    EXPECT_EQ(dlg->HelpTopic(), 597);
    EXPECT_FALSE(Offered(DeckPropDlg::kToggleRailingRow));
    EXPECT_FALSE(Offered(DeckPropDlg::kEditPointsRow));
    Deck& deck = *MakeDeck();
    DeckPropDlg* shown = Open(std::make_unique<DeckPropDlg>(std::vector<Object*>{&deck}));
    EXPECT_EQ(shown->HelpTopic(), 598);
    EXPECT_TRUE(Offered(DeckPropDlg::kToggleRailingRow));
    EXPECT_TRUE(Offered(DeckPropDlg::kEditPointsRow));
    EXPECT_TRUE(RowEnabled(DeckPropDlg::kSaveStyleRow));
}

TEST_F(DeckPanels, RailingAndPointEditingTakeTurns)
{
    Deck& deck = *MakeDeck();
    DeckPropDlg* dlg = Open(std::make_unique<DeckPropDlg>(std::vector<Object*>{&deck}));
    dlg->OnControlChanged(DeckPropDlg::kEditPointsRow);
    EXPECT_TRUE(scene->editPointsMode);
    // PlanMode follows the active editing: 1 for points, 2 for railing, 0 for neither.
    EXPECT_EQ(deck.PlanMode, 1);
    EXPECT_EQ(State(DeckPropDlg::kEditPointsRow), 1);

    // Toggle Railing releases Edit Points first, then the railing tool takes over.
    dlg->OnControlChanged(DeckPropDlg::kToggleRailingRow);
    EXPECT_FALSE(scene->editPointsMode);
    EXPECT_NE(State(DeckPropDlg::kEditPointsRow), 1);
    EXPECT_EQ(State(DeckPropDlg::kToggleRailingRow), 1);
    EXPECT_EQ(deck.PlanMode, 2);
    EXPECT_EQ(tools->GetCurrentTool(), 77);

    // Again: back to select and move.
    dlg->OnControlChanged(DeckPropDlg::kToggleRailingRow);
    EXPECT_NE(State(DeckPropDlg::kToggleRailingRow), 1);
    EXPECT_EQ(deck.PlanMode, 0);
    EXPECT_EQ(tools->GetCurrentTool(), 5);
}

TEST_F(DeckPanels, DefaultSwitchesEnableTheirRows)
{
    Deck& deck = *MakeDeck();
    deck.style.DefaultRailPosts = false;
    deck.style.RailPostInside = true;
    deck.style.DefaultTopRail = true;
    deck.style.AddSkirting = false;
    Open(std::make_unique<DeckPropDlg>(std::vector<Object*>{&deck}));
    EXPECT_TRUE(RowEnabled(54));
    EXPECT_TRUE(RowEnabled(57)) << "inside posts take a base trim";
    EXPECT_FALSE(RowEnabled(63)) << "the default top rail";
    EXPECT_FALSE(RowEnabled(100)) << "no skirting";
    // "Outside" disables the base trim.
    deck.SetProperty(58, L"1");
    EXPECT_FALSE(deck.style.RailPostInside);
    panel->Refresh();
    EXPECT_FALSE(RowEnabled(57));
    EXPECT_TRUE(RowEnabled(56));
    // Turning the default posts back on closes row 54, which was open at the start of the test.
    deck.SetProperty(52, L"1");
    panel->Refresh();
    EXPECT_FALSE(RowEnabled(54));
}

TEST_F(DeckPanels, AToolOutlineOfTwoPointsMakesNothingAndFourFlagEveryEdge)
{
    // This deck stays out of the scene, so the search of the scene's objects below can only meet a
    // deck made by the tool.
    Deck deck;
    deck.CreateFromPoints(kDeckSquare, {0, 0, 0, 0});
    ASSERT_EQ(deck.GetShape()->curves.size(), 1u);
    ASSERT_EQ(deck.GetShape()->curves[0]->points.size(), 4u);
    for (const CurvePoint& p : deck.GetShape()->curves[0]->points)
        EXPECT_GT(p.data[0], 0.0f);
    AddDeckTool tool;
    tool.points = {{0, 0, 0}, {240, 0, 0}};
    tool.pointValues = {0, 0};
    tool.FinishOutline(true);
    for (Object* object : scene->GetObjectList().UpdateOrder())
        EXPECT_FALSE(object && object->IsKindOf(Deck::kClassId));
    EXPECT_EQ(tool.points.size(), 2u) << "kept for more clicks";
}
