// The view lights the design by the hour of the day: the time-of-day presets give the sun's and
// the sky's colours, the sun's arc its side. Rendered headless through the view as the program
// does it each frame.
#include "core/Mat4.h"
#include "render/RenderTarget.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/tests/AppResourcesHost.h"
#include "render/tests/HalfFloat.h"
#include "render/tests/LotScene.h"
#include "render/tests/ProgramFolderFixture.h"
#include "settings/Settings.h"
#include "settings/TimeOfDay.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr int kHourFrameWidth = 320, kHourFrameHeight = 240;

class HourLightRenderTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
        WithoutRaysAndAntiAliasing();
        m_settings = std::make_unique<Settings>();
        BuildColorTemperatureTable();
        Settings::LoadTimeOfDay(); // the shipped presets, copied with the program's data
        m_viewport.Resize(kHourFrameWidth, kHourFrameHeight);
        m_view = std::make_unique<View>();
        m_view->SetViewport(&m_viewport);
        m_view->cameras[2].eye = {0, 260, -560};
        m_view->cameras[2].target = {0, 0, 0};
        m_view->currentView = 2;
        m_view->UpdateCamera();
        m_scene = std::make_unique<LotScene>(1200.0f);
        m_scene->AddBox(0, 0, 50, 0.75f);
    }
    void TearDown() override
    {
        m_view.reset();
        m_viewport.ReleaseTarget();
        m_scene.reset();
        m_settings.reset();
        TimeOfDayPresets() = {};
        ProgramFolderFixture::TearDown();
    }

    // The frame of the hour as the view renders it, before tone mapping; the context's
    // lighting stays in m_lighting.
    void RenderHour(uint32_t hour)
    {
        m_settings->HourOfDay = hour;
        // A still camera redraws only its nearest shadow cascade each frame; the frame after the
        // hour changed is taken as the first of a new view, which draws them all.
        m_device->cascadeEye.x = 9999999.0f;
        Shader* tonemap = nullptr;
        std::swap(tonemap, m_device->shaders[59]);
        m_view->UpdateRenderContext(2);
        RenderContext* rc = m_view->cameras[2].renderContext.get();
        ASSERT_NE(rc->target, nullptr);
        m_viewProjection = rc->viewProjection;
        m_lighting = rc->lighting;
        RenderContext::Activate(rc);
        m_device->Render(m_scene.get(), 0, nullptr);
        RenderContext::Activate(nullptr);
        std::swap(tonemap, m_device->shaders[59]);
        m_hdr = HalfTexelsToFloats(Read<Half4>(rc->target->hdr.texture));
    }
    // Mean light of a 5 x 5 patch about a world point, per channel.
    Vec3 LightAt(const Vec3& world) const
    {
        Vec3 p;
        Mat4TransformPointProjective(m_viewProjection, p, world);
        const int cx = int((p.x + 1) * 0.5f * kHourFrameWidth),
                  cy = int((1 - p.y) * 0.5f * kHourFrameHeight);
        EXPECT_TRUE(cx >= 2 && cy >= 2 && cx < kHourFrameWidth - 2 && cy < kHourFrameHeight - 2)
            << cx << "," << cy;
        Vec3 sum{0, 0, 0};
        if (!(cx >= 2 && cy >= 2 && cx < kHourFrameWidth - 2 && cy < kHourFrameHeight - 2))
            return sum;
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
                const float* v = &m_hdr[size_t(y * kHourFrameWidth + x) * 4];
                sum = sum + Vec3{v[0], v[1], v[2]} * (1.0f / 25);
            }
        return sum;
    }
    static float Luminance(const Vec3& c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }

    LightingRecord m_lighting;
    std::unique_ptr<Settings> m_settings;
    Viewport m_viewport;
    std::unique_ptr<View> m_view;
    std::unique_ptr<LotScene> m_scene;
    Mat4 m_viewProjection;
    std::vector<float> m_hdr;
};
} // namespace

TEST_F(HourLightRenderTest, MorningAndAfternoonLightTheLotFromOppositeSides)
{
    struct Side
    {
        float west, east; // ground luminance beside the box, at -x and +x
        Vec3 lit, shade;  // the ground colour in the sun and in the box's shadow
    };
    Side sides[2];
    const uint32_t hours[2] = {9, 15};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(hours[i]);
        RenderHour(hours[i]);
        ASSERT_EQ(NonFiniteCount(m_hdr), 0);

        // The record carries the table's colours and the sun of the hour.
        TimeOfDayState state;
        m_settings->GetTimeOfDayState(float(hours[i]), state);
        EXPECT_GT(state.SunColor[0], 1.0f);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(m_lighting.sunColour[c], state.SunColor[c]);
            EXPECT_EQ(m_lighting.ambientColour[c], state.AmbientColor[c]);
        }
        EXPECT_EQ(m_lighting.intensities[0], state.Exposure);
        float elevation = 0, azimuth = 0;
        m_settings->GetSunAngles(elevation, azimuth, float(hours[i]), true);
        EXPECT_EQ(m_lighting.sunElevation, elevation);
        EXPECT_EQ(m_lighting.sunAzimuth, azimuth);

        Side& s = sides[i];
        const Vec3 west = LightAt({-110, 0, 0}), east = LightAt({110, 0, 0});
        s.west = Luminance(west);
        s.east = Luminance(east);
        const bool westLit = s.west > s.east;
        s.lit = westLit ? west : east;
        s.shade = westLit ? east : west;
        // One side of the box in the sun, the other in its shadow.
        EXPECT_GT(std::max(s.west, s.east), 2 * std::min(s.west, s.east))
            << s.west << " " << s.east;
        // The sun of the table is warmer than its sky: the lit ground is redder than the shade.
        EXPECT_GT(s.lit.x / s.lit.z, s.shade.x / s.shade.z);
        // The colours are the table's: the sun adds light of its colour where it reaches, the
        // sky alone lights the shade. Per channel the ground's own colour cancels out of the
        // sunlit part over the shaded part, which leaves the sun's colour over the sky's.
        const Vec3 direct = s.lit - s.shade;
        const float litBlue = direct.z / s.shade.z;
        const float tableBlue = state.SunColor[2] / state.AmbientColor[2];
        EXPECT_NEAR((direct.x / s.shade.x / litBlue) /
                        (state.SunColor[0] / state.AmbientColor[0] / tableBlue),
                    1.0f, 0.05f);
        EXPECT_NEAR((direct.y / s.shade.y / litBlue) /
                        (state.SunColor[1] / state.AmbientColor[1] / tableBlue),
                    1.0f, 0.05f);
    }
    // The shadow has changed sides between the morning and the afternoon.
    EXPECT_NE(sides[0].west > sides[0].east, sides[1].west > sides[1].east);
    // The table's two hours are alike in colour: the lit ground matches across the day.
    EXPECT_NEAR(Luminance(sides[0].lit), Luminance(sides[1].lit), Luminance(sides[0].lit) * 0.15f);
}

// The sky lights the shade in the hour's ambient colour alone, and the sun adds its own colour
// at its elevation: a matte face shows its colour times the light over pi, so where the ground's
// colour is divided out, the shade carries the ambient colour's balance and the sunlit part the
// sun colour's level. The ground is the lot's (0.30, 0.42, 0.22); the sky's irradiance cube and
// the environment come from the program's own resources, as in the program.
TEST_F(HourLightRenderTest, GroundTakesTheHoursColoursWithoutATint)
{
    const float lot[3] = {0.30f, 0.42f, 0.22f};
    constexpr float kInvPi = 0.31830989f;
    App::CreateResourceManagers();
    AppResourcesHost resources;
    {
        ScopedHost<DesignHost> shared(resources);
        for (uint32_t hour : {9u, 15u}) {
            SCOPED_TRACE(hour);
            RenderHour(hour);
            TimeOfDayState state;
            m_settings->GetTimeOfDayState(float(hour), state);
            const Vec3 west = LightAt({-110, 0, 0}), east = LightAt({110, 0, 0});
            const bool westLit = Luminance(west) > Luminance(east);
            const Vec3 shade = westLit ? east : west, open = westLit ? west : east;
            const float s[3] = {shade.x / lot[0], shade.y / lot[1], shade.z / lot[2]};
            // Balance of the sky light: blue and green over red as the ambient colour has them.
            EXPECT_NEAR((s[2] / s[0]) / (state.AmbientColor[2] / state.AmbientColor[0]), 1.0f,
                        0.05f);
            EXPECT_NEAR((s[1] / s[0]) / (state.AmbientColor[1] / state.AmbientColor[0]), 1.0f,
                        0.05f);
            // The shade is no brighter than the ambient colour over pi lets it be (occlusion only
            // darkens it), and not far below it in the open.
            const float skyOnly =
                Luminance(Vec3{lot[0] * state.AmbientColor[0], lot[1] * state.AmbientColor[1],
                               lot[2] * state.AmbientColor[2]} *
                          kInvPi);
            EXPECT_LT(Luminance(shade), skyOnly * 1.06f);
            EXPECT_GT(Luminance(shade), skyOnly * 0.5f);
            // On the sunlit side the sun adds its colour times the sine of its elevation, per
            // channel.
            const Vec3 direct = open - shade;
            const float rise = std::sin(m_lighting.sunElevation);
            const float d[3] = {direct.x, direct.y, direct.z};
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(d[c] / (lot[c] * state.SunColor[c] * kInvPi * rise), 1.0f, 0.12f) << c;
        }
    }
    App::DestroyResourceManagers();
}

// The plan view keeps the nine o'clock light whatever the design's hour.
TEST_F(HourLightRenderTest, PlanTakesTheMorningPreset)
{
    m_settings->HourOfDay = 15;
    m_view->UpdateRenderContext(0);
    const LightingRecord& plan = m_view->cameras[0].renderContext->lighting;
    TimeOfDayState nine;
    m_settings->GetTimeOfDayState(9, nine);
    EXPECT_EQ(plan.hour, 9.0f);
    EXPECT_EQ(plan.sunColour[1], nine.SunColor[1]);
    float elevation = 0, azimuth = 0;
    m_settings->GetSunAngles(elevation, azimuth, 9, true);
    EXPECT_EQ(plan.sunElevation, elevation);
}
