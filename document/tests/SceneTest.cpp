/*
 * Drives one scene through edits, updates, saves and draws, then checks the state it leaves
 * behind. Most tests add boxes with AddBox, call Settle so that the first builds are over before
 * the step under test, and read the counters the boxes keep. Drawing is judged by the calls the
 * renderer records, not by pixels. The renderer and the current tool manager are reached through
 * global access, so tests that change the viewport layout, the frustum or the tool manager put
 * them back before they end.
 */
#include "animation/Effect.h"
#include "animation/EffectLibrary.h"
#include "document/PathUtils.h"
#include "document/SpatialGrid.h"
#include "document/tests/DesignFixture.h"
#include "objects/ClassIds.h"
#include "render/SceneRenderer.h"
#include "tools/ToolMgr.h"

#include <gtest/gtest.h>

#include <algorithm>

using DesignRoot = DesignFixture;

TEST_F(DesignRoot, NewDesignHoldsTheTerrainAndTheNorthArrow)
{
    ASSERT_EQ(scene->Objects().size(), 2u);
    EXPECT_EQ(scene->Objects()[0], static_cast<Object*>(scene->GetTerrain()));
    EXPECT_EQ(scene->Objects()[1], scene->GetCompass());
    EXPECT_EQ(scene->GetCompass()->ClassId(), ClassIds::Compass);
    // The compass comes last in the render order as well, which is kept apart from the object
    // list.
    EXPECT_EQ(scene->GetObjectList().RenderOrder().back(), scene->GetCompass());
    EXPECT_EQ(scene->path, L"Untitled");
    EXPECT_FALSE(scene->modified);
    EXPECT_FLOAT_EQ(scene->GetTerrain()->GetExtent().x, 3000.0f);
}

TEST_F(DesignRoot, LotFollowsPrintScaleAndDrawingSizeWithinLimits)
{
    // A design's lot comes from its settings: saved with them, opened again.
    struct Case
    {
        // A side of the lot is the drawing size times world over paper, held between 120 and
        // 36,000. With 48 to 2 and a drawing of 100 by 10 that is 24 * 100 = 2400 and 24 * 10 =
        // 240. With 1 to 1 the sides of 50 and 80 are both raised to 120.
        float world, paper, width, height;
        float lotX, lotZ;
    } cases[] = {
        {120, 1, 25, 10, 3000, 1200},
        {1, 1, 50, 80, 120, 120},      // below the smallest lot
        {2000, 1, 25, 18, 36000, 36000},  // 50,000 and 36,000: the largest lot
        {48, 2, 100, 10, 2400, 240},
    };
    const std::wstring file = FromNativePath((Home().Path() / "lot.swd").string());
    for (const Case& c : cases) {
        scene->NewDesign();
        settings->PrintScaleWorld = c.world;
        settings->PrintScalePaper = c.paper;
        settings->DrawingSize[0] = c.width;
        settings->DrawingSize[1] = c.height;
        settings->TerrainResIndex = 1;  // coarse cells keep the big lots quick
        ASSERT_TRUE(scene->Save(file, false, false, false, false));
        ASSERT_TRUE(scene->Open(file, false, false));
        const Terrain* terrain = scene->GetTerrain();
        EXPECT_NEAR(terrain->GetExtent().x, c.lotX, 0.01f) << c.world << " " << c.width;
        EXPECT_NEAR(terrain->GetExtent().z, c.lotZ, 0.01f) << c.world << " " << c.height;
        // The grid has to be laid out again with the terrain: a count left from the previous case
        // would not match the new tiles.
        EXPECT_EQ(scene->GetGrid()->CountX(), terrain->TileCountX());
        // Opening replaces the terrain and the compass instead of adding a second pair.
        EXPECT_EQ(scene->Objects().size(), 2u);
    }
    // A new design starts from the defaults again.
    scene->NewDesign();
    // The last case left a lot 2400 wide, so 3000 here cannot be a leftover.
    EXPECT_FLOAT_EQ(scene->GetTerrain()->GetExtent().x, 3000.0f);
}

TEST_F(DesignRoot, UpdateResortsAfterPriorityChanges)
{
    TestBox* a = AddBox({10, 0, 10, 20, 10, 20});
    TestBox* b = AddBox({30, 0, 30, 40, 10, 40});
    Settle();
    // With equal priorities the box added later stands ahead of the earlier one, right after the
    // terrain.
    EXPECT_EQ(scene->Objects()[1], b);
    // Writing the priority does not move the object in the list. The order changes in the first
    // update after MarkUpdateOrderDirty, so code that changes a priority must call that too.
    b->update = 0x17000000;
    Settle();
    EXPECT_EQ(scene->Objects()[1], b);  // not re-sorted until asked
    scene->MarkUpdateOrderDirty();
    Settle();
    EXPECT_EQ(scene->Objects()[1], a);
    EXPECT_EQ(scene->Objects().back(), b);
}

TEST_F(DesignRoot, DirtyAreaCascadeRefreshesOnlyTheNeighboursItReaches)
{
    // Each case changes one object at (100..200) and asks what a neighbour overlapping it, and
    // one far away, get.
    struct Case
    {
        const char* what;
        uint32_t changedPriority;
        uint32_t changedState;
        bool shapesTerrain;
        int neighbourDependency;
        uint32_t neighbourPriority;
        bool absolute;
        // The whole mask the neighbour's rebuild must receive, or 0 for no rebuild at all. It is
        // compared for equality, so a bit too many fails like a bit too few: a terrain shaper
        // gives a model 0x70000, a ground-like object gives it 0x60000, the same without 0x10000.
        uint32_t expected;
    } cases[] = {
        {"terrain shaper, model", 0x04000001, 0, true, 3, 0x15000000, false, 0x70000},
        {"terrain shaper, absolute", 0x04000001, 0, true, 3, 0x15000000, true, 0},
        {"deck, model", 0x0F000000, Object::StateGroundLike, false, 3, 0x15000000, false, 0x60000},
        {"deck, fence", 0x0F000000, Object::StateGroundLike, false, 2, 0x13000000, false, 0x60000},
        {"raised surface, fence", 0x0F000000, Object::StateModelsStandOn, false, 2, 0x13000000, false, 0},
        {"raised surface, model", 0x0F000000, Object::StateModelsStandOn, false, 3, 0x15000000, false, 0x40000},
        {"accent host, accent", 0x0B000000, Object::StateDirtiesAccents, false, 0, 0x17000000, false, 0x1},
        {"plain object, model", 0x16000000, 0, false, 3, 0x15000000, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestBox* changed = AddBox({100, 0, 100, 200, 20, 200}, c.changedPriority);
        changed->SetStateBits(c.changedState, true);
        changed->shapesTerrain = c.shapesTerrain;
        // The boxes share no more than the plane x = 200, which must already count as reached.
        TestBox* neighbour = AddBox({200, 0, 150, 260, 20, 260}, c.neighbourPriority);  // touches
        neighbour->dependency = c.neighbourDependency;
        if (c.absolute)
            neighbour->AdvFlags |= Object::AdvAbsoluteElevation;
        TestBox* far = AddBox({1000, 0, 1000, 1100, 20, 1100}, c.neighbourPriority);
        far->dependency = c.neighbourDependency;
        Settle();
        // The first Settle built the new boxes and counted that. Without this reset those builds
        // would pass for an effect of the change below.
        neighbour->rebuiltWith = far->rebuiltWith = 0;
        neighbour->rebuilds = far->rebuilds = 0;

        changed->MarkChanged(1);
        Settle();
        EXPECT_EQ(neighbour->rebuiltWith, c.expected);
        // One rebuild, however many bits the mask has: the reasons are gathered and not worked off
        // one by one.
        EXPECT_EQ(neighbour->rebuilds, c.expected ? 1 : 0);
        EXPECT_EQ(far->rebuilds, 0);
        // The next case puts its boxes in the same places, so these must go first. Removing an
        // object can refresh its neighbours as well, and the Settle below finishes that before new
        // boxes arrive.
        for (TestBox* box : {changed, neighbour, far})
            scene->RemoveObject(box);
        Settle();
    }
}

TEST_F(DesignRoot, RemovingAnObjectRefreshesWhatStoodOnIt)
{
    TestBox* deck = AddBox({100, 0, 100, 200, 20, 200}, 0x0F000000);
    deck->SetStateBits(Object::StateGroundLike, true);
    // The chair's underside at 20 lies exactly on the deck's top.
    TestBox* chair = AddBox({120, 20, 120, 140, 40, 140}, 0x15000000);
    Settle();
    chair->rebuiltWith = 0;
    scene->RemoveObject(deck);
    Settle();
    // The same mask as in the "deck, model" case above: taking a surface away reaches its
    // neighbours as changing it does.
    EXPECT_EQ(chair->rebuiltWith, 0x60000u);
}

TEST_F(DesignRoot, WhileDraggingOnlyTheDraggedObjectsRebuild)
{
    TestBox* dragged = AddBox({10, 0, 10, 20, 10, 20});
    TestBox* other = AddBox({500, 0, 500, 520, 10, 520});
    Settle();
    dragged->rebuilds = other->rebuilds = 0;
    dragged->BeginEdit();
    // Marked while the drag is running, so this rebuild has to wait until EndEdit.
    other->MarkChanged(1);
    // So far ahead that the check in the loop can pass only if Update itself brings the purge
    // forward.
    App::NextResourcePurge = 1e300;
    for (int frame = 0; frame < 3; ++frame) {
        ++FrameCount;
        scene->Update();
        EXPECT_TRUE(scene->EditedThisFrame());
        // What the drag replaced is released within half a second.
        EXPECT_LE(App::NextResourcePurge, App::GetMilliseconds() / 1000.0 + 0.5);
    }
    // One rebuild for each of the three frames, though the box was never marked as changed.
    EXPECT_EQ(dragged->rebuilds, 3);
    EXPECT_EQ(other->rebuilds, 0);
    dragged->EndEdit();
    Settle();
    // The change held back during the drag is not lost, and it is worked off once.
    EXPECT_EQ(other->rebuilds, 1);
    EXPECT_FALSE(scene->EditedThisFrame());
}

TEST_F(DesignRoot, SettlesOnceAfterRebuildsAndAnimatesEveryFrame)
{
    TestBox* a = AddBox({10, 0, 10, 20, 10, 20});
    TestBox* b = AddBox({30, 0, 30, 40, 10, 40});
    ++FrameCount;
    scene->Update();  // rebuilds both
    EXPECT_EQ(scene->settledCount, 0);
    // Non-zero while a rebuild still waits for the scene to settle. It returns to 0 afterwards, as
    // checked below.
    EXPECT_NE(scene->LastRebuildFrame(), 0u);
    // Every object animates before any post-updates.
    EXPECT_LT(std::max(a->animated, b->animated), std::min(a->postUpdated, b->postUpdated));
    for (int frame = 0; frame < 4; ++frame) {
        ++FrameCount;
        scene->Update();
    }
    // Several quiet frames have passed, yet settling is counted once and not per frame.
    EXPECT_EQ(scene->settledCount, 1);
    EXPECT_EQ(scene->LastRebuildFrame(), 0u);
    EXPECT_TRUE(Box3IsEmpty(scene->GetDesignBounds()));
    EXPECT_FALSE(a->HasState(Object::StateNotBuilt));
    EXPECT_EQ(a->rebuilds, 1);
}

// The property panel does not exist yet: a counter stands in for it.
TEST_F(DesignRoot, StandInPanelCountsOneRefreshPerSelectionChange)
{
    TestBox* a = AddBox({10, 0, 10, 20, 10, 20});
    Settle();
    // Taken after the first Settle, so refreshes caused by adding the box do not count.
    const int before = scene->propertyPanelRefreshes;
    a->Select(true);
    Settle();
    EXPECT_EQ(scene->propertyPanelRefreshes, before + 1);
}

TEST_F(DesignRoot, DrawGoesByRenderOrderAndPass)
{
    TestBox* hidden = AddBox({10, 0, 10, 20, 10, 20});
    TestBox* shown = AddBox({30, 0, 30, 40, 10, 40});
    // View kind 0 is the plan view, the one this flag governs.
    hidden->AdvFlags &= ~Object::AdvRenderPlan;
    Settle();
    SceneRenderer& renderer = GetSceneRenderer();
    renderer.records.clear();
    renderer.viewKind = 0;
    renderer.pass = 1;
    scene->AddDebugLine({0, 0, 0}, {1, 1, 1}, 0xFF00FF00);
    scene->AddDebugBox({0, 0, 0, 1, 2, 3}, 0xFF0000FF);
    scene->Draw();
    std::vector<const Control*> drawn;
    bool grid = false;
    int lines = 0;
    for (const SceneRenderer::Record& r : renderer.records) {
        if (r.call == SceneRenderer::Call::Object)
            drawn.push_back(r.control);
        grid |= r.call == SceneRenderer::Call::Grid;
        lines += r.call == SceneRenderer::Call::Lines ? r.count : 0;
    }
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], scene->GetTerrain());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), shown), drawn.end());
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), hidden), drawn.end());
    EXPECT_TRUE(grid);
    // The records count end points, not edges: 2 for the single line and 12 * 2 = 24 for the box.
    EXPECT_EQ(lines, 2 + 24);  // a box's twelve edges

    // Flat topology says so in the perspective view: at the top left, or above the bottom in
    // viewport layout 5.
    settings->TerrainResIndex = 1;
    for (const int layout : {0, 5}) {
        renderer.records.clear();
        renderer.viewKind = 2;
        renderer.viewportLayout = layout;
        scene->Draw();
        const auto caption = std::find_if(renderer.records.begin(), renderer.records.end(), [](const auto& r) {
            return r.call == SceneRenderer::Call::Caption && r.text == L"Topology Disabled";
        });
        ASSERT_NE(caption, renderer.records.end());
        EXPECT_EQ(caption->rect.minX, 10);
        EXPECT_EQ(caption->rect.minY, layout == 5 ? -32 : 10);
    }
    renderer.viewportLayout = 0;
}

TEST_F(DesignRoot, OnlyObjectsTheRenderDrawsRegisterMirrors)
{
    TestBox* shown = AddBox({10, 0, 10, 20, 10, 20});
    TestBox* planOnly = AddBox({30, 0, 30, 40, 10, 40});
    // Starts at x = 5000, beyond the frustum set below, which ends at 3000.
    TestBox* outside = AddBox({5000, 0, 5000, 5010, 10, 5010});
    planOnly->AdvFlags &= ~Object::AdvRenderPerspective;
    Settle();
    SceneRenderer& renderer = GetSceneRenderer();
    renderer.viewKind = 2;
    renderer.pass = 1;
    renderer.frustum = {0, -100, 0, 3000, 1000, 3000};
    scene->RegisterMirrors();
    EXPECT_EQ(shown->mirrorRounds, 1);
    EXPECT_EQ(planOnly->mirrorRounds, 0);
    EXPECT_EQ(outside->mirrorRounds, 0);

    // The plan view shows what the perspective hides.
    renderer.viewKind = 0;
    scene->RegisterMirrors();
    // The rounds add up over both calls: this box registers in each view, the plan-only box just
    // in the second.
    EXPECT_EQ(shown->mirrorRounds, 2);
    EXPECT_EQ(planOnly->mirrorRounds, 1);
    renderer.viewKind = 2;
    // Opens the frustum fully again, so that later use of the renderer is not cut to this test's
    // box.
    renderer.frustum = {-kNone, -kNone, -kNone, kNone, kNone, kNone};
}

TEST_F(DesignRoot, WaterfallSoundsKeepTheirDistance)
{
    scene->GetEffectLibrary().AddDefinition(L"sound_waterfall_slow", L"Sound");
    EXPECT_NE(scene->AddWaterfallSound({0, 0, 0}, nullptr), nullptr);
    // At 200 from the first sound the spot is refused, at 300 it is accepted, so the least
    // distance lies between.
    EXPECT_EQ(scene->AddWaterfallSound({200, 0, 0}, nullptr), nullptr);
    Effect* far = scene->AddWaterfallSound({300, 0, 0}, nullptr);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(scene->GetEffectList().size(), 2u);

    // Released twice, deleted once: the second call finds it in no list.
    std::vector<ObjectHandle> handles = {far->Handle()};
    scene->ReleaseEffects(handles);
    EXPECT_TRUE(handles.empty());
    EXPECT_EQ(scene->GetEffectList().size(), 1u);
    // The pointer may still be used here because a release only queues the deletion, which
    // DeletePendingControls carries out below.
    scene->ReleaseObjectHandle(far);
    EXPECT_EQ(scene->GetEffectList().size(), 1u);
    App::DeletePendingControls();
    // The spot is free again.
    EXPECT_NE(scene->AddWaterfallSound({300, 0, 0}, nullptr), nullptr);
}

TEST_F(DesignRoot, EffectsOfOtherTypesAreNoWaterfallSounds)
{
    // The right name with another type: the name alone must not be enough, and the refused effect
    // must not stay in the list.
    scene->GetEffectLibrary().AddDefinition(L"sound_waterfall_slow", L"Fire");
    scene->GetEffectLibrary().AddDefinition(L"sparks", L"Particle");
    EXPECT_EQ(scene->AddWaterfallSound({0, 0, 0}, nullptr), nullptr);
    EXPECT_TRUE(scene->GetEffectList().empty());
    Effect* sparks = scene->AddEffect(L"sparks", {1, 2, 3}, {0, 1, 0}, nullptr);
    ASSERT_NE(sparks, nullptr);
    // The definition's type, not its name, chooses the class that is created.
    EXPECT_EQ(sparks->ClassId(), ClassIds::ParticleEmitter);
    EXPECT_EQ(scene->AddEffect(L"unknown", {}, {}, nullptr), nullptr);
}

TEST_F(DesignRoot, SelectionBoundsFallBackToTheTerrain)
{
    Box3 box;
    scene->GetSelectionBounds(box);
    EXPECT_FLOAT_EQ(box.maxX, scene->GetTerrain()->GetExtent().x);
    TestBox* a = AddBox({10, 0, 10, 20, 10, 20});
    TestBox* b = AddBox({30, 5, 30, 40, 15, 40});
    // Left unselected on purpose: it reaches to 60, so a maxZ of 40 shows that it was not taken
    // in.
    AddBox({50, 0, 50, 60, 10, 60});
    a->Select(true);
    b->Select(true);
    scene->GetSelectionBounds(box);
    EXPECT_FLOAT_EQ(box.minX, 10);
    // The height comes from the second box and minX from the first, so the result is the union of
    // both.
    EXPECT_FLOAT_EQ(box.maxY, 15);
    EXPECT_FLOAT_EQ(box.maxZ, 40);
}

// The help window does not exist yet: the topic that would be shown stands in for it.
TEST_F(DesignRoot, StandInHelpGetsTheToolsTopicElseTheGeneralOne)
{
    EXPECT_EQ(scene->ShowContextHelp(), 1829);
    auto* tools = static_cast<ToolMgr*>(App::CreateControl(ClassIds::ToolMgr));
    ToolMgr::SetCurrent(tools);
    tools->SetHelpTopic(2044);
    EXPECT_EQ(scene->ShowContextHelp(), 2044);
    // A running walkthrough goes before the tool's topic, which is still set to 2044.
    scene->walkthroughRunning = true;
    EXPECT_EQ(scene->ShowContextHelp(), 0);
    ToolMgr::SetCurrent(nullptr);
}

namespace {
// Boxes of two classes that answer the tools' prompts of their own: the prompt with the box's
// mark added.
class PromptBox : public TestBox
{
public:
    PromptBox(int classId, int mark) : m_classId(classId), m_mark(mark) {}
    int ClassId() const override { return m_classId; }
    // For tool 5 and prompt 1701 a box with mark 2 answers 1703. For other tools the prompt comes
    // back unchanged.
    int GetToolPrompt(int toolId, int promptId) const override { return toolId == 5 ? promptId + m_mark : promptId; }

private:
    int m_classId, m_mark;
};
} // namespace

TEST_F(DesignRoot, ASelectionOfOneClassGivesItsLastObjectsToolPrompt)
{
    // The test owns these boxes and the scene holds plain pointers to them, which is why they are
    // removed from the scene at the end, before this vector destroys them.
    std::vector<std::unique_ptr<PromptBox>> owned;
    auto add = [&](int classId, int mark) {
        owned.push_back(std::make_unique<PromptBox>(classId, mark));
        scene->AddObject(owned.back().get());
        return owned.back().get();
    };
    PromptBox* a = add(ClassIds::RoamCam, 1);
    PromptBox* b = add(ClassIds::RoamCam, 2);
    PromptBox* other = add(ClassIds::Patio, 3);
    PromptBox* hidden = add(ClassIds::Patio, 4);
    // Its class differs from that of a and b, so if it counted, selecting it with them would make
    // two classes and give 1701.
    hidden->SetStateBits(Object::StateNoSelectAll, true);
    // "Last" is by the design's object list.
    const std::vector<Object*>& list = scene->Objects();
    const auto place = [&](Object* o) { return std::find(list.begin(), list.end(), o) - list.begin(); };
    // Worked out from the list because the order of adding does not settle it: a box added later
    // can stand ahead of an earlier one.
    const int last = place(a) > place(b) ? 1702 : 1703;
    struct Case
    {
        std::vector<PromptBox*> selected;
        int tool, expected;
    };
    const Case cases[] = {
        {{}, 5, 1701},                // nothing selected: the tool's own
        {{a}, 5, 1702},               // one object answers
        {{a, b}, 5, last},            // one class: the last of them answers
        {{a, other}, 5, 1701},        // two classes: the tool's own
        {{a, b, hidden}, 5, last},    // objects kept out of selections do not count
        {{a}, 8, 1701},               // the object keeps other tools' prompts
    };
    for (const Case& c : cases) {
        scene->ClearSelection();
        for (PromptBox* o : c.selected)
            o->Select(true);
        EXPECT_EQ(scene->GetSelectionToolPrompt(c.tool, 1701), c.expected) << c.selected.size() << " " << c.tool;
    }
    scene->ClearSelection();
    for (const auto& o : owned)
        scene->RemoveObject(o.get());
}
