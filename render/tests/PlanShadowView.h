#pragma once

// A square plan view from straight above the origin on a headless device, with the design's
// drop-shadow settings at darkness 45 along +x, and the reading of the rendered shadow picture
// at a ground point.
#include "core/MathConst.h"
#include "render/PlanShadows.h"
#include "render/tests/ViewFixture.h"
#include "settings/Settings.h"

#include <memory>
#include <vector>

class PlanShadowView : public ViewFixture
{
protected:
    void SetUpPlan(int32_t size)
    {
        SetUpView(size, size);
        m_settings = std::make_unique<Settings>();
        m_settings->PlanShadowDarkness = 45;
        m_settings->PlanShadowsUseCustomDir = true;
        m_settings->PlanShadowsCustomDir = 0;
        Mat4PerspectiveFov(m_projection, kPi / 2, 1, 1, 2000);
        Look(200, 1);
    }
    void TearDown() override
    {
        ViewFixture::TearDown();
        m_settings.reset();
    }
    // The plan from straight above at the height, in a context of the purpose.
    void Look(float height, uint32_t purpose)
    {
        m_camera.SetView({0, height, 0}, 0, kPi / 2);
        Begin(0, purpose);
    }
    // The shadow picture's byte (red) where the ground point falls; -1 outside the picture.
    static int ShadowAt(const PlanShadows& shadows, const std::vector<uint32_t>& pixels, float x,
                        float z)
    {
        const Mat4& m = shadows.shadowTexMatrix;
        float out[4];
        for (int j = 0; j < 4; ++j)
            out[j] = x * m.m[j] + z * m.m[8 + j] + m.m[12 + j];
        const int u = int(out[0] / out[3] * float(shadows.size)),
                  v = int(out[1] / out[3] * float(shadows.size));
        EXPECT_TRUE(u >= 0 && u < shadows.size && v >= 0 && v < shadows.size) << x << ", " << z;
        if (u < 0 || u >= shadows.size || v < 0 || v >= shadows.size)
            return -1;
        return int(pixels[size_t(v) * size_t(shadows.size) + size_t(u)] & 0xFFu);
    }
    // Renders the shadows of the objects; the picture read back, empty when nothing rendered.
    std::vector<uint32_t> RenderShadows(PlanShadows& shadows, const std::vector<Object*>& objects)
    {
        shadows.objects = &objects;
        if (!shadows.Render())
            return {};
        return Read<uint32_t>(shadows.shadowTexture);
    }

    std::unique_ptr<Settings> m_settings;
};
