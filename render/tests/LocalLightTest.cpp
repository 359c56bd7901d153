// Spot, point and strip lights: their constants, the choice of variant, the splitting of long
// strips, and a point light lighting a wall at night.
#include "core/MathConst.h"
#include "core/Mat4.h"
#include "render/Camera.h"
#include "render/LightEmitter.h"
#include "render/RenderTarget.h"
#include "render/StripLightRecord.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/PointLightShader.h"
#include "render/shaders/SpotLightGeomShader.h"
#include "render/shaders/SpotLightItem.h"
#include "render/shaders/SpotLightParms.h"
#include "render/shaders/StringBulbShader.h"
#include "render/shaders/StringLightItem.h"
#include "render/tests/FloatPicture.h"
#include "render/tests/HalfFloat.h"
#include "render/tests/ViewFixture.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace {
constexpr int kLocalLightWidth = 64, kLocalLightHeight = 48;

class LocalLightTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        SetUpView(kLocalLightWidth, kLocalLightHeight);
        Begin();
    }
};

// Reads a record by byte offset, so the tests pin the layout as well as the values. Copying
// through memcpy needs neither an aligned offset nor a matching type, but offset + 4 must stay
// inside the record.
float LocalLightFloatAt(const void* record, size_t offset)
{
    float f;
    std::memcpy(&f, static_cast<const char*>(record) + offset, 4);
    return f;
}
} // namespace

TEST(LightRecords, SpotConstantsFollowTheEmitter)
{
    struct Case
    {
        float coneDegrees, falloff, range;
        float scale, offset, fadeEnd;
    };
    // h is half the full cone angle and i the inner half angle where the soft edge starts. cosine
    // * scale + offset then runs from 0 at h to 1 at i: for 90 degrees and falloff 0.5 the cosines
    // are 0.7071 and 0.9239, so scale is about 4.61 and offset about -3.26.
    const auto cone = [](float degrees, float falloff) {
        const float h = degrees * kPi / 360, i = (1 - falloff) * h;
        const float scale = 1 / std::max(std::cos(i) - std::cos(h), 0.0001f);
        return std::pair{scale, -std::cos(h) * scale};
    };
    // Falloff 0 makes both angles equal, and without the floor of 0.0001 the scale would divide by
    // zero; with it the scale is 10000. The rows with scale 0 and offset 1 give 1 at every angle.
    // The last column is ten times the range, except for range 12, where 240 stands instead of
    // 120.
    const Case cases[] = {
        {90, 0.5f, 120, cone(90, 0.5f).first, cone(90, 0.5f).second, 1200},
        {60, 0.0f, 12, 1 / 0.0001f, -std::cos(kPi / 6) / 0.0001f, 240}, // no soft edge: the floor
        {359, 0.5f, 48, 0, 1, 480},                                       // no cone at all
        {360, 1.0f, 24, 0, 1, 240},
    };
    for (const Case& c : cases) {
        LightEmitter e;
        e.Kind = 1;
        e.BeamAngle = c.coneDegrees * kPi / 180;
        e.Falloff = c.falloff;
        e.Range = c.range;
        e.Direction = {0, -1, 0};
        SpotLightParms p;
        p.Fill(e);
        EXPECT_NEAR(LocalLightFloatAt(&p, 176), c.scale, std::fabs(c.scale) * 1e-4f + 1e-4f) << c.coneDegrees;
        EXPECT_NEAR(LocalLightFloatAt(&p, 180), c.offset, std::fabs(c.offset) * 1e-4f + 1e-4f) << c.coneDegrees;
        EXPECT_FLOAT_EQ(LocalLightFloatAt(&p, 188), c.fadeEnd) << c.range;
        EXPECT_FLOAT_EQ(LocalLightFloatAt(&p, 184), 0.9f * c.fadeEnd) << c.range;
        // Stored as an inverse square in metres: a range of 120 inches is 3.048 m and gives about
        // 0.1076.
        EXPECT_FLOAT_EQ(LocalLightFloatAt(&p, 156), 1 / ((c.range * 0.0254f) * (c.range * 0.0254f))) << c.range;
        EXPECT_FLOAT_EQ(LocalLightFloatAt(&p, 140), 1.0f); // no shadow map
        EXPECT_FLOAT_EQ(LocalLightFloatAt(&p, 148), 1.0f); // the negated direction
    }
}

TEST(LightRecords, LongStripsSplitInto512SegmentRecords)
{
    std::vector<StripLightSegment> segments(1100);
    // Segment i runs from x = i to i + 1, so the last of the 1100 ends at 1100.
    for (size_t i = 0; i < segments.size(); ++i)
        segments[i] = {{float(i), 0, 0}, 1, {1, 0, 0}, 1, {0, -1, 0}, 0};
    StripLightRecord settings;
    settings.SetRanges(500, 120); // the start is limited to end - 1
    EXPECT_FLOAT_EQ(settings.startRange, 119 * 0.0254f);
    EXPECT_FLOAT_EQ(settings.inverseEndRange2, 1 / ((131 * 0.0254f) * (131 * 0.0254f)));
    const std::vector<StripLightRecord> records = SplitStripSegments(segments, settings, 120);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].segmentCount, 512);
    EXPECT_EQ(records[1].segmentCount, 512);
    EXPECT_EQ(records[2].segmentCount, 76);
    EXPECT_FLOAT_EQ(records[1].segments[0].start[0], 512);
    // The volume: the segments' bounds grown by the end range, each extent at least 0.1.
    EXPECT_FLOAT_EQ(records[2].volume.m[0], 38 + 120);
    // The last record holds segments 1024 to 1099, which reach from x 1024 to 1100: centre 1062,
    // half extent 38.
    EXPECT_FLOAT_EQ(records[2].volume.m[12], 1024 + 38);
    settings.SetBeam(360);
    EXPECT_EQ(settings.beamScale, 0);
    EXPECT_EQ(settings.beamOffset, 1);
}

TEST_F(LocalLightTest, VariantFollowsTheNearPlaneAndTheShadowBudget)
{
    LightShadowMap map;
    map.size = 256;
    LightEmitter e;
    e.Kind = 1;
    e.Range = 120;
    e.Position = {0, 0, 5000};
    e.ShadowTarget = &map;
    e.VolumeBounds = {-120, -120, 4880, 120, 120, 5120};
    int shadows = 0;
    // In the slots expected below, 32 is the plain spot light and 33 its shadowed form, 34 and 35
    // are the same pair for volumes crossing the near plane, and 38 and 39 are the point light's
    // two variants, without shadows.
    EXPECT_EQ(SpotLightGeomShader::ChooseSlot(e, false, false, *m_view, shadows), 32);
    EXPECT_EQ(SpotLightGeomShader::ChooseSlot(e, true, false, *m_view, shadows), 38);
    // Far beyond the fade end no shadow.
    EXPECT_EQ(SpotLightGeomShader::ChooseSlot(e, false, true, *m_view, shadows), 32);
    e.Position = {0, 0, 200};
    e.VolumeBounds = {-120, -120, 80, 120, 120, 320};
    EXPECT_EQ(SpotLightGeomShader::ChooseSlot(e, false, true, *m_view, shadows), 33);
    // Crossing the near plane: the screen variants.
    e.VolumeBounds = {-120, -120, -20, 120, 120, 320};
    EXPECT_EQ(SpotLightGeomShader::ChooseSlot(e, false, true, *m_view, shadows), 35);
    EXPECT_EQ(SpotLightGeomShader::ChooseSlot(e, true, false, *m_view, shadows), 39);
    // ChooseSlot counts a granted shadow in the caller's variable: the first call takes the last
    // place in the budget, and the same call repeated then falls back from 35 to 34.
    shadows = SpotLightGeomShader::kMaxShadowedEmitters - 1;
    EXPECT_EQ(SpotLightGeomShader::ChooseSlot(e, false, true, *m_view, shadows), 35); // the 1000th
    EXPECT_EQ(SpotLightGeomShader::ChooseSlot(e, false, true, *m_view, shadows), 34); // the 1001st
    // Without sun shadows no shadow.
    m_lighting.featureFlags = ~0x100u;
    Begin();
    // Back to 0, so that the 34 below comes from the cleared flag and not from the spent budget.
    shadows = 0;
    EXPECT_EQ(SpotLightGeomShader::ChooseSlot(e, false, true, *m_view, shadows), 34);

    // A shadowed emitter without a shadow map is drawn unshadowed.
    e.ShadowTarget = nullptr;
    auto* shadowed = static_cast<SpotLightGeomShader*>(m_device->GetShader(33));
    // The volume still crosses the near plane, yet the light lands in 32 and not in 34: without a
    // shadow map, shader 33 passes it to that shader instead of choosing a slot anew.
    shadowed->QueueLight(&e, true);
    EXPECT_TRUE(shadowed->queued.Empty());
    ASSERT_FALSE(m_device->GetShader(32)->queued.Empty());
    EXPECT_FALSE(static_cast<SpotLightItem*>(m_device->GetShader(32)->queued.head)->shadowed);
}

// A point light of 120 in range brightens the wall around it and nothing beyond its range.
TEST_F(LocalLightTest, PointLightLightsOnlyWithinItsRange)
{
    for (int slot : {38, 39}) {
        const float clear[4] = {0, 0, 0, 0};
        // The clears stand in for a drawn G-buffer: every texel is a white wall with the same
        // normal and depth, so differences across the result come from the light alone.
        m_context->ClearRenderTarget(m_target.hdr.target, clear);
        const float white[4] = {1, 1, 1, 1}, facing[4] = {0.5f, 0.5f, 0, 0};
        m_context->ClearRenderTarget(m_target.colour.target, white);
        m_context->ClearRenderTarget(m_target.normals.target, facing);
        // Depth is stored as a fraction of 48000, which puts the wall at 400. The light at z 300
        // is 100 in front of it, so its range of 120 reaches a circle of radius sqrt(120^2 -
        // 100^2), about 66, on the wall.
        const float wall[4] = {400.0f / 48000, 0, 0, 0};
        m_context->ClearRenderTarget(m_target.linearDepth.target, wall);
        m_context->ClearDepthStencil(m_target.depthStencil, true, true, 1.0f, 1);
        LightEmitter e;
        e.Position = {0, 0, 300};
        e.Range = 120;
        e.Intensity = {4, 4, 4};
        e.VolumeBounds = {-120, -120, 180, 120, 120, 420};
        auto* shader = static_cast<PointLightShader*>(m_device->GetShader(slot));
        shader->QueueLight(&e);
        shader->Draw();
        shader->Flush();
        const std::vector<float> light = HalfTexelsToFloats(Read<Half4>(m_target.hdr.texture));
        const float centre = light[(size_t(kLocalLightHeight / 2) * kLocalLightWidth + kLocalLightWidth / 2) * 4];
        const float corner = light[0];
        EXPECT_GT(centre, 0.05f) << slot;
        EXPECT_LT(std::fabs(corner), 1.0f / 255) << slot;
        EXPECT_EQ(shader->profileBinds, 1) << slot;
    }
}

// String lights queue only into renders that draw them; a shared bulb picture binds once.
TEST_F(LocalLightTest, StringLightsQueueOnlyWhereTheyDraw)
{
    auto* bulbs = static_cast<StringBulbShader*>(m_device->GetShader(13));
    ASSERT_NE(bulbs, nullptr);
    const int32_t rect[4] = {0, 0, 16, 16};
    RenderContext depth(-1, 0x40, nullptr, rect, m_camera, m_projection, 1, 1, 100, 0, &m_lighting, true);
    for (int slot : {13, 40, 41}) {
        Shader* shader = m_device->GetShader(slot);
        RenderContext::Activate(&depth);
        ShaderItem* item = shader->TakeItem();
        shader->QueueItem(item);
        EXPECT_TRUE(shader->queued.Empty()) << slot;
        // A refused item goes back to the head of the free list; otherwise each refused light
        // would take one more item out of the pool.
        EXPECT_EQ(shader->freeItems.head, item) << slot;
        RenderContext::Activate(m_view.get());
        shader->QueueItem(shader->TakeItem());
        EXPECT_FALSE(shader->queued.Empty()) << slot;
    }
    // The loop above left an item in the bulb queue. It gets the same picture as the second item
    // below, so that both can be drawn with one bind.
    gpu::TextureView* picture = m_device->neutralTextures[0];
    for (ShaderItem* it = bulbs->queued.head; it; it = it->next)
        static_cast<StringLightItem*>(it)->SetTexture(picture);
    auto* second = static_cast<StringLightItem*>(bulbs->TakeItem());
    second->SetTexture(picture);
    bulbs->QueueItem(second);
    bulbs->Draw();
    EXPECT_EQ(bulbs->textureBinds, 1);

    // The layout's limits: a longer pattern is cut, extra colours dropped.
    StringLightParms parms = {};
    std::vector<float> pattern(200, 0.5f);
    parms.SetEffect(pattern.data(), 200);
    EXPECT_EQ(parms.effectCount, 150);
    const float colours[7][3] = {};
    parms.SetColours(colours, 7);
    EXPECT_EQ(parms.colourCount, 5);
}
