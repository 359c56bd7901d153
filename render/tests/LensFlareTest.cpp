// The lens flare's gates, visibility and fades, read from the sprites it queues.
#include "core/MathConst.h"
#include "core/Mat4.h"
#include "render/Camera.h"
#include "render/LensFlare.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/Shader.h"
#include "render/shaders/SpriteUIItem.h"
#include "render/tests/ViewFixture.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr int kLensFlareWidth = 320, kLensFlareHeight = 240;

class LensFlareTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        SetUpView(kLensFlareWidth, kLensFlareHeight);
        m_lighting.hour = 10;
        m_lighting.sunAzimuth = 0.5f;
        m_flare = std::make_unique<LensFlare>();
    }
    void TearDown() override
    {
        // The sprites hold the flare's picture: they go back before the flare does.
        for (Shader* s : m_device->shaders)
            if (s)
                s->Flush();
        m_flare.reset();
        ViewFixture::TearDown();
    }
    // Looks from the origin along the sun's direction turned by yaw radians (or straight away
    // from it).
    void FaceSun(float yaw, bool away = false)
    {
        Begin();
        const float sign = away ? 1.0f : -1.0f;
        Vec3 sun = {sign * m_view->ConstantAt(576), sign * m_view->ConstantAt(580), sign * m_view->ConstantAt(584)};
        const float c = std::cos(yaw), s = std::sin(yaw);
        sun = {sun.x * c - sun.z * s, sun.y, sun.x * s + sun.z * c};
        LookAlong(sun);
        Begin();
    }
    // Strengths of the queued sprites (a sprite's colour), after one draw at full visibility.
    std::vector<float> Draw(float visibility = 1)
    {
        Shader* sprites = m_device->GetShader(68);
        sprites->RecycleItems();
        m_flare->pending = false;
        m_flare->visibility = visibility;
        m_flare->Draw();
        std::vector<float> strengths;
        for (ShaderItem* it = sprites->queued.head; it; it = it->next)
            strengths.push_back(static_cast<SpriteUIItem*>(it)->parms.colour[0]);
        return strengths;
    }

    std::unique_ptr<LensFlare> m_flare;
};
} // namespace

TEST_F(LensFlareTest, VisibilityIsTheSharePassedAndNothingWithoutExpectedPixels)
{
    EXPECT_FLOAT_EQ(LensFlare::Visibility(50, 100), 0.5f);
    EXPECT_FLOAT_EQ(LensFlare::Visibility(300, 100), 1.0f);
    EXPECT_FLOAT_EQ(LensFlare::Visibility(30, 0), 0.0f);
    EXPECT_FLOAT_EQ(LensFlare::Visibility(30, -5), 0.0f);
    Begin();
    EXPECT_GT(LensFlare::ExpectedPixels(*m_view, 47000, std::tan(kPi / 6) * 47000 * 0.1f), 0);
}

TEST_F(LensFlareTest, OnlyDaytimePerspectiveViewsWithTheFeatureFlare)
{
    FaceSun(0);
    ASSERT_FALSE(Draw().empty());
    struct Case
    {
        const char* name;
        int32_t kind;
        uint32_t purpose, features;
        float hour, visibility;
    };
    const Case cases[] = {
        {"plan", 0, 1, 0xFFFFFFFFu, 10, 1},           {"second plan", 1, 1, 0xFFFFFFFFu, 10, 1},
        {"reflection", 2, 8, 0xFFFFFFFFu, 10, 1},     {"no feature", 2, 1, ~0x200u, 10, 1},
        {"early", 2, 1, 0xFFFFFFFFu, 6.99f, 1},       {"late", 2, 1, 0xFFFFFFFFu, 17.01f, 1},
        {"hidden sun", 2, 1, 0xFFFFFFFFu, 10, 0.04f},
    };
    for (const Case& c : cases) {
        m_lighting.featureFlags = c.features;
        m_lighting.hour = c.hour;
        Begin(c.kind, c.purpose);
        EXPECT_TRUE(Draw(c.visibility).empty()) << c.name;
    }
    // The sun behind the viewer: nothing, yet the query goes on.
    m_lighting = LightingRecord();
    m_lighting.hour = 10;
    m_lighting.sunAzimuth = 0.5f;
    FaceSun(0, true);
    EXPECT_TRUE(Draw().empty());
    EXPECT_TRUE(m_flare->pending);
}

TEST_F(LensFlareTest, GhostsFadeInAwayFromTheCentreAndEverythingPastAQuarter)
{
    FaceSun(0);
    // The sun at the centre: the glow at full visibility, ghosts queued at 0, no ring.
    std::vector<float> strengths = Draw(0.8f);
    ASSERT_EQ(strengths.size(), 7u);
    int lit = 0;
    for (float f : strengths)
        lit += f > 0;
    EXPECT_EQ(lit, 1);
    // Far enough off the centre line nothing shows.
    FaceSun(1.0f);
    for (float f : Draw())
        EXPECT_EQ(f, 0.0f);
}
