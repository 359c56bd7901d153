// Splash points, falling-water aiming, sheet fading and the sheet builder.
#include "core/Mat4.h"
#include "animation/ParticleEmitter.h"
#include "app/App.h"
#include "core/PickQuery.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/ObjectTable.h"
#include "water/features/FallingWater.h"
#include "water/features/SplashList.h"
#include "animation/EffectLibrary.h"
#include "water/features/Stream.h"
#include "water/features/WaterJet.h"
#include "water/features/SplashPointList.h"
#include "water/features/WaterSheet.h"
#include "water/features/WaterSheetBuilder.h"
#include "water/features/WaterSim.h"
#include "water/features/WaterStream.h"
#include "water/features/tests/WaterFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace waterfixture;

// Distance is measured to the points already in the list and the limit is strict: 5.9 merges,
// exactly 6.0 does not.
TEST(SplashPointListTest, PointsCloserThanSixInchesMerge)
{
    SplashPointList list;
    list.Add({0, 0, 0}, nullptr, nullptr);
    list.Add({5.9f, 0, 0}, nullptr, nullptr);
    EXPECT_EQ(list.points.size(), 1u) << "5.9 inches away";
    // This point is only 0.1 from the one just merged. It counts as new because the merge left the
    // first point at the origin; had the list moved to 5.9, or to the average 2.95, it would merge
    // as well.
    list.Add({6.0f, 0, 0}, nullptr, nullptr);
    EXPECT_EQ(list.points.size(), 2u) << "6 inches away";
}

// Each call asks for particles, so it is the kind of surface that stops the splash and not the
// flag.
TEST(SplashListTest, SheetsAndJetsGetNoSplash)
{
    // All four vertices coincide. The sheet and the jet only have to exist as surfaces of their
    // class here, so their shape does not matter.
    std::vector<WaterVertex> v(4, WaterVertex{0, 0, 0, 0xFFFFFFFFu, 0, 1, 0, 0, 0});
    const uint32_t ix[6] = {0, 1, 2, 1, 3, 2};
    WaterSheet sheet(v.data(), 4, ix, 6, {0, 0, 0, 1, 1, 1}, 1, 0xFFFFFFFFu);
    SplashList splashes;
    splashes.CreateSplash(nullptr, {0, 0, 0}, nullptr, &sheet, true);
    WaterJet jet(v.data(), 4, ix, 6, {0, 0, 0, 1, 1, 1});
    splashes.CreateSplash(nullptr, {0, 0, 0}, nullptr, &jet, true);
    // No surface at all is accepted too and likewise adds nothing.
    splashes.CreateSplash(nullptr, {0, 0, 0}, nullptr, nullptr, true);
    EXPECT_TRUE(splashes.splashes.empty());
}

// An open design holding a stream surface, one triangle 36 in along x and z, facing up.
struct SplashListStreamDesign
{
    // The scene must be the current one before anything makes a splash, since the tests look for
    // the rings in this scene's effect list.
    SplashListStreamDesign() : scene(static_cast<Scene*>(App::CreateControl(ClassIds::Scene)))
    {
        App::SetScene(scene);
        scene->ResetDesign();
    }
    // The application lets go of the scene before it is destroyed, so it never points at a dead
    // one.
    ~SplashListStreamDesign()
    {
        App::SetScene(nullptr);
        App::DestroyControl(scene);
    }
    Scene* scene;
    // Must stay declared before the surface: members are initialised in declaration order, and the
    // surface's initialiser reads both this vector and the indices.
    std::vector<WaterVertex> v = {{0, 0, 0, 0xFFFFFFFFu, 0, 1, 0, 0, 0},
                                  {36, 0, 0, 0xFFFFFFFFu, 0, 1, 0, 1, 0},
                                  {0, 0, 36, 0xFFFFFFFFu, 0, 1, 0, 0, 1}};
    // With the order 0, 2, 1 the edges are (0, 0, 36) and (36, 0, 0); their cross product has y =
    // 36 x 36 = 1296, which is positive and so points up.
    uint32_t ix[3] = {0, 2, 1}; // facing up, as a surface seen from above
    WaterStream surface{v.data(), 3, ix, 3, {0, 0, 0, 36, 0, 36}, 2, 0xFFFFFFFFu};
};

// Falling water on a pool or stream surface: a ripple in the surface and, with particles, flat
// rings in the design's effects that leave it again with the splash.
TEST(SplashListTest, ParticlesRingTheRippleAndLeaveWithTheSplash)
{
    SplashListStreamDesign design;
    Scene* scene = design.scene;
    WaterStream& surface = design.surface;
    // Counts are compared with this start value, so effects a new design may already hold do not
    // matter.
    const size_t effectsBefore = scene->GetEffectList().size();
    {
        // The inner scope ends the list's life before the last check; its destruction is what has
        // to take the rings out of the design.
        SplashList splashes;
        splashes.CreateSplash(nullptr, {10, 0, 10}, nullptr, &surface, false);
        ASSERT_EQ(splashes.splashes.size(), 1u);
        EXPECT_NE(splashes.splashes[0]->rippleId, 0u);
        // A default handle stands for no emitter; the ripple exists without one.
        EXPECT_EQ(splashes.splashes[0]->emitter, ObjectHandle()) << "ripples only";
        EXPECT_EQ(scene->GetEffectList().size(), effectsBefore);

        splashes.CreateSplash(nullptr, {20, 0, 10}, nullptr, &surface, true);
        ASSERT_EQ(splashes.splashes.size(), 2u);
        ASSERT_EQ(scene->GetEffectList().size(), effectsBefore + 1);
        // The splash holds its rings by handle, so they are looked up in the object table and the
        // result is checked before use.
        const auto* rings = static_cast<const ParticleEmitter*>(
            ObjectTable::ResolveHandle(splashes.splashes[1]->emitter, ClassIds::ParticleEmitter));
        ASSERT_TRUE(rings);
        EXPECT_EQ(rings->facing, 1) << "flat on the water";
        EXPECT_EQ(rings->position.x, 20.0f);
        EXPECT_EQ(rings->minSize, 1.0f);
        EXPECT_EQ(rings->maxSize, 1.0f);
        EXPECT_EQ(rings->minSizeVel, 12.0f);
        EXPECT_EQ(rings->maxSizeVel, 16.0f);
        // The spin is held in radians: 5 degrees is about 0.0873.
        EXPECT_NEAR(rings->spin, 5 * 3.14159265f / 180, 1e-6f);
        EXPECT_EQ(rings->minLife, 2.0f);
        EXPECT_EQ(rings->maxLife, 4.0f);
        EXPECT_EQ(rings->maxParticles, 8);
        // The rings get no starting speed; the size velocities above are what make them spread.
        EXPECT_EQ(rings->maxStartSpeed, 0.0f);
    }
    EXPECT_EQ(scene->GetEffectList().size(), effectsBefore) << "the rings leave the design with their splash";
}

// A lit feature's light reaches the rings of its splashes; they start dark, keep the last light
// given, and a splash whose rings are gone, or that never had any, takes the light harmlessly.
TEST(SplashListTest, TheLightGoesToTheSplashesRingsWhileTheyLive)
{
    SplashListStreamDesign design;
    Scene* scene = design.scene;
    WaterStream& surface = design.surface;
    {
        SplashList splashes;
        // The first splash has rings and the second, made without particles, has none, so the loop
        // below gives light to both kinds.
        splashes.CreateSplash(nullptr, {10, 0, 10}, nullptr, &surface, true);
        splashes.CreateSplash(nullptr, {5, 0, 20}, nullptr, &surface, false);
        ASSERT_EQ(splashes.splashes.size(), 2u);
        // This raw pointer is good only until the rings are released further down; after that only
        // the copied handle may be used.
        auto* rings = static_cast<ParticleEmitter*>(
            ObjectTable::ResolveHandle(splashes.splashes[0]->emitter, ClassIds::ParticleEmitter));
        ASSERT_TRUE(rings);
        for (const float c : rings->lightColor)
            EXPECT_EQ(c, 0.0f) << "made unlit";

        const float warm[3] = {0.8f, 0.5f, 0.25f};
        for (const auto& splash : splashes.splashes)
            splash->SetLights(warm);
        EXPECT_EQ(rings->lightColor[0], 0.8f);
        EXPECT_EQ(rings->lightColor[1], 0.5f);
        EXPECT_EQ(rings->lightColor[2], 0.25f);
        const float off[3] = {0, 0, 0};
        // Zero light is stored like any other and not skipped, otherwise rings would stay lit
        // after the lamp goes out.
        splashes.splashes[0]->SetLights(off);
        EXPECT_EQ(rings->lightColor[0], 0.0f) << "the last light given, also when it goes out";
        EXPECT_EQ(rings->lightColor[2], 0.0f);

        // The design took the rings away before the splash went.
        const ObjectHandle gone = splashes.splashes[0]->emitter;
        // The handle is checked after both calls: the release, then the deletion of pending
        // controls. From here on the pointer to the rings must not be read.
        scene->ReleaseObjectHandle(rings);
        App::DeletePendingControls();
        ASSERT_EQ(ObjectTable::ResolveHandle(gone, ClassIds::ParticleEmitter), nullptr);
        // There is no value left to compare; the step passes if the splash copes with a handle
        // that resolves to nothing.
        splashes.splashes[0]->SetLights(warm);
    }
}

std::vector<FallingWaterPoint> Bend(float degrees)
{
    // Makes two legs of length 10 that meet at the origin. The first runs along +x and the second
    // is turned by the given angle, so 0 is a straight path and 90 ends at (0, 10, 0). The low
    // colour bytes differ from each other so that a change to one of them shows.
    const float r = degrees * 3.14159265f / 180.0f;
    return {{{-10, 0, 0}, 0xFF123456u, 0, 0}, {{0, 0, 0}, 0xFF123456u, 0, 0},
            {{10 * std::cos(r), 10 * std::sin(r), 0}, 0xFF123456u, 0, 0}};
}

TEST(FallingWaterTest, SharpBendsFade)
{
    // The expected values fit a straight ramp over the cosine c of the turn, from 0 at c = 0.5 (60
    // degrees) to full at c = 0.87 (about 29.5 degrees). For c = 0.685 that is 0.185 / 0.37 = 0.5,
    // so 127.5 of 255.
    const struct
    {
        float degrees;
        int alpha;
        const char* why;
    } cases[] = {
        {0, 255, "a straight path"},
        {29, 255, "below about 29.5 degrees"},
        {float(std::acos(0.685) * 180.0 / 3.14159265358979), 128, "c = 0.685 halves it (127.5 rounds up)"},
        {60, 0, "60 degrees"},
        {90, 0, "and beyond"},
    };
    for (const auto& c : cases) {
        auto points = Bend(c.degrees);
        FadeSharpBends(points);
        // Alpha is the top byte. One step of slack covers the rounding of the angle and of the
        // product.
        EXPECT_NEAR(int(points[1].colour >> 24), c.alpha, 1) << c.why;
        EXPECT_EQ(points[1].colour & 0xFFFFFFu, 0x123456u) << "the other bytes stay";
        EXPECT_EQ(points[0].colour, 0xFF123456u) << "the ends are left alone";
        EXPECT_EQ(points[2].colour, 0xFF123456u);
    }
}

TEST(FallingWaterTest, PathDistancesRunFromTheStart)
{
    std::vector<FallingWaterPoint> points = {{{0, 0, 0}}, {{3, 4, 0}}, {{3, 4, 10}}};
    // Starts at 2 and adds 0.5 for each unit of length: the first leg is a 3-4-5 triangle, giving
    // 2 + 2.5 = 4.5, and the second is 10 long, giving 9.5.
    SetPathDistances(2, points, 0.5f);
    EXPECT_FLOAT_EQ(points[0].v, 2);
    EXPECT_FLOAT_EQ(points[1].v, 4.5f);
    EXPECT_FLOAT_EQ(points[2].v, 9.5f);
}

TEST(FallingWaterTest, AimingKeepsAFreeDirectionAndGivesUpWhenEverythingIsHit)
{
    ClockHost host;
    ScopedHost<RenderHost> guard{host};
    const Vec3 start = {0, 100, 0};
    Vec3 direction = {0, 0, 1};
    PickQuery hit;
    // Nothing is ever in the way, so the first direction is good and must come back untouched.
    host.pick = [](PickQuery&) { return false; };
    EXPECT_TRUE(AimFallingWater(kIdentityMatrix, start, direction, 50, 0, false, hit, nullptr));
    EXPECT_FLOAT_EQ(direction.z, 1);
    EXPECT_FLOAT_EQ(direction.y, 0);
    EXPECT_FALSE(hit.Hit);

    int probes = 0;
    // Every ray is answered with a hit 10 ahead of its start, well short of the 50 asked for, so
    // no direction can succeed.
    host.pick = [&probes](PickQuery& q) {
        ++probes;
        q.Hit = true;
        q.HitPoint = q.Start + q.Dir * 10;
        q.HitItem = -1;
        return true;
    };
    // The direction is both input and output, and still holds (0, 0, 1) from the first aim.
    EXPECT_FALSE(AimFallingWater(kIdentityMatrix, start, direction, 50, 0, true, hit, nullptr));
    // The search is bounded: ten halvings narrow the range to 1/1024, then it gives up.
    EXPECT_EQ(probes, 11) << "the first probe and ten bisection steps";
    EXPECT_FLOAT_EQ(direction.z, 1) << "a failed aim keeps the direction";
}

TEST(FallingWaterTest, PitchDirectionTiltsDownForPositivePitch)
{
    // Under the identity matrix zero pitch looks along +z; 0.5 radians gives y about -0.479 and z
    // about 0.878.
    const Vec3 d = PitchDirection(kIdentityMatrix, 0.5f);
    EXPECT_NEAR(d.y, -std::sin(0.5f), 1e-5f);
    EXPECT_NEAR(d.z, std::cos(0.5f), 1e-5f);
}

TEST(SheetColoursTest, PassesFollowTheSmallerSide)
{
    // The cases fit the smaller side divided by 8 and held between 1 and 8: 24 gives 3, 4 gives 0
    // and is raised to 1, 100 gives 12 and is cut to 8.
    const struct
    {
        SheetDims dims;
        int passes;
    } cases[] = {{{8, 40}, 1}, {{4, 4}, 1}, {{64, 64}, 8}, {{100, 100}, 8}, {{40, 24}, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(SheetColourPasses(c.dims), c.passes) << c.dims.columns << " x " << c.dims.rows;
}

TEST(SheetColoursTest, BlurKeepsEdgesAndZeroChannels)
{
    // 3 x 3: only the centre is blurred; its red is (4 x 0 + 12 x 160) / 16 = 120 with the
    // ring at 160 and itself at 0 ... but a 0 channel stays 0.
    std::vector<WaterVertex> v(9, WaterVertex{0, 0, 0, 0xFF0000A0u, 0, 1, 0, 0, 0});
    // The centre weighs 4 and its eight neighbours 12 together. As the ring is uniform only that
    // sum counts: (4 x 16 + 12 x 160) / 16 = 124.
    v[4].colour = 0xFF000010u;
    SmoothSheetColours(v, {3, 3});
    EXPECT_EQ(v[4].colour & 0xFFu, (4u * 0x10u + 12u * 0xA0u) / 16u);
    EXPECT_EQ((v[4].colour >> 8) & 0xFFu, 0u) << "green 0 stays 0";
    EXPECT_EQ(v[4].colour >> 24, 0xFFu);
    EXPECT_EQ(v[0].colour, 0xFF0000A0u) << "the border is not blurred";
}

TEST(WaterSheetBuilderTest, TwoByTwoMakesTwoTriangles)
{
    // Vertices are numbered row by row, so vertex 2 starts the second row. The flag reverses each
    // triangle's winding, which turns the sheet to face the other way.
    EXPECT_EQ(SheetGridIndices({2, 2}, false), (std::vector<uint32_t>{0, 1, 2, 1, 3, 2}));
    EXPECT_EQ(SheetGridIndices({2, 2}, true), (std::vector<uint32_t>{2, 1, 0, 2, 3, 1}));
    // Column by column: with three columns the second column's pair comes after the first's.
    EXPECT_EQ(SheetGridIndices({3, 2}, false), (std::vector<uint32_t>{0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4}));
    // A flat sheet hanging in the plane z = 0, 10 wide and 10 high. Its normals start at zero, so
    // a recomputed one is easy to tell.
    std::vector<WaterVertex> grid = {{0, 0, 0, 0xFFFFFFFFu, 0, 0, 0, 0, 0},
                                     {10, 0, 0, 0xFFFFFFFFu, 0, 0, 0, 1, 0},
                                     {0, -10, 0, 0xFFFFFFFFu, 0, 0, 0, 0, 1},
                                     {10, -10, 0, 0xFFFFFFFFu, 0, 0, 0, 1, 1}};
    auto sheet = BuildWaterSheet(grid, {2, 2}, 2, 0xFFFFFFFFu, false, {}, true);
    ASSERT_NE(sheet, nullptr);
    EXPECT_FLOAT_EQ(sheet->bounds.minY, -10);
    EXPECT_FLOAT_EQ(sheet->bounds.maxX, 10);
    // The new normals are written into the caller's own vector. Only the size is checked, because
    // the sign follows the winding.
    EXPECT_NEAR(std::fabs(grid[0].nz), 1.0f, 1e-5f) << "normals recomputed, across the flat sheet";
    // A grid with a single row or column has no cell to make triangles from, so the builder
    // returns null and callers must check for it.
    std::vector<WaterVertex> line(5, grid[0]);
    EXPECT_EQ(BuildWaterSheet(line, {1, 5}, 2, 0xFFFFFFFFu, false, {}, false), nullptr) << "1 x n";
    EXPECT_EQ(BuildWaterSheet(line, {5, 1}, 2, 0xFFFFFFFFu, false, {}, false), nullptr) << "n x 1";
}

TEST(SpaSteamTest, SampleGridIsWholeFeetBetweenNineAnd48)
{
    // Sizes are in inches, divided by 12, rounded down and then clamped: 119 gives 9 and not 10,
    // 130 gives 10, 24 gives 2 and is raised to 9, 600 gives 50 and is cut to 48.
    const struct
    {
        float x, z;
        int columns, rows;
    } cases[] = {{24, 36, 9, 9}, {600, 120, 48, 10}, {119, 130, 9, 10}, {1200, 0, 48, 9}};
    for (const auto& c : cases) {
        int columns = 0, rows = 0;
        SpaSteamGrid({0, 0, 0, c.x, 1, c.z}, columns, rows);
        EXPECT_EQ(columns, c.columns) << c.x;
        EXPECT_EQ(rows, c.rows) << c.z;
    }
}


// A surface the owner's pick never finds still steams: once, at the top of its middle.
TEST(SpaSteamTest, NoHitGivesOneEffectAtTheTopCentre)
{
    SplashListStreamDesign design;
    design.scene->GetEffectLibrary().AddDefinition(L"spa_steam", L"Particle");
    Stream owner;  // no outline: every ray misses it
    std::vector<WaterVertex> v(4, WaterVertex{0, 0, 0, 0xFFFFFFFFu, 0, 1, 0, 0, 0});
    const uint32_t ix[6] = {0, 1, 2, 1, 3, 2};
    // The vertices all lie at the origin, so the expected place can only come from these bounds: x
    // 24 / 2 = 12, z 36 / 2 = 18 and the top y = 10.
    WaterSheet surface(v.data(), 4, ix, 6, {0, 2, 0, 24, 10, 36}, 1, 0xFFFFFFFFu);
    const size_t before = design.scene->GetEffectList().size();
    // The result is 0 although one effect joins the design, so it cannot be read as the number of
    // effects made.
    EXPECT_EQ(SpawnSpaSteam(surface, owner), 0);
    ASSERT_EQ(design.scene->GetEffectList().size(), before + 1);
    const auto* steam = static_cast<const ParticleEmitter*>(
        ObjectTable::ResolveHandle(design.scene->GetEffectList().back(), ClassIds::ParticleEmitter));
    ASSERT_TRUE(steam);
    EXPECT_FLOAT_EQ(steam->position.x, 12);
    EXPECT_FLOAT_EQ(steam->position.y, 10);
    EXPECT_FLOAT_EQ(steam->position.z, 18);
}

} // namespace
