/*
 * Checks the matrix made from the four picture adjustments, first on single colours through Map
 * and then on a picture through Image::ApplyColorMatrix, which takes the same matrix as twelve
 * plain floats.
 */
#include "core/ColorMatrix.h"
#include "retoucher/Image.h"

#include <gtest/gtest.h>

namespace retoucher {
namespace {

void Map(const ColorMatrix& m, float r, float g, float b, float out[3])
{
    const float in[3] = {r, g, b};
    m.Apply(in, out);
}

TEST(ColorMatrixRecipe, ZeroAdjustmentsAreTheIdentity)
{
    const ColorMatrix m = ColorMatrix::FromAdjustments(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(m.m[i][j], i == j ? 1.0f : 0.0f);
}

TEST(ColorMatrixRecipe, SaturationContrastAndBrightness)
{
    float out[3];
    Map(ColorMatrix::FromAdjustments(0, -100, 0, 0), 200, 100, 50, out);
    // 60 + 59 + 5.5 = 124.5, which all three channels must share once the saturation is gone.
    const float grey = 0.3f * 200 + 0.59f * 100 + 0.11f * 50;
    for (float v : out)
        EXPECT_NEAR(v, grey, 1e-3);

    // Unlike channels on purpose: with no contrast left, each must end at the same middle value.
    Map(ColorMatrix::FromAdjustments(0, 0, -100, 0), 250, 3, 90, out);
    for (float v : out)
        EXPECT_EQ(int(v), 127);

    Map(ColorMatrix::FromAdjustments(0, 0, 0, 100), 100, 100, 100, out);
    for (float v : out)
        EXPECT_EQ(int(v), 189);
}

TEST(ColorMatrixRecipe, AppliesToSelectedNonKeyPixels)
{
    Image picture;
    ASSERT_TRUE(picture.Create(2, 1));
    picture.Row(0)[0] = 0x646464;
    picture.Row(0)[1] = kKeyColor;
    const ColorMatrix m = ColorMatrix::FromAdjustments(0, 0, 0, 100);
    float factors[12];
    // Row by row: factor 5 is m[1][2].
    for (int i = 0; i < 12; ++i)
        factors[i] = m.m[i / 3][i % 3];
    auto result = picture.ApplyColorMatrix(nullptr, factors);
    // 0x64 is 100, and 100 becomes 189, 0xBD, as in the test above; the key pixel is passed over.
    EXPECT_EQ(result->Row(0)[0], 0xBDBDBDu);
    EXPECT_EQ(result->Row(0)[1], kKeyColor);
}

} // namespace
} // namespace retoucher
