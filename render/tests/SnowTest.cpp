// The snow map's grid and rebuild rule, the snow constants and the flakes' tables.
#include "core/Mat4.h"
#include "render/SnowMap.h"
#include "render/shaders/SnowEffect.h"
#include "render/shaders/SnowParms.h"

#include <gtest/gtest.h>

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
