// The snow map's grid and rebuild rule, the snow constants and the flakes' tables.
#include "app/App.h"
#include "core/Mat4.h"
#include "core/Random.h"
#include "objects/ClassIds.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/tests/DesignEffectsHost.h"
#include "render/SnowMap.h"
#include "render/shaders/SnowEffect.h"
#include "render/shaders/SnowParms.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Snow, MapCentreSnapsTowardZeroOnItsGrid)
{
    for (const auto& [v, snapped] : {std::pair{-5.0f, 0.0f}, std::pair{-7.0f, -6.0f}, std::pair{5.0f, 0.0f},
                                     std::pair{13.0f, 12.0f}, std::pair{-12.0f, -12.0f}})
        EXPECT_EQ(SnowMap::Snap(v), snapped) << v;
}

TEST(Snow, MapRebuildsAfterAMoveOf120OrWhenAsked)
{
    SnowMap map;
    map.centre = {0, SnowMap::kHeight, 0};
    map.rebuild = false;
    EXPECT_FALSE(map.NeedsBuild({100, 50, 0}, 0));
    EXPECT_FALSE(map.NeedsBuild({0, 50, 120}, 1));
    EXPECT_TRUE(map.NeedsBuild({121, 50, 0}, 0));
    // Movie frames and screenshots always draw it anew, even from the centre.
    EXPECT_TRUE(map.NeedsBuild({0, 50, 0}, 2));
    EXPECT_TRUE(map.NeedsBuild({0, 50, 0}, 3));
    // A set flag rebuilds with the camera on the centre too.
    map.rebuild = true;
    EXPECT_TRUE(map.NeedsBuild({0, 50, 0}, 0));
}

TEST(Snow, ConstantsCarryTheMapAndTheSettings)
{
    SnowParms p;
    p.Fill(kIdentityMatrix, 40, 25, 50);
    EXPECT_FLOAT_EQ(p.texel, 1.0f / 1024);
    EXPECT_FLOAT_EQ(p.height, 7200);
    EXPECT_FLOAT_EQ(p.inverseDepth, 1.0f / 14400);
    EXPECT_FLOAT_EQ(p.level, 0.4f);
    EXPECT_FLOAT_EQ(p.patchSize, 0.25f);
    EXPECT_FLOAT_EQ(p.patchDensity, 0.5f);
    EXPECT_FLOAT_EQ(p.patchScale, 1843.2f);
    EXPECT_FLOAT_EQ(p.inversePatchScale, 1 / 921.6f);
}

TEST(Snow, FlakesFadeAtTheBlockEdgesAndSnowfallIsClamped)
{
    EXPECT_FLOAT_EQ(SnowEffect::Fade(595), 5.0f / 12);
    EXPECT_FLOAT_EQ(SnowEffect::Fade(-595), 5.0f / 12);
    EXPECT_FLOAT_EQ(SnowEffect::Fade(0), 1);
    EXPECT_FLOAT_EQ(SnowEffect::Fade(601), 0);
    EXPECT_EQ(SnowEffect::SpeedFactor(7), 8);
    EXPECT_EQ(SnowEffect::SpeedFactor(-2), 0);
    EXPECT_EQ(SnowEffect::SizeFactor(2), 2);
}

namespace {

// The generator's next value as the flakes take it.
float NextValue(uint32_t& state)
{
    state = state * 214013u + 2531011u;
    return float((state >> 16) & 0x7FFF) / 32767;
}

SnowEffect* NewSnowEffect()
{
    return static_cast<SnowEffect*>(App::CreateControl(ClassIds::SnowEffect));
}

} // namespace

TEST(Snow, FlakesStartFromTheProgramsGeneratorFiveValuesEach)
{
    RandomSeed = 12345;
    SnowEffect* e = NewSnowEffect();
    e->InitFlakes();
    ASSERT_EQ(e->flakes.size(), 2500u);
    uint32_t state = 12345;
    for (const SnowEffect::Flake& f : e->flakes) {
        const float y = NextValue(state) * 1200 - 600;
        const float vx = NextValue(state) * 20 - 10;
        const float vy = NextValue(state) * 10 - 30;
        const float vz = NextValue(state) * 20 - 10;
        const float size = NextValue(state) * 4 + 2;
        ASSERT_EQ(f.y, y);
        ASSERT_EQ(f.vx, vx);
        ASSERT_EQ(f.vy, vy);
        ASSERT_EQ(f.vz, vz);
        ASSERT_EQ(f.size, size);
        ASSERT_EQ(f.x, 0);
        ASSERT_EQ(f.z, 0);
    }
    EXPECT_EQ(RandomSeed, state);
    App::DestroyControl(e);
}

TEST(Snow, FlakesFallByTheSnowfallsSpeedAndWrapToTheTop)
{
    SnowEffect* e = NewSnowEffect();
    e->flakes.assign(2, SnowEffect::Flake{5, 0, 7, 1, -20, 2, 3});
    e->flakes[1].y = -590;
    e->Step(0.5f, 3); // factor 8: four seconds' worth
    EXPECT_FLOAT_EQ(e->flakes[0].x, 9);
    EXPECT_FLOAT_EQ(e->flakes[0].y, -80);
    EXPECT_FLOAT_EQ(e->flakes[0].z, 15);
    // Below the block: back to its top, offsets reset.
    EXPECT_FLOAT_EQ(e->flakes[1].y, -670 + 1200);
    EXPECT_EQ(e->flakes[1].x, 0);
    EXPECT_EQ(e->flakes[1].z, 0);
    e->Step(10, 0);
    EXPECT_FLOAT_EQ(e->flakes[0].y, -80);
    e->Step(1, 1);
    EXPECT_FLOAT_EQ(e->flakes[0].y, -100);
    EffectStats stats;
    e->CountStats(stats);
    EXPECT_EQ(stats.effects, 1);
    EXPECT_EQ(stats.particles, 2500);
    App::DestroyControl(e);
}

// A camera at the origin looking down +z with an identity view: each flake's quad lies where
// its cell puts it, sized and faded by its depth.
TEST(Snow, FlakeQuadsFollowTheirCellsDepthAndFade)
{
    SnowEffect* e = NewSnowEffect();
    e->flakes.assign(2500, SnowEffect::Flake{0, 0, 0, 0, 0, 0, 4});
    RenderContext context;
    context.eye = {0, 0, 0};
    context.view = kIdentityMatrix;
    context.fov = 1.5707964f; // t = 1
    // The flake of cell column 1, row 2 at stored height 595 (block faded 5/12).
    e->flakes[2 * 50 + 1].y = 595;
    const std::vector<SnowflakeVertex>& v = e->BuildVertices(context, 2);
    ASSERT_EQ(v.size(), 10000u);
    // Camera cell column 0, first row -25: row r = 2 is the 27th row, column i = 1 the 27th.
    const SnowflakeVertex* q = &v[size_t((27 * 50 + 26) * 4)];
    EXPECT_FLOAT_EQ(q[0].z, 48);
    // Size min(2 x 4, 48 x 1 x 0.06) = 2.88: corners 1.44 either side of (24, 595).
    EXPECT_FLOAT_EQ(q[2].x - q[0].x, 2.88f);
    EXPECT_FLOAT_EQ(q[0].x, 24 - 1.44f);
    EXPECT_FLOAT_EQ(q[0].y, 595 - 1.44f);
    EXPECT_FLOAT_EQ(q[1].y, 595 + 1.44f);
    EXPECT_FLOAT_EQ(q[0].alpha, 5.0f / 12);
    EXPECT_EQ(q[1].u, 0);
    EXPECT_EQ(q[1].v, 1);
    EXPECT_EQ(q[3].u, 1);
    // Flakes deeper than 540 are invisible.
    const SnowflakeVertex* far = &v[size_t((48 * 50 + 25) * 4)]; // row 23, column 0: z 552
    EXPECT_FLOAT_EQ(far->z, 552);
    EXPECT_EQ(far->alpha, 0);
    App::DestroyControl(e);
}

TEST(Snow, TheMapKeepsTheFallingSnowInTheDesignWhileItSnows)
{
    DesignEffectsHost host;
    ScopedHost<RenderHost> guard(host);
    const std::vector<Control*>& added = host.made;
    SnowMap map;
    RenderContext context;
    map.Update(context, 100, 1);
    SnowEffect* effect = map.ResolveEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(added.size(), 1u);
    EXPECT_EQ(effect->flakes.size(), 2500u);
    EXPECT_EQ(effect->vertices.size(), 10000u);
    map.Update(context, 100, 2);
    EXPECT_EQ(map.ResolveEffect(), effect);
    // No snowfall: the flakes go, the cover stays.
    map.Update(context, 100, 0);
    EXPECT_EQ(map.ResolveEffect(), nullptr);
    EXPECT_TRUE(added.empty());
    map.Update(context, 100, 3);
    EXPECT_EQ(added.size(), 1u);
    // No snow at all: neither.
    map.Update(context, 0, 3);
    EXPECT_TRUE(added.empty());
    map.Update(context, 100, 1);
    EXPECT_EQ(added.size(), 1u);
    {
        SnowMap other;
        other.snowEffect = map.snowEffect;
    }
    // The map that goes takes its effect with it.
    EXPECT_TRUE(added.empty());
}
