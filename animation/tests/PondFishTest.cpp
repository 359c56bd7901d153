// The fish school of a pond: how many fish a pond of a size takes and how large, spa water's
// floating fish, fish pushing each other apart and the food list's limit.
#include "animation/Fish.h"
#include "animation/FishFood.h"
#include "animation/PondFish.h"
#include "app/App.h"
#include "core/Polyline.h"
#include "document/Scene.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "objects/ClassIds.h"
#include "render/tests/FakeRenderHost.h"
#include "water/features/WaterPool.h"
#include "water/features/WaterSim.h"
#include "water/pools/Pond.h"
#include "water/pools/PoolWater.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The square's near corner stands at 600, 600, so a side of 240 has its middle at 600 + 240 / 2 =
// 720, which is where PondFishDropPellet lets go. Points at 700, 700 lie inside it too.
std::vector<Vec3> PondFishSquare(float side)
{
    return {{600, 0, 600}, {600 + side, 0, 600}, {600 + side, 0, 600 + side}, {600, 0, 600 + side}};
}

class PondFishTest : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        // The fish the program ships, in a program folder of the test's own.
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        // Building a std::string from a null pointer is undefined, so set-up stops here without
        // the variable. A fatal failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(source);
        std::vector<std::string> files = {"fish_food.bfm", "anim/fish_idle.bfa", "anim/fish_swim_slow.bfa",
                                          "anim/fish_swim_fast.bfa", "anim/fish_eat.bfa"};
        for (int i = 0; i < 8; ++i) {
            const std::wstring name = PondFish::FishModelName(i);
            // Each wide character is narrowed to one byte, so the model names have to be plain
            // ASCII.
            files.push_back(std::string(name.begin(), name.end()));
        }
        for (const std::string& file : files) {
            std::ifstream shipped(std::string(source) + "/data/wildlife/fish/" + file, std::ios::binary);
            ASSERT_TRUE(shipped) << file;
            // The stream-buffer iterators copy every byte, white space included, which binary
            // files need.
            folders.WriteProgramFile("data/wildlife/fish/" + file,
                                     std::string(std::istreambuf_iterator<char>(shipped), {}));
        }
        Pond::InitDefaultProps();
    }
    // The pond is complete but has no school until OnWalkthroughStart, so a test sets WildlifeAmt,
    // and changes such as addFish, before that call. The border and water effect are set before
    // the scene gets the pond.
    Pond* AddPond(float side, int effect = 2)
    {
        auto* pond = static_cast<Pond*>(App::CreateControl(Pond::kClassId));
        const std::vector<Vec3> points = PondFishSquare(side);
        pond->InitFromTool(points, std::vector<int>(points.size(), 0), Pond::DefaultProps());
        pond->rockBorder = false;
        pond->waterEffect = effect;
        scene->AddObject(pond);
        Settle();
        return pond;
    }
    DataFolders folders;
};

} // namespace

TEST_F(PondFishTest, ThePondsSizeLimitsTheFishAndTheirSize)
{
    const struct
    {
        int amount;
        float side;
        size_t most;
        // The bounds fit a straight rise between sides of 60 and 180 in, from 0.4 to 0.6 for low
        // and from 0.6 to 1.0 for high. A side of 100 is (100 - 60) / (180 - 60) = 1/3 of the way,
        // giving about 0.467 and 0.733.
        float low, high;
    } cases[] = {
        {2, 100, 4, 0.4f + 0.2f / 3, 0.6f + 0.4f / 3},  // Medium; under 180 in: four at most
        {3, 50, 2, 0.4f, 0.6f},                         // under 60 in: two at most
        {3, 30, 0, 0, 0},                               // under 36 in: none
        {1, 240, 2, 0.6f, 1.0f},                        // Low: two
        {0, 240, 0, 0, 0},                              // no wildlife
    };
    for (const auto& c : cases) {
        settings->WildlifeAmt = c.amount;
        Pond* pond = AddPond(c.side);
        pond->OnWalkthroughStart();
        ASSERT_TRUE(pond->fish);
        // The number of fish is only bounded, not fixed. Where most is 0 this check demands an
        // empty school, though the school object itself still exists.
        EXPECT_LE(pond->fish->fish.size(), c.most) << c.side;
        if (c.most > 0) {
            EXPECT_GE(pond->fish->fish.size(), 1u) << c.side << " in: room for some";
        }
        for (const auto& f : pond->fish->fish) {
            EXPECT_GE(f->scale, c.low - 1e-4f) << c.side;
            EXPECT_LE(f->scale, c.high + 1e-4f) << c.side;
            EXPECT_TRUE(PointInPolygonXZ(pond->GetShape()->poly.points, {f->position.x, f->position.z}));
            // Dividing sizeY by the scale takes the scaling out again, but the divisor never falls
            // below 0.5. A fish of scale 0.4 is therefore divided by 0.5 and counts with four
            // fifths of its unscaled height.
            EXPECT_NEAR(f->position.y, pond->waterHeight - f->sizeY / std::max(f->scale, 0.5f) / 2 - 1, 1e-3f)
                << "below the surface by half its unscaled height and an inch";
            // Smaller fish gather speed faster: scale 1 gives 4, scale 0.4 gives 4 + 4 x 0.6 / 2 =
            // 5.2.
            EXPECT_FLOAT_EQ(f->slowAcceleration, 4 + 4 * (1 - f->scale) / 2);
        }
        pond->OnWalkthroughStop();
        EXPECT_FALSE(pond->fish);
        // Every case builds its pond from the same corner, so this one leaves the scene before the
        // next is added. It is destroyed only after the scene has let go of it.
        scene->RemoveObject(pond);
        App::DestroyControl(pond);
    }
}

TEST_F(PondFishTest, WithoutAddFishTheSchoolStaysEmpty)
{
    settings->WildlifeAmt = 3;
    Pond* pond = AddPond(240);
    // The amount and the side would allow fish, as the spa water test shows with the same two
    // values, so the flag alone keeps this school empty.
    pond->addFish = false;
    pond->OnWalkthroughStart();
    ASSERT_TRUE(pond->fish);
    EXPECT_TRUE(pond->fish->fish.empty());
}

TEST_F(PondFishTest, InSpaWaterTheFishFloatAndStay)
{
    settings->WildlifeAmt = 3;
    Pond* pond = AddPond(240, 5);
    pond->OnWalkthroughStart();
    // With no fish the loops below would check nothing and the test would pass without proving
    // anything.
    ASSERT_FALSE(pond->fish->fish.empty());
    std::vector<Vec3> before;
    for (const auto& f : pond->fish->fish) {
        EXPECT_TRUE(f->bellyUp);
        before.push_back(f->position);
    }
    for (int k = 0; k < 5; ++k)
        pond->fish->Update();
    // Only x and z are compared, so a change of height would pass. Matching by index relies on
    // Update keeping the fish in their order.
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_FLOAT_EQ(pond->fish->fish[i]->position.x, before[i].x);
        EXPECT_FLOAT_EQ(pond->fish->fish[i]->position.z, before[i].z);
    }
}

TEST_F(PondFishTest, FishTooCloseAtOneDepthPushEachOtherApart)
{
    settings->WildlifeAmt = 1;
    Pond* pond = AddPond(240);
    pond->OnWalkthroughStart();
    PondFish& school = *pond->fish;
    // These two belong to no list of the school; they only refer to it and to the pond. Their size
    // and place are set by hand so that the push can be worked out exactly.
    Fish a(school, *pond), b(school, *pond);
    for (Fish* f : {&a, &b})
        f->sizeX = 4, f->sizeZ = 12, f->position = {700, -3, 700};
    b.position.x = 702;
    // o = 0.4 x 12 + 0.4 x 12 = 9.6: 2 apart, each moves (9.6 - 2) / 2.
    ASSERT_TRUE(Fish::Collide(a, b));
    EXPECT_NEAR(b.position.x - a.position.x, 9.6f, 1e-3f);
    EXPECT_FLOAT_EQ(a.targetSpeed, 6.0f);
    b.position.y = -5;
    EXPECT_FALSE(Fish::Collide(a, b)) << "not at one depth";
}

TEST_F(PondFishTest, AFullFoodListPushesOutThePelletDueFirst)
{
    settings->WildlifeAmt = 1;
    Pond* pond = AddPond(240);
    pond->OnWalkthroughStart();
    std::vector<FishFood*> pellets;
    for (int i = 0; i < 32; ++i) {
        auto* pellet = static_cast<FishFood*>(App::CreateControl(ClassIds::FishFood));
        // The eighth pellet is due first without being the oldest or the newest, so a list that
        // simply dropped its first entry would fail here.
        pellet->expiryTime = i == 7 ? 1.0f : 100.0f + float(i);
        pellet->position = {700, pond->waterHeight, 700};
        pellets.push_back(pellet);
        pond->fish->AddFood(pellet);
    }
    EXPECT_EQ(pond->fish->food.size(), 31u);
    // The pellet pushed out is only made inactive, not deleted, so its pointer can still be read
    // and the loop at the end destroys all 32.
    EXPECT_EQ(pellets[7]->active, 0) << "the one expiring first";
    EXPECT_EQ(pond->fish->food.back(), pellets[31]->Handle());
    for (FishFood* p : pellets)
        App::DestroyControl(p);
}

namespace {
// A clock the test moves by hand.
struct PondFishClock : FakeRenderHost
{
    // Time does not pass by itself: a test adds step to now before each Step call.
    float now = 0, step = 1.0f / 30;
    float SimulationTime() override { return now; }
    float FrameStep() override { return step; }
};
} // namespace

// A pellet thrown straight down from 60 in over the middle of the square.
FishFood* PondFishDropPellet(float now)
{
    // The caller owns the pellet and ends it with App::DestroyControl.
    auto* pellet = static_cast<FishFood*>(App::CreateControl(ClassIds::FishFood));
    pellet->position = {720, 60, 720};
    pellet->velocity = {0, -40, 0};
    pellet->flying = true;
    pellet->expiryTime = now + FishFood::kLifetime;
    return pellet;
}

TEST_F(PondFishTest, APelletLandsFloatsAndEnds)
{
    settings->WildlifeAmt = 1;
    Pond* pond = AddPond(240);
    pond->OnWalkthroughStart();
    PondFishClock clock;
    // The guard is declared after the clock, so it is destroyed first and the clock outlives its
    // use as host.
    ScopedHost<RenderHost> guard{clock};
    FishFood* pellet = PondFishDropPellet(clock.now);
    // At a steady 40 in/s the 60 in take 1.5 s, or 45 steps, so 200 is only a stop for a pellet
    // that never lands.
    for (int k = 0; k < 200 && pellet->flying && pellet->active; ++k) {
        clock.now += clock.step;
        pellet->Step();
    }
    EXPECT_FALSE(pellet->flying) << "on the water";
    // The loop also stops for a pellet that ended in the air, and this tells the two apart.
    ASSERT_EQ(pellet->active, 1);
    EXPECT_NEAR(pellet->position.y, pond->waterHeight + 0.25f, 1e-3f);
    // Pellet and pond name each other by handle, so both sides of the link are checked.
    EXPECT_EQ(pellet->pond, pond->Handle());
    ASSERT_EQ(pond->fish->food.size(), 1u);
    EXPECT_EQ(pond->fish->food[0], pellet->Handle());
    clock.now = pellet->expiryTime + 1;
    EXPECT_FALSE(pellet->Step()) << "expired";

    // Slower than 16 in/s it ends in the air.
    auto* slow = static_cast<FishFood*>(App::CreateControl(ClassIds::FishFood));
    slow->position = {720, 60, 720};
    slow->velocity = {5, 0, 0};
    slow->flying = true;
    // The clock already stands past the first pellet's end, so the lifetime counts from the
    // present time. Otherwise this pellet could fail by expiring and not by being slow.
    slow->expiryTime = clock.now + FishFood::kLifetime;
    EXPECT_FALSE(slow->Step());
    App::DestroyControl(pellet);
    App::DestroyControl(slow);
}

// Water that is no pond has no fish to feed: the pellet stirs it with one ripple where it lands
// and ends there.
TEST_F(PondFishTest, APelletOnAPoolRipplesAndStops)
{
    // The fixture prepares only the pond's default properties, so the pool's are prepared here.
    PoolWater::InitDefaultProps();
    auto* water = static_cast<PoolWater*>(App::CreateControl(PoolWater::kClassId));
    water->InitFromTool(PondFishSquare(240), {0, 0, 0, 0});
    water->AdvFlags |= PoolWater::kAbsoluteElevation;
    water->elevation = 24;
    scene->AddObject(water);
    Settle();
    ASSERT_FALSE(water->water.elements.empty());
    auto* surface = dynamic_cast<WaterPool*>(water->water.elements[0].get());
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(surface->simulation, nullptr);
    // Counted before the drop, so that sources already there are not taken for the pellet's
    // ripple.
    const size_t before = surface->simulation->sources.size();

    PondFishClock clock;
    ScopedHost<RenderHost> guard{clock};
    FishFood* pellet = PondFishDropPellet(clock.now);
    int steps = 0;
    while (steps < 200 && pellet->active) {
        clock.now += clock.step;
        pellet->Step();
        ++steps;
    }
    EXPECT_EQ(pellet->active, 0) << "the pool takes the pellet";
    EXPECT_LT(steps, 200);
    EXPECT_EQ(pellet->pond, kNoHandle) << "no pond holds it";
    ASSERT_EQ(surface->simulation->sources.size(), before + 1) << "one ripple";
    const auto& ripple = *surface->simulation->sources.back();
    EXPECT_FLOAT_EQ(ripple.onTime, 0.01f);
    EXPECT_FLOAT_EQ(ripple.offTime, 0.1f);
    EXPECT_FALSE(ripple.repeat);
    // The loop ends right after the step that stopped the pellet, so the clock still shows the
    // moment of landing.
    EXPECT_NEAR(ripple.start, clock.now, 1e-4f) << "where and when it landed";
    App::DestroyControl(pellet);
}
