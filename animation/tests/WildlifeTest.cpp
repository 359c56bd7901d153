// The walkthrough's birds and butterflies: how many by the wildlife amount, which perches the
// models' bird parts give, that perches close together or under a roof keep birds apart or
// away, how a flight grows and shrinks, and where butterflies start.
#include "animation/Bird.h"
#include "animation/BirdFlock.h"
#include "animation/BirdPerch.h"
#include "animation/Butterfly.h"
#include "app/App.h"
#include "document/Scene.h"
#include "document/tests/DesignFixture.h"
#include "document/tests/FakeDocumentHost.h"
#include "objects/ClassIds.h"
#include "objects/ObjectTable.h"
#include "render/View.h"
#include "render/tests/FakeRenderHost.h"

#include <gtest/gtest.h>

namespace {

// A clock the test moves by hand.
struct WildlifeClock : FakeRenderHost
{
    float now = 100, step = 1.0f / 30;
    float SimulationTime() override { return now; }
    float FrameStep() override { return step; }
};

// A placed thing with a handle that perches can name: a box picked on its faces' entry point.
class WildlifeHost : public Object
{
public:
    explicit WildlifeHost(Box3 b) : Object(App::AllocHandle()), box(b) { App::AdoptControl(this); }
    Box3 GetBounds3D() const override { return box; }
    Box3 GetCullBounds() const override { return box; }
    void IntersectRay(PickQuery& q) override
    {
        Vec3 entry;
        if (RayIntersectBox(box, q.Start, q.Dir, q.Length, &entry))
            PickQuery::RecordHit(q, this, entry, {0, 1, 0}, Length(entry - q.Start), -1, 0);
    }
    Box3 box;
};

class WildlifeTest : public DesignFixture
{
protected:
    BirdFlock& Flock() { return scene->GetBirdFlock(); }
    // A perch ready for use: evaluated with every direction open.
    BirdPerch* AddPerch(const Vec3& at, uint32_t directions = 0xF)
    {
        auto perch = std::make_unique<BirdPerch>();
        perch->position = at;
        perch->directions = directions;
        Flock().perches.push_back(std::move(perch));
        return Flock().perches.back().get();
    }
    Bird* AddBird()
    {
        auto bird = std::make_unique<Bird>(Flock());
        bird->state = Bird::kWaiting;
        Flock().birds.push_back(std::move(bird));
        return Flock().birds.back().get();
    }
    WildlifeClock clock;
};

} // namespace

TEST_F(WildlifeTest, TheWildlifeAmountGivesTheBirds)
{
    const std::pair<int, size_t> cases[] = {{0, 0}, {1, 2}, {2, 8}, {3, 16}, {4, 0}, {-1, 0}};
    for (const auto& [amount, birds] : cases) {
        settings->WildlifeAmt = amount;
        scene->StartWalkthrough(false);
        EXPECT_EQ(Flock().birds.size(), birds) << amount;
        for (const auto& bird : Flock().birds)
            EXPECT_EQ(bird->state, Bird::kWaiting) << "new birds wait before they appear";
        scene->StopWalkthrough();
        EXPECT_TRUE(Flock().birds.empty()) << "leaving the walkthrough takes the birds";
    }
}

TEST_F(WildlifeTest, ANewDesignHasNoBirdsAndNoPerches)
{
    settings->WildlifeAmt = 3;
    scene->StartWalkthrough(false);
    AddPerch({100, 0, 100});
    Flock().AddCandidate(*scene->GetTerrain(), {50, 0, 50});
    ASSERT_EQ(Flock().birds.size(), 16u);
    scene->NewDesign();
    EXPECT_TRUE(Flock().birds.empty());
    EXPECT_TRUE(Flock().perches.empty());
    EXPECT_TRUE(Flock().candidates.empty());
}

TEST_F(WildlifeTest, AModelsBirdPartsBecomePerchesOnItsSurface)
{
    // A table top at 30 in.
    auto* host = new WildlifeHost({0, 0, 0, 100, 30, 100});
    scene->AddObject(host);
    Settle();
    Flock().AddCandidate(*host, {50, 36, 50});   // 6 above: lands on the top
    Flock().AddCandidate(*host, {51, 31, 51});   // within 2 of the first on every axis: merged
    Flock().AddCandidate(*host, {20, 45, 20});   // 15 above the top: floating, dropped
    Flock().AddCandidate(*host, {80, 30, 80});   // on the top: a second perch
    Flock().CollectPerches();
    EXPECT_TRUE(Flock().candidates.empty());
    ASSERT_EQ(Flock().perches.size(), 2u);
    EXPECT_FLOAT_EQ(Flock().perches[0]->position.y, 30);
    EXPECT_FLOAT_EQ(Flock().perches[0]->position.x, 50);
    EXPECT_FLOAT_EQ(Flock().perches[1]->position.x, 80);
    EXPECT_EQ(Flock().perches[0]->directions, BirdPerch::kNotEvaluated);
    EXPECT_EQ(Flock().perches[0]->hostStamp, int32_t(host->RebuildFrame));

    // The host rebuilt (moved): its perches go at the next refresh, their birds wait again.
    ScopedHost<RenderHost> guard{clock};
    Bird* bird = AddBird();
    bird->state = Bird::kPerched;
    bird->perch = Flock().perches[0].get();
    Flock().perches[0]->occupant = bird;
    host->RebuildFrame += 5;
    Flock().RefreshPerches();
    EXPECT_TRUE(Flock().perches.empty());
    EXPECT_EQ(bird->state, Bird::kWaiting);
    EXPECT_EQ(bird->perch, nullptr);
    EXPECT_GE(bird->stateEnd, clock.now + 10);
    EXPECT_LE(bird->stateEnd, clock.now + 30);
    scene->RemoveObject(host);
    App::DestroyControl(host);
}

TEST_F(WildlifeTest, PerchesCloserThan48AreNeverBothTaken)
{
    ScopedHost<RenderHost> guard{clock};
    AddPerch({500, 30, 500});
    AddPerch({540, 30, 500});
    Bird* first = AddBird();
    Bird* second = AddBird();
    for (int round = 0; round < 20; ++round) {
        first->state = second->state = Bird::kWaiting;
        first->ReleasePerch();
        second->ReleasePerch();
        first->Appear();
        second->Appear();
        ASSERT_NE(first->perch, nullptr);
        EXPECT_EQ(first->state, Bird::kArriving);
        EXPECT_EQ(second->perch, nullptr) << "round " << round;
        EXPECT_EQ(second->state, Bird::kWaiting);
    }
}

TEST_F(WildlifeTest, APerchUnderARoofIsNeverUsed)
{
    ScopedHost<RenderHost> guard{clock};
    // A roof 40 in over the perch, wide enough to cover 30 degrees up in every direction.
    AddBox({-3000, 70, -3000, 4000, 80, 4000});
    Settle();
    BirdPerch* perch = AddPerch({500, 30, 500}, BirdPerch::kNotEvaluated);
    perch->Evaluate();
    EXPECT_EQ(perch->directions, 0u);
    perch->directions = BirdPerch::kNotEvaluated;
    Bird* bird = AddBird();
    for (int round = 0; round < 5; ++round) {
        bird->state = Bird::kWaiting;
        bird->Appear();
        EXPECT_EQ(bird->perch, nullptr);
        EXPECT_EQ(perch->occupant, nullptr);
        EXPECT_EQ(bird->state, Bird::kWaiting);
    }
}

TEST_F(WildlifeTest, ABirdGrowsOnArrivalAndShrinksOnLeaving)
{
    ScopedHost<RenderHost> guard{clock};
    AddPerch({500, 30, 500});
    Bird* bird = AddBird();
    bird->Appear();
    ASSERT_EQ(bird->state, Bird::kArriving);
    ASSERT_GT(bird->pathLength, 1000);
    // Arriving: the first quarter grows from nothing (held at a tenth when drawn).
    // The factor of the distance flown before this frame's step: an eighth of the way is half.
    bird->travelled = bird->pathLength / 8;
    bird->FlyStep(true);
    EXPECT_NEAR(bird->sizeFactor, 0.5f, 1e-4f);
    EXPECT_NEAR(bird->travelled, bird->pathLength / 8 + 105.6f * clock.step, 1e-2f) << "at full speed";
    bird->travelled = bird->pathLength / 2;
    bird->FlyStep(true);
    EXPECT_FLOAT_EQ(bird->sizeFactor, 1);
    // The flight ends at the perch.
    EXPECT_NEAR(bird->flightPath.back().x, 500, 1e-3f);
    EXPECT_NEAR(bird->flightPath.back().y, 30, 1e-3f);

    bird->position = {500, 30, 500};
    bird->BuildFlightPath(false);
    EXPECT_NEAR(bird->flightPath.front().y, 30, 1e-3f) << "a leaving flight starts at the perch";
    // Leaving: seven eighths flown leave an eighth, half of the last quarter.
    bird->travelled = bird->pathLength * 7 / 8;
    bird->FlyStep(false);
    EXPECT_NEAR(bird->sizeFactor, 0.5f, 1e-4f);
    bird->travelled = bird->pathLength - 1;
    bird->FlyStep(false);
    EXPECT_LT(bird->sizeFactor, 0.1f) << "drawn at a tenth (SetPose holds it there)";
}

TEST_F(WildlifeTest, ButterfliesStartInTheMiddleOfAnEmptyDesignsFlightBox)
{
    ScopedHost<RenderHost> guard{clock};
    for (int k = 0; k < 12; ++k) {
        auto* butterfly = static_cast<Butterfly*>(App::CreateControl(ClassIds::Butterfly));
        butterfly->Init();
        // The 3000 in lot holds the whole default box.
        EXPECT_FLOAT_EQ(butterfly->flightBox.minX, 0);
        EXPECT_FLOAT_EQ(butterfly->flightBox.maxX, 1200);
        EXPECT_FLOAT_EQ(butterfly->flightBox.minZ, 0);
        EXPECT_FLOAT_EQ(butterfly->flightBox.maxZ, 1200);
        EXPECT_FLOAT_EQ(butterfly->flightBox.maxY, 120);
        // The middle half: 600 +- 300.
        EXPECT_GE(butterfly->position.x, 300);
        EXPECT_LE(butterfly->position.x, 900);
        EXPECT_GE(butterfly->position.z, 300);
        EXPECT_LE(butterfly->position.z, 900);
        // 12 to 72 above the flat ground at 0.
        EXPECT_GE(butterfly->position.y, 12);
        EXPECT_LE(butterfly->position.y, 72);
        EXPECT_GE(butterfly->speed, 24);
        EXPECT_LE(butterfly->speed, 48);
        EXPECT_GE(butterfly->climb, 12);
        EXPECT_LE(butterfly->climb, 24);
        EXPECT_GE(butterfly->startDelay, 0);
        EXPECT_LE(butterfly->startDelay, 1);
        App::DestroyControl(butterfly);
    }
}

TEST_F(WildlifeTest, AButterflyFliesOnceItsDelayIsOverAndRisesFromBelowTheBox)
{
    ScopedHost<RenderHost> guard{clock};
    auto* butterfly = static_cast<Butterfly*>(App::CreateControl(ClassIds::Butterfly));
    butterfly->Init();
    butterfly->startDelay = 0.05f;
    butterfly->Step();
    EXPECT_EQ(butterfly->state, 0);
    clock.now += clock.step;
    butterfly->Step();
    clock.now += clock.step;
    butterfly->Step();
    EXPECT_EQ(butterfly->state, 1);
    EXPECT_EQ(butterfly->startDelay, 0);
    // Sinking below the box: the next steer rises again at 18 to 24 in/s.
    butterfly->flightBox.minY = 200;
    butterfly->flightBox.maxY = 400;
    butterfly->climb = butterfly->targetClimb = -20;
    butterfly->nextWanderTime = clock.now + 100;
    butterfly->Steer();
    EXPECT_GE(butterfly->targetClimb, 18);
    EXPECT_LE(butterfly->targetClimb, 24);
    // Out of the box in x: heads straight for its centre.
    butterfly->position = {2000, 300, 600};
    butterfly->velocity = {0, 0, 0};
    butterfly->Steer();
    EXPECT_FLOAT_EQ(butterfly->yaw, butterfly->targetYaw);
    const float pos = butterfly->position.x;
    butterfly->FlyStep();
    EXPECT_LT(butterfly->position.x, pos) << "flies back toward the box";
    App::DestroyControl(butterfly);
}

// The eye within 36 in of a bird scares it off at once; an eye below 192 in counts by its plan
// distance alone (a walker is never above a perched bird), a higher one by its full distance.
TEST_F(WildlifeTest, AnEyeWithin36InchesSpooksTheBird)
{
    ScopedHost<RenderHost> guard{clock};
    View view;
    view.currentView = 2;
    const struct
    {
        Vec3 eye;
        bool spooked;
    } cases[] = {
        {{530, 60, 500}, true},   // 30 in away in plan, the height ignored below 192 in
        {{500, 150, 535}, true},  // 35 in in plan, 120 in lower: still ignored
        {{537, 60, 500}, false},  // 37 in in plan
        {{500, 200, 500}, false}, // straight above but 170 in up: counted from 192 in
        {{520, 192, 500}, false}, // 20 in in plan, 162 in up: 163 in in all
        {{500, 190, 520}, true},  // just below 192 in: 20 in
    };
    for (const auto& c : cases) {
        Bird bird(Flock());
        bird.position = {500, 30, 500};
        view.cameras[2].eye = c.eye;
        EXPECT_EQ(bird.IsSpooked(), c.spooked) << c.eye.x << ", " << c.eye.y << ", " << c.eye.z;
        // Once scared, the bird stays so wherever the eye goes.
        view.cameras[2].eye = {3000, 60, 3000};
        EXPECT_EQ(bird.IsSpooked(), c.spooked);
    }
}

// The tools the design asks for, in order.
struct WildlifeToolLog : FakeDocumentHost
{
    void SetTool(int tool, int) override { tools.push_back(tool); }
    std::vector<int> tools;
};

// Leaving the walkthrough says so in the log, takes the butterflies with the birds and gives
// the select tool back.
TEST_F(WildlifeTest, LeavingTheWalkthroughTakesTheButterfliesToo)
{
    WildlifeToolLog tools;
    ScopedHost<DocumentHost> toolsGuard{tools};
    settings->WildlifeAmt = 3;
    auto butterflies = [&] {
        int found = 0;
        for (const ObjectHandle& h : scene->GetEffectList())
            found += ObjectTable::ResolveHandle(h, ClassIds::Butterfly) != nullptr ? 1 : 0;
        return found;
    };
    scene->StartWalkthrough(false);
    EXPECT_EQ(butterflies(), 6);
    EXPECT_EQ(Flock().birds.size(), 16u);
    scene->StopWalkthrough();
    EXPECT_TRUE(LogContains("*** Stopping Roamview ***"));
    EXPECT_EQ(butterflies(), 0);
    EXPECT_TRUE(Flock().birds.empty());
    ASSERT_FALSE(tools.tools.empty());
    EXPECT_EQ(tools.tools.back(), 5);
}
