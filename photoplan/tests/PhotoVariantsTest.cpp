// Shared objects, tools and renders as the photo program builds them.
#include "core/Edition.h"
#include "core/Mat4.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/LightingRecord.h"
#include "render/RenderContext.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct PlanLightCase
{
    const char* name;
    uint32_t colour;
    float turn, tilt;
    float x, y, z;
    float strength;
};

Vec3 PlanLightDirection(const RenderContext& c)
{
    return {c.ConstantAt(432), c.ConstantAt(436), c.ConstantAt(440)};
}

} // namespace

TEST(PhotoPlanLight, PresetGivesDirectionColourAndStrength)
{
    const int32_t size[2] = {64, 64};
    const PlanLightCase cases[] = {
        {"straight down", 0xFFFFFFFF, 0, 0, 0, 1, 0, 1},
        {"tilted a quarter", 0xFFFFFFFF, 0, float(M_PI / 4), 0, 0.7071f, 0.7071f, 1},
        {"turned a half", 0xFFFFFFFF, float(M_PI / 2), 0, -1, 0, 0, 1},
        {"grey weakens", 0xFF808080, 0, 0, 0, 1, 0, 0.502f * 0.502f},
        {"black never dark", 0xFF000000, 0, 0, 0, 1, 0, 1e-8f},
    };
    for (const PlanLightCase& k : cases) {
        SCOPED_TRACE(k.name);
        SettingsValues s;
        s.ZezavTimeOfDay = 0;
        s.ZezavAmbientColor0 = k.colour;
        s.ZezavShadowAngles0[0] = k.turn;
        s.ZezavShadowAngles0[1] = k.tilt;
        RenderContext c(0, size);
        c.SetPresetPlanLight(s);
        const Vec3 d = PlanLightDirection(c);
        EXPECT_NEAR(d.x, k.x, 1e-4);
        EXPECT_NEAR(d.y, k.y, 1e-4);
        EXPECT_NEAR(d.z, k.z, 1e-4);
        EXPECT_NEAR(c.ConstantAt(460), k.strength, k.strength * 2e-3);
        EXPECT_FLOAT_EQ(c.ConstantAt(412), k.tilt);
        EXPECT_FLOAT_EQ(c.ConstantAt(428), k.turn);
        EXPECT_NEAR(c.ConstantAt(592), float(k.colour & 255) / 255.0f, 1e-6);
    }
}

TEST(PhotoPlanLight, TimeOfDayOneTakesTheSecondPreset)
{
    const int32_t size[2] = {64, 64};
    SettingsValues s;
    s.ZezavTimeOfDay = 1;
    s.ZezavAmbientColor0 = 0xFFFFFFFF;
    s.ZezavAmbientColor1 = 0xFF808080;
    s.ZezavShadowAngles0[0] = 0;
    s.ZezavShadowAngles0[1] = 0;
    s.ZezavShadowAngles1[0] = float(M_PI / 2);
    s.ZezavShadowAngles1[1] = 0;
    RenderContext c(0, size);
    c.SetPresetPlanLight(s);
    EXPECT_NEAR(PlanLightDirection(c).x, -1, 1e-4);
    EXPECT_NEAR(c.ConstantAt(592), 128.0f / 255.0f, 1e-6);
    EXPECT_NEAR(c.ConstantAt(460), 0.252f, 1e-3);
}

TEST(PhotoPlanLight, PlanContextsTakeThePresetPerspectiveKeepsItsSun)
{
    const int32_t size[2] = {64, 64};
    LightingRecord lighting{};
    lighting.sunElevation = 0.5f;
    lighting.sunAzimuth = 0.25f;
    // The design's defaults: preset 0, white, so the plan sun keeps full strength.
    RenderContext plan(0, size);
    plan.SetLighting(lighting);
    EXPECT_FLOAT_EQ(plan.ConstantAt(460), 1.0f);
    EXPECT_FLOAT_EQ(plan.ConstantAt(412), DesignSettings().ZezavShadowAngles0[1]);

    RenderContext perspective(2, size);
    perspective.SetLighting(lighting);
    EXPECT_FLOAT_EQ(perspective.ConstantAt(412), 0.5f);
    EXPECT_FLOAT_EQ(perspective.ConstantAt(428), 0.25f);
    EXPECT_FLOAT_EQ(perspective.ConstantAt(460), 1.0f);
}

TEST(PhotoAccumulation, SamplesMoveTheViewByPixelWorldWidths)
{
    const int32_t size[2] = {1920, 1080};
    struct Case
    {
        const char* name;
        int viewKind;
        float unitsPerPixel, x, y;
        float moveX, moveY;
    } cases[] = {
        {"first sample keeps the view", 0, 0.5f, 0, 0, 0, 0},
        {"plan, half a unit a pixel", 0, 0.5f, 0.5f, 0, 0.375f, 0},
        {"plan, vertical", 1, 2.0f, 0, -0.25f, 0, -0.75f},
        {"perspective in world units", 2, 0.5f, 0.5f, 0, 0.75f, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RenderContext c(k.viewKind, size);
        c.unitsPerPixel = k.unitsPerPixel;
        c.view = kIdentityMatrix;
        Mat4Translate(c.view, 10, 20, 30);
        c.cameraWorld = c.view;
        Mat4Invert(c.cameraWorld);
        c.projection = kIdentityMatrix;
        c.projection[0] = 1.25f;
        c.projection[11] = 1;
        float jitter[2] = {-9, -9};
        Camera camera;
        Mat4 projection;
        AccumulationSampleCamera(c, k.x, k.y, jitter, camera, projection);
        EXPECT_FLOAT_EQ(jitter[0], k.moveX);
        EXPECT_FLOAT_EQ(jitter[1], k.moveY);
        EXPECT_NEAR(camera.view[12], 10 + k.moveX, 1e-5);
        EXPECT_NEAR(camera.view[13], 20 + k.moveY, 1e-5);
        EXPECT_FLOAT_EQ(camera.view[14], 30);
        EXPECT_NEAR(camera.world[12], -10 - k.moveX, 1e-5);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(projection[i], c.projection[i]) << i;
    }
}
