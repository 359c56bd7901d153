/*
 * Checks colour matrices by the colours they produce and, for the appended rotation, by their
 * entries. A colour acts as a row vector: m[i][j] is how much input channel i adds to output
 * channel j, and row 3 holds the offsets.
 */
#include "core/ColorMatrix.h"

#include <gtest/gtest.h>

namespace {

void Map(const ColorMatrix& m, float r, float g, float b, float out[3])
{
    const float in[3] = {r, g, b};
    m.Apply(in, out);
}

TEST(ColorMatrix, MultiplyAppliesThisThenOther)
{
    ColorMatrix scale, shift;
    scale.m[0][0] = 2;
    shift.m[3][0] = 0.5f;
    shift.m[0][1] = 1; // red also feeds green
    // In the other order red would become 1.5 and then be doubled to 3, and green would get 1, so
    // both results tell the orders apart.
    scale.Multiply(shift);
    float out[3];
    Map(scale, 1, 0, 0, out);
    EXPECT_FLOAT_EQ(out[0], 2.5f); // 2·1 then + 0.5
    EXPECT_FLOAT_EQ(out[1], 2.0f);
}

TEST(ColorMatrix, HueRotationKeepsGreyAndLuminance)
{
    const float colours[][3] = {{1, 0, 0}, {0, 1, 0}, {0.2f, 0.7f, 0.4f}, {1, 1, 1}};
    for (float angle : {0.0f, 0.5f, 2.0f, 3.14159265f, -1.3f}) {
        ColorMatrix m;
        HueRotationMatrix(m, angle);
        for (const auto& c : colours) {
            float out[3];
            Map(m, c[0], c[1], c[2], out);
            EXPECT_NEAR(0.3f * out[0] + 0.59f * out[1] + 0.11f * out[2],
                        0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2], 1e-5)
                << angle;
            if (c[0] == c[1] && c[1] == c[2]) {
                for (float x : out)
                    EXPECT_NEAR(x, 1.0f, 1e-5) << angle;
            }
            if (angle == 0.0f) {
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(out[i], c[i], 1e-5);
            }
        }
    }
}

// The expected colour still has red's luminance: 0.3 · -0.4 + 0.59 · 0.6 + 0.11 · 0.6 = 0.3.
TEST(ColorMatrix, HalfTurnTakesRedToCyanish)
{
    ColorMatrix m;
    HueRotationMatrix(m, 3.14159265f);
    float out[3];
    Map(m, 1, 0, 0, out);
    EXPECT_NEAR(out[0], -0.4f, 0.02f);
    EXPECT_NEAR(out[1], 0.6f, 0.02f);
    EXPECT_NEAR(out[2], 0.6f, 0.02f);
}

TEST(ColorMatrix, HueRotationFollowsTheGivenMatrix)
{
    ColorMatrix m;
    m.m[3][0] = 0.25f; // an offset before the rotation is rotated too
    ColorMatrix alone;
    HueRotationMatrix(alone, 1.0f);
    // The rotation is appended to what m already does, so the red offset of 0.25 passes through
    // the rotation's red row just as a red input of 0.25 would.
    HueRotationMatrix(m, 1.0f);
    for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(m.m[0][j], alone.m[0][j], 1e-6);
        EXPECT_NEAR(m.m[3][j], 0.25f * alone.m[0][j], 1e-6);
    }
}

} // namespace
