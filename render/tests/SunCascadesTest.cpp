#include "render/SunCascades.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SunCascadesTest, MapSizeByShadowQuality)
{
    const struct
    {
        int quality;
        int32_t size;
    } cases[] = {{0, 1024}, {1, 2048}, {2, 4096}, {3, 8192}, {7, 2048}, {-1, 2048}};
    for (const auto& c : cases)
        EXPECT_EQ(CascadeSizeForQuality(c.quality), c.size) << c.quality;
}

TEST(SunCascadesTest, SpansOverlapTheCascadeBefore)
{
    const float spans[4][2] = {{6, 240}, {216, 720}, {648, 2160}, {1944, 8640}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(CascadeSpanOf(i).nearPlane, spans[i][0]) << i;
        EXPECT_FLOAT_EQ(CascadeSpanOf(i).farPlane, spans[i][1]) << i;
    }
}

TEST(SunCascadesTest, StillCameraRefreshesOneFarCascadePerFrame)
{
    const int pattern[8] = {3, 1, 2, 1, 0, 1, 2, 1};
    for (uint32_t frame = 0; frame < 32; ++frame)
        EXPECT_EQ(CascadeForFrame(frame), pattern[frame % 8]) << frame;
    // Frames 8k + 4 draw cascade 0 alone; over eight frames cascade 1 comes four times, 2 twice, 3 once.
    EXPECT_EQ(CascadeForFrame(8 * 5 + 4), 0);
    int counts[4] = {};
    for (uint32_t frame = 0; frame < 8; ++frame)
        ++counts[CascadeForFrame(frame)];
    EXPECT_EQ(counts[1], 4);
    EXPECT_EQ(counts[2], 2);
    EXPECT_EQ(counts[3], 1);
}

TEST(SunCascadesTest, StillNeedsTheSameEyeAndTheSameViewDirection)
{
    const Vec3 forward = {0, 0, 1};
    Vec3 eye = {100, 60, -300}, lastEye, lastForward;
    // The first frame moves (nothing before), the next one stands.
    lastEye = {9999999.0f, 0, 0};
    lastForward = {0, 0, 0};
    EXPECT_FALSE(CascadeCameraStill(lastEye, lastForward, 1, false, eye, forward));
    EXPECT_TRUE(CascadeCameraStill(lastEye, lastForward, 1, false, eye, forward));

    // 9.9 inches along one axis is still; 10 is not, and the new eye becomes the reference.
    EXPECT_TRUE(CascadeCameraStill(lastEye, lastForward, 1, false, {109.9f, 60, -300}, forward));
    EXPECT_FALSE(CascadeCameraStill(lastEye, lastForward, 1, false, {110, 60, -300}, forward));
    EXPECT_FLOAT_EQ(lastEye.x, 110);
    EXPECT_TRUE(CascadeCameraStill(lastEye, lastForward, 1, false, {110, 60, -300}, forward));

    // Turning on the spot: the far cascades show other ground, so the camera moves.
    const Vec3 turned = {std::sin(0.3f), 0, std::cos(0.3f)};
    EXPECT_FALSE(CascadeCameraStill(lastEye, lastForward, 1, false, {110, 60, -300}, turned));
    EXPECT_TRUE(CascadeCameraStill(lastEye, lastForward, 1, false, {110, 60, -300}, turned));

    // A rebuilt object moves the camera too.
    EXPECT_FALSE(CascadeCameraStill(lastEye, lastForward, 1, true, {110, 60, -300}, turned));

    // An offline picture renders all four and makes the next interactive frame do so as well.
    EXPECT_FALSE(CascadeCameraStill(lastEye, lastForward, 2, false, {110, 60, -300}, turned));
    EXPECT_FLOAT_EQ(lastEye.x, 9999999.0f);
    EXPECT_FALSE(CascadeCameraStill(lastEye, lastForward, 1, false, {110, 60, -300}, turned));
    EXPECT_TRUE(CascadeCameraStill(lastEye, lastForward, 1, false, {110, 60, -300}, turned));
}

TEST(SunCascadesTest, SliceSphereHoldsTheSlice)
{
    const float fov = 1.0471976f, aspect = 1.5f;
    for (int i = 0; i < 4; ++i) {
        const CascadeSpan span = CascadeSpanOf(i);
        Vec3 centre;
        float radius = 0;
        CascadeSliceSphere(fov, aspect, span, centre, radius);
        EXPECT_NEAR(centre.x, 0, 1e-2f);
        EXPECT_NEAR(centre.y, 0, 1e-2f);
        EXPECT_GT(centre.z, span.nearPlane);
        EXPECT_LT(centre.z, span.farPlane);
        // The far corner lies on the sphere; the near corners inside.
        const float h = std::tan(fov / 2) * span.farPlane, w = h * aspect;
        const float far = std::sqrt(w * w + h * h + (span.farPlane - centre.z) * (span.farPlane - centre.z));
        EXPECT_NEAR(far, radius, radius * 1e-3f) << i;
    }
}

TEST(SunCascadesTest, LightViewSnapsToWholeTexelsAndProjectionMapsTheBox)
{
    const Vec3 centre = {123.4f, 5.6f, 789.1f};
    const float radius = 300;
    const Mat4 light = CascadeLightView(centre, 0.7f, 0.6f, radius, 2048);
    const float texel = 2 * radius / 2048;
    for (int k : {12, 13}) {
        const float steps = light.m[k] / texel;
        EXPECT_NEAR(steps, std::round(steps), 1e-2f) << k;
    }
    const Mat4 p = CascadeProjection(radius, 10, 510);
    Vec3 points[2] = {{radius, -radius, 10}, {-radius, radius, 510}};
    Mat4TransformPointsProjective(p, points, 2);
    EXPECT_NEAR(points[0].x, 1, 1e-5f);
    EXPECT_NEAR(points[0].y, -1, 1e-5f);
    EXPECT_NEAR(points[0].z, 0, 1e-5f);
    EXPECT_NEAR(points[1].z, 1, 1e-5f);
}
