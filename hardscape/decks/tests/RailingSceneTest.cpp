// Railings and deck railings in a design: drawn with the railing tool, toggled edge by edge
// with the deck railing tool; the railing panel's rules.
#include "app/App.h"
#include "document/Cmd.h"
#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/decks/AddRailingTool.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/RailProfileCatalog.h"
#include "hardscape/decks/Railing.h"
#include "hardscape/decks/RailingPropDlg.h"
#include "hardscape/regions/Patio.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/WindowMessages.h"
#include "shape/Curve.h"
#include "shape/SubObjectId.h"
#include "tools/DeckRailingTool.h"
#include "tools/tests/FakeToolHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Runs the railing tools and the panel against the fixture's scene. The two nested hosts hand out
// that scene, carry out commands and report held keys; they are separate types without a pointer
// to the fixture, so they share its state through the static members.
class RailingScene : public DesignFixture
{
protected:
    struct Design : FakeDesignHost
    {
        Scene* OpenDesign() override { return s_scene; }
        // Carries the command out at once and keeps it, so that a test can count the steps and
        // undo them later.
        void DoCommand(std::unique_ptr<Cmd> command) override
        {
            command->Do();
            s_done.push_back(std::move(command));
        }
    };
    struct Tools : TableToolHost
    {
        // The held keys are a bit mask, so one key is found even when others are held with it.
        bool KeyHeld(unsigned modifier) override { return (s_modifiers & modifier) != 0; }
    };
    Design m_design;
    Tools m_tools;
    // Optional, so that a guard can be installed after the base fixture is set up and removed
    // before it is torn down.
    std::optional<ScopedHost<DesignHost>> m_designGuard;
    std::optional<ScopedHost<ToolHost>> m_toolGuard;

    void SetUp() override
    {
        DesignFixture::SetUp();
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        SetProgramFolder(FromNativePath(source));
        SuperFileMgr::Create();
        // Statics outlive a test, so all three are set afresh before the hosts that read them are
        // installed.
        s_scene = scene;
        s_done.clear();
        s_modifiers = 0;
        m_designGuard.emplace(m_design);
        m_toolGuard.emplace(m_tools);
    }
    void TearDown() override
    {
        // The guards go in the reverse order of their making, and the kept commands are freed
        // before the base fixture is torn down. After a failed set-up the guards are empty and
        // reset does nothing.
        m_toolGuard.reset();
        m_designGuard.reset();
        s_done.clear();
        DesignFixture::TearDown();
    }
    // Compares the exact class id before the cast, so an object with another id is left out even
    // if its class derives from this one.
    template <class Class>
    std::vector<Class*> All()
    {
        std::vector<Class*> found;
        for (Object* o : scene->GetObjectList().UpdateOrder())
            if (o->ClassId() == Class::kClassId)
                found.push_back(static_cast<Class*>(o));
        return found;
    }

    inline static Scene* s_scene = nullptr;
    inline static std::vector<std::unique_ptr<Cmd>> s_done;
    inline static unsigned s_modifiers = 0;
};

} // namespace

TEST_F(RailingScene, ToolMakesNothingFromOnePointOpenFromTwoClosedFromThree)
{
    AddRailingTool tool;
    EXPECT_EQ(tool.GetPromptId(), 1604);
    EXPECT_EQ(tool.GetClassId(), Railing::kClassId);
    // New points take the defaults' curve type: Spline.
    EXPECT_EQ(tool.GetPointValue(), 1);
    struct Case
    {
        // The railings count is the total in the scene after the case, not the number made by it.
        std::vector<Vec3> points;
        bool closed;
        size_t railings;
    };
    const Case cases[] = {
        {{{0, 0, 0}}, false, 0},
        {{{0, 0, 0}, {120, 0, 0}}, false, 1},
        {{{0, 0, 0}, {120, 0, 0}, {120, 0, 120}}, true, 2},
    };
    std::vector<Railing*> seen;
    for (const Case& c : cases) {
        tool.points = c.points;
        // FinishOutline gets one value for each point, so both lists are given the same length.
        tool.pointValues.assign(c.points.size(), 1);
        tool.FinishOutline(c.closed);
        const std::vector<Railing*> now = All<Railing>();
        ASSERT_EQ(now.size(), c.railings);
        // The tool must drop its points once a railing is made; after the single point, which
        // makes none, either state is accepted.
        EXPECT_TRUE(tool.points.empty() || c.railings == 0);
        // Railings of earlier cases stay in the scene, so the new one is the one that was not seen
        // before.
        Railing* made = nullptr;
        for (Railing* r : now)
            if (std::find(seen.begin(), seen.end(), r) == seen.end())
                made = r;
        seen = now;
        if (c.railings > 0) {
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->IsClosed(), c.closed);
            EXPECT_EQ(made->GetShape()->curves[0]->points.size(), c.points.size());
            EXPECT_EQ(made->GetShape()->curves[0]->points[0].type, 1);
        }
    }
}

TEST_F(RailingScene, DeckRailingToolCtrlClickSetsEveryEdgeInOneStep)
{
    auto* deck = static_cast<Deck*>(App::CreateControl(Deck::kClassId));
    deck->CreateFromPoints({{0, 0, 0}, {240, 0, 0}, {240, 0, 120}, {0, 0, 120}}, {0, 0, 0, 0});
    scene->AddObject(deck);
    Settle();
    std::vector<CurvePoint>& points = deck->GetShape()->curves[0]->points;
    ASSERT_EQ(points.size(), 4u);
    // data[0] of a point is the railing flag of the edge that starts there, so the flags are now
    // 1, 1, 0, 1.
    points[2].data[0] = 0;  // one edge already bare
    DeckRailingTool tool;
    EXPECT_EQ(tool.GetPromptId(), 1802);
    EXPECT_TRUE(tool.AcceptsClass(Deck::kClassId));
    EXPECT_FALSE(tool.AcceptsClass(Patio::kClassId));
    EXPECT_FALSE(tool.AcceptsClass(Railing::kClassId));
    tool.hoverObject = deck->Handle();
    // The cases build on each other: each starts from the flags the one before it left. With Ctrl,
    // the state of the clicked edge decides what all four are set to.
    struct Case
    {
        int edge;
        unsigned modifiers;
        std::vector<float> after;
    } cases[] = {
        {0, MK_CONTROL, {0, 0, 0, 0}},  // a railed edge: all off
        {1, MK_CONTROL, {1, 1, 1, 1}},  // a bare one: all on
        {3, 0, {1, 1, 1, 0}},           // a plain click: that edge alone
    };
    size_t steps = 0;
    for (const Case& c : cases) {
        s_modifiers = c.modifiers;
        tool.hoverEdge = SubObjectId::Make(c.edge, 0, 0);
        tool.ToggleEdge();
        // One command per click, however many edges it changes. The undo calls below index s_done,
        // so a wrong count has to stop the test.
        ASSERT_EQ(s_done.size(), ++steps) << c.edge;
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(points[i].data[0], c.after[i]) << c.edge << " " << i;
    }
    // Undone newest first, the flags go from 1, 1, 1, 0 to all on, then all off, then back to 1,
    // 1, 0, 1, with the edge cleared by hand still bare.
    s_done[2]->Undo();
    s_done[1]->Undo();
    s_done[0]->Undo();
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i].data[0], i == 2 ? 0.0f : 1.0f) << i;
    // The next build lays out the railings along the flags: the edges of 240, 120 and 120.
    deck->MarkChanged(1);
    Settle();
    EXPECT_NEAR(deck->RailingLength, 480.0f, 0.5f);
}

TEST_F(RailingScene, PanelRules)
{
    RailProfileCatalog& tops = GetTopRailCatalog();
    tops.Load();
    int chrome = -1;
    // The profile is looked up by its flag, so the test does not depend on its place in the
    // catalog.
    for (size_t i = 0; i < tops.profiles.size(); ++i)
        if (tops.profiles[i].chrome)
            chrome = int(i);
    ASSERT_GE(chrome, 0);
    auto* a = static_cast<Railing*>(App::CreateControl(Railing::kClassId));
    auto* b = static_cast<Railing*>(App::CreateControl(Railing::kClassId));
    scene->AddObject(a);
    scene->AddObject(b);
    // IsRowEnabled takes both the rows shown and the selected objects, so the list has to be read
    // again after a change to the railing it came from.
    PropList shown;
    a->GetProps(shown);
    const std::vector<Object*> one{a}, two{a, b};
    // The defaults panel and a selection's panel open help topics of their own.
    EXPECT_EQ(RailingPropDlg::ForDefaults()->HelpTopic(), 1118);
    EXPECT_EQ(RailingPropDlg::ForSelection(one)->HelpTopic(), 1119);
    // Saving a style needs a single railing to take it from; with two selected the row is closed.
    EXPECT_TRUE(RailingPropDlg::IsRowEnabled(RailingPropDlg::kSaveStyleRow, shown, one));
    EXPECT_FALSE(RailingPropDlg::IsRowEnabled(RailingPropDlg::kSaveStyleRow, shown, two));
    // "Use default balusters" checked: the model, width, spacing rows and the material button.
    for (int id : {37, 38, 39, 40})
        EXPECT_FALSE(RailingPropDlg::IsRowEnabled(id, shown, one)) << id;
    a->SetProperty(36, L"0");
    b->SetProperty(36, L"0");
    // Row 36 is now "0" on both railings, and the fresh list shows it, which opens the four rows.
    shown.clear();
    a->GetProps(shown);
    for (int id : {37, 38, 39, 40})
        EXPECT_TRUE(RailingPropDlg::IsRowEnabled(id, shown, two)) << id;
    // Different models: no shared material list.
    b->SetProperty(37, L"data\\deck_fence\\baluster\\Spindle2.bfm");
    EXPECT_FALSE(RailingPropDlg::IsRowEnabled(40, shown, two));
    // A chrome top rail brings its own material.
    EXPECT_TRUE(RailingPropDlg::IsRowEnabled(29, shown, one));
    a->SetProperty(30, std::to_wstring(chrome));
    shown.clear();
    a->GetProps(shown);
    EXPECT_FALSE(RailingPropDlg::IsRowEnabled(29, shown, one));
    // Row 33 stays open: the chrome top rail closes row 29 and leaves this one alone.
    EXPECT_TRUE(RailingPropDlg::IsRowEnabled(33, shown, one));
}
