// The deck stairs tool driven through a view from high above a deck: over bare ground its preview
// sits on the nearest deck edge, a click adds the stairs there, Ctrl keeps the tool for more,
// and a cancel leaves no stairs behind.
#include "app/App.h"
#include "document/Cmd.h"
#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/decks/AddDeckStairsTool.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/DeckStairs.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "terrain/Terrain.h"
#include "tools/tests/FakeToolHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

class StairsToolPlacing : public DesignFixture
{
protected:
    struct Design : MaterialRowsDesignHost
    {
        Scene* OpenDesign() override { return App::GetScene(); }
        void DoCommand(std::unique_ptr<Cmd> command) override
        {
            command->Do();
            done.push_back(std::move(command));
        }
        uint32_t FrameNumber() override { return 100; }
        std::vector<std::unique_ptr<Cmd>> done;
    };
    struct Tools : TableToolHost
    {
        bool KeyHeld(unsigned key) override { return ctrl && key == MK_CONTROL; }
        bool ctrl = false;
    };

    void SetUp() override
    {
        DesignFixture::SetUp();
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        SetProgramFolder(FromNativePath(source));
        SuperFileMgr::Create();
        designGuard.emplace(design);
        toolGuard.emplace(tools);
        DeckStairs::InitDefaultProps();
        const Box3 lot = scene->GetTerrain()->GetBounds3D();
        centre = {(lot.minX + lot.maxX) / 2, 0, (lot.minZ + lot.maxZ) / 2};
    }
    void TearDown() override
    {
        view.reset();
        toolGuard.reset();
        designGuard.reset();
        design.done.clear();
        DesignFixture::TearDown();
    }

    // A 240 x 120 deck 48 above the ground about the lot's centre; its south edge at z - 60.
    Deck* NewDeck()
    {
        auto* deck = static_cast<Deck*>(App::CreateControl(Deck::kClassId));
        const float x = centre.x, z = centre.z;
        deck->CreateFromPoints({{x - 120, 0, z - 60}, {x + 120, 0, z - 60}, {x + 120, 0, z + 60}, {x - 120, 0, z + 60}},
                               {0, 0, 0, 0});
        deck->Elevation = 48;
        scene->AddObject(deck);
        Settle();
        return deck;
    }

    // The view looks straight down on the point; the middle of its 400 x 200 pixels is over it.
    void LookDownOn(const Vec3& at)
    {
        viewport.Resize(400, 200);
        view = std::make_unique<View>();
        view->SetViewport(&viewport);
        view->cameras[2].eye = {at.x, 2400, at.z + 1};
        view->cameras[2].target = {at.x, 0, at.z};
        view->currentView = 2;
        view->UpdateCamera();
    }

    std::vector<DeckStairs*> StairsInDesign() const
    {
        std::vector<DeckStairs*> found;
        for (Object* o : scene->GetObjectList().UpdateOrder())
            if (o && o->ClassId() == DeckStairs::kClassId && !o->HasState(Object::StateRemoved))
                found.push_back(static_cast<DeckStairs*>(o));
        return found;
    }

    Design design;
    Tools tools;
    std::optional<ScopedHost<DesignHost>> designGuard;
    std::optional<ScopedHost<ToolHost>> toolGuard;
    Viewport viewport;
    std::unique_ptr<View> view;
    Vec3 centre{0, 0, 0};
};

} // namespace

TEST_F(StairsToolPlacing, OverBareGroundThePreviewSitsOnTheNearestEdgeAndAClickAddsIt)
{
    Deck* deck = NewDeck();
    // 100 south of the deck's south edge, over bare ground, 30 east of its middle.
    const Vec3 bare{centre.x + 30, 0, centre.z - 160};
    LookDownOn(bare);
    AddDeckStairsTool tool;
    ASSERT_TRUE(tool.Activate());
    tool.OnMouseMove(200, 100);
    ASSERT_NE(tool.Preview, nullptr);
    EXPECT_EQ(tool.Preview->GetHost(), deck);
    // The nearest point of the outline: straight north on the south edge.
    EXPECT_NEAR(tool.Preview->hostPosition.position.x, bare.x, 1.0f);
    EXPECT_NEAR(tool.Preview->hostPosition.position.z, centre.z - 60, 0.5f);
    EXPECT_FLOAT_EQ(tool.Preview->Width, 36.0f);
    EXPECT_TRUE(StairsInDesign().empty()) << "a preview is not part of the design";

    tool.OnLButtonDown(200, 100);
    ASSERT_EQ(design.done.size(), 1u);
    EXPECT_EQ(tool.Preview, nullptr);
    tool.Deactivate();
    Settle();
    const std::vector<DeckStairs*> added = StairsInDesign();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->GetHost(), deck);
    EXPECT_NEAR(added[0]->hostPosition.position.z, centre.z - 60, 0.5f);
    EXPECT_EQ(deck->AttachedStairs, std::vector<ObjectHandle>{added[0]->Handle()});
    EXPECT_FALSE(added[0]->IsEditing());
    // 48 to the ground at rise 7: trunc(47.99 / 7) = 6 treads.
    EXPECT_EQ(added[0]->TreadCount, 6);
}

TEST_F(StairsToolPlacing, CtrlKeepsTheToolAndCancelLeavesNoStairs)
{
    Deck* deck = NewDeck();
    LookDownOn({centre.x - 60, 0, centre.z - 160});
    AddDeckStairsTool tool;
    ASSERT_TRUE(tool.Activate());
    tools.ctrl = true;
    tool.OnMouseMove(200, 100);
    tool.OnLButtonDown(200, 100);
    ASSERT_EQ(design.done.size(), 1u);
    EXPECT_TRUE(tool.continueAfterAdd);
    // The next frame takes up placing again: a fresh preview and a second click adds it.
    tool.Update();
    tool.OnMouseMove(100, 100);
    ASSERT_NE(tool.Preview, nullptr);
    tool.OnLButtonDown(100, 100);
    EXPECT_EQ(design.done.size(), 2u);
    tools.ctrl = false;

    // A preview shown, then cancelled: no stairs left of it, the deck lists only the two added.
    tool.Update();
    tool.OnMouseMove(300, 100);
    ASSERT_NE(tool.Preview, nullptr);
    tool.Cancel();
    EXPECT_EQ(tool.Preview, nullptr);
    Settle();
    EXPECT_EQ(design.done.size(), 2u);
    EXPECT_EQ(StairsInDesign().size(), 2u);
    EXPECT_EQ(deck->AttachedStairs.size(), 2u);
}
