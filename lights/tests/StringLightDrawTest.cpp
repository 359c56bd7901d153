// A string light's frame: the bulb item always, the light and glow items and the light volumes
// only while it is on at the render's hour, with the constants laid out for the shaders.
#include "lights/StringLight.h"
#include "objects/tests/FakeDesignHost.h"
#include "lights/StripLightBatchList.h"
#include "app/App.h"
#include "catalog/ResMgr.h"
#include "catalog/ResourceManagers.h"
#include "render/Texture.h"
#include "render/Model.h"

#include "render/shaders/StringLightItem.h"
#include "render/tests/HalfFloat.h"
#include "render/tests/ViewFixture.h"
#include "shape/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The cord models hold GPU meshes: they go with the device, not at the program's exit.
struct DeviceModels : FakeDesignHost
{
    Model* CreateModel(const std::wstring& prefix) override
    {
        return models.emplace_back(std::make_unique<Model>(prefix)).get();
    }
    std::vector<std::unique_ptr<Model>> models;
};

class StringLightDrawTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        SetUpView(64, 48);
        LookAlong({0, 0, 1});
    }
    void TearDown() override
    {
        design.models.clear();
        ViewFixture::TearDown();
    }
    DeviceModels design;
    ScopedHost<DesignHost> guard{design};
    // A string across the view 300 inches ahead, at eye height.
    void MakeLight(StringLight& light)
    {
        light.InitNew({{-60, 0, 300}, {60, 0, 300}}, std::vector<int>(2, CurvePoint::Line), false, 0);
        light.AdvFlags |= Object::AdvAbsoluteElevation;
        light.Rebuild();
    }
    int Queued(int slot)
    {
        int n = 0;
        for (ShaderItem* it = m_device->GetShader(slot)->queued.head; it; it = it->next)
            ++n;
        return n;
    }
    const StringLightItem* First(int slot)
    {
        return static_cast<const StringLightItem*>(m_device->GetShader(slot)->queued.head);
    }
    void DrawAt(StringLight& light, float hour)
    {
        for (int slot : {13, 36, 37, 40, 41})
            m_device->GetShader(slot)->Flush();
        m_lighting.hour = hour;
        Begin();
        light.Draw();
    }
};

float ParmAt(const StringLightParms& parms, size_t offset)
{
    float f;
    std::memcpy(&f, reinterpret_cast<const char*>(&parms) + offset, 4);
    return f;
}

int32_t ParmIntAt(const StringLightParms& parms, size_t offset)
{
    int32_t i;
    std::memcpy(&i, reinterpret_cast<const char*>(&parms) + offset, 4);
    return i;
}

} // namespace

TEST_F(StringLightDrawTest, OnAtNightBulbLightAndGlowOffAtTheHourOnlyTheBulb)
{
    StringLight light;
    MakeLight(light);
    light.onTime = 1; // Night
    ASSERT_EQ(light.bulbs.size(), 10u);

    DrawAt(light, 22);
    EXPECT_EQ(Queued(13), 1);
    EXPECT_EQ(Queued(40), 1);
    EXPECT_EQ(Queued(41), 1);
    EXPECT_EQ(Queued(36) + Queued(37), int(light.batches.Size()));
    ASSERT_NE(First(13), nullptr);
    EXPECT_EQ(First(13)->indexCount, 60);

    DrawAt(light, 12);
    EXPECT_EQ(Queued(13), 1);
    EXPECT_EQ(Queued(40), 0);
    EXPECT_EQ(Queued(41), 0);
    EXPECT_EQ(Queued(36) + Queued(37), 0);

    // Off is never on; a string without brightness shows its bulbs and glows but casts no light.
    light.onTime = 3;
    light.brightness = 0;
    DrawAt(light, 12);
    EXPECT_EQ(Queued(40), 1);
    EXPECT_EQ(Queued(36) + Queued(37), 0);
    light.onTime = 0;
    DrawAt(light, 22);
    EXPECT_EQ(Queued(13), 1);
    EXPECT_EQ(Queued(41), 0);

    // A depth render draws none of them, so it leaves nothing queued for the next frame.
    light.onTime = 3;
    light.brightness = 300;
    for (int slot : {13, 36, 37, 40, 41})
        m_device->GetShader(slot)->Flush();
    m_lighting.hour = 22;
    Begin(-1, 0x40);
    light.Draw();
    for (int slot : {13, 36, 37, 40, 41})
        EXPECT_EQ(Queued(slot), 0) << slot;
}

TEST_F(StringLightDrawTest, ConstantsAtTheirOffsets)
{
    StringLight light;
    MakeLight(light);
    light.onTime = 3;
    light.numColors = 2;
    light.fxType = 1; // Blink
    light.fxSpeed = 150;
    light.cordColor = 0xFF0000FFu; // red
    light.Rebuild();
    DrawAt(light, 12);
    ASSERT_NE(First(13), nullptr);
    ASSERT_NE(First(40), nullptr);
    ASSERT_NE(First(41), nullptr);
    const StringLightParms& body = First(13)->parms;
    static_assert(sizeof(StringLightParms) == 2528);
    EXPECT_EQ(ParmAt(body, 0), 1.0f);
    EXPECT_EQ(ParmAt(body, 4 * 16), 0.0f);
    EXPECT_EQ(ParmAt(body, 16 * 7), 0.0f);
    EXPECT_EQ(ParmAt(body, 16 * 3), 1.0f);
    // Colour 1 (white) and colour 2 (0xFF0D0DEA) linear; five effect groups.
    EXPECT_FLOAT_EQ(ParmAt(body, 2400), 1.0f);
    EXPECT_NEAR(ParmAt(body, 2416), std::pow(234.0f / 255, 2.2f), 1e-5f);
    EXPECT_EQ(ParmAt(body, 2428), 1.0f);
    EXPECT_EQ(ParmAt(body, 2480), 1.0f);
    EXPECT_EQ(ParmAt(body, 2484), 0.0f);
    EXPECT_FLOAT_EQ(ParmAt(body, 2492), 1.5f);
    EXPECT_EQ(ParmAt(body, 2496), 4.0f);
    EXPECT_EQ(ParmAt(body, 2500), 4.0f);
    EXPECT_EQ(ParmIntAt(body, 2504), 2);
    EXPECT_EQ(ParmIntAt(body, 2508), 8);
    EXPECT_EQ(ParmAt(body, 2512), 0.0f);
    EXPECT_EQ(ParmAt(body, 2516), 1.0f);
    EXPECT_EQ(ParmAt(body, 2520), 0.0f);

    const StringLightParms& splat = First(40)->parms;
    EXPECT_NEAR(ParmAt(splat, 2400), 0.31830987f, 1e-6f);
    EXPECT_EQ(ParmAt(splat, 2480), 1.0f);
    EXPECT_EQ(ParmAt(splat, 2496), 24.0f);
    EXPECT_EQ(First(40)->texture, nullptr);
    const StringLightParms& glow = First(41)->parms;
    EXPECT_EQ(ParmAt(glow, 2496), 12.0f);
    EXPECT_EQ(ParmAt(glow, 2516), 1.0f);

    // Lit drip lights glow idle in their bodies.
    light.bulbType = 6;
    light.Rebuild();
    DrawAt(light, 12);
    ASSERT_NE(First(13), nullptr);
    EXPECT_EQ(ParmAt(First(13)->parms, 2516), 0.0f);
    EXPECT_FLOAT_EQ(ParmAt(First(13)->parms, 2520), 0.2f);
    EXPECT_EQ(ParmAt(First(13)->parms, 2500), 12.0f);
}

// The glows of a lit string add light round its bulbs and nowhere far from them.
TEST_F(StringLightDrawTest, GlowsLightTheirBulbsSurroundings)
{
    StringLight light;
    MakeLight(light);
    light.bulbType = 4;
    light.Rebuild();
    DrawAt(light, 22);
    ASSERT_EQ(Queued(41), 1);
    const float clear[4] = {0, 0, 0, 0};
    m_context->ClearRenderTarget(m_target.hdr.target, clear);
    m_context->ClearDepthStencil(m_target.depthStencil, true, true, 1.0f, 0);
    Shader* glow = m_device->GetShader(41);
    glow->Draw();
    glow->Flush();
    const std::vector<float> light4 = HalfTexelsToFloats(Read<Half4>(m_target.hdr.texture));
    const auto at = [&](int x, int y) { return light4[(size_t(y) * 64 + size_t(x)) * 4]; };
    float brightest = 0;
    for (int x = 0; x < 64; ++x)
        brightest = std::max(brightest, at(x, 24));
    EXPECT_GT(brightest, 0.01f);
    EXPECT_LT(std::fabs(at(32, 2)), 1.0f / 255);

    // The light splats add to the light target where the stencil marks the scene.
    m_context->ClearRenderTarget(m_target.hdr.target, clear);
    m_context->ClearDepthStencil(m_target.depthStencil, true, true, 1.0f, 1);
    Shader* splats = m_device->GetShader(40);
    splats->Draw();
    splats->Flush();
    const std::vector<float> lit = HalfTexelsToFloats(Read<Half4>(m_target.hdr.texture));
    float splat = 0;
    for (int x = 0; x < 64; ++x)
        splat = std::max(splat, lit[(size_t(24) * 64 + size_t(x)) * 4]);
    EXPECT_GT(splat, 0.001f);
    EXPECT_LT(std::fabs(lit[(size_t(2) * 64 + 32) * 4]), 1.0f / 255);
}

// The bulb bodies land in the G-buffer in their colour, tinted by the cord: a red cord, white
// bulbs and a white picture give red bodies.
TEST_F(StringLightDrawTest, BulbBodiesFillTheGBuffer)
{
    StringLight light;
    MakeLight(light);
    light.cordColor = 0xFF0000FFu;
    light.numColors = 1;
    light.Rebuild();
    DrawAt(light, 12);
    ASSERT_EQ(Queued(13), 1);
    auto* item = static_cast<StringLightItem*>(m_device->GetShader(13)->queued.head);
    item->SetTexture(m_device->neutralTextures[0]);
    const float black[4] = {0, 0, 0, 0};
    m_context->ClearRenderTarget(m_target.colour.target, black);
    m_context->ClearDepthStencil(m_target.depthStencil, true, true, 1.0f, 0);
    Shader* bodies = m_device->GetShader(13);
    bodies->Draw();
    bodies->Flush();
    const std::vector<uint32_t> colour = Read<uint32_t>(m_target.colour.texture);
    int red = 0, other = 0;
    for (uint32_t c : colour) {
        if (c == 0)
            continue;
        ((c & 0xFF) > 128 && ((c >> 8) & 0xFF) < 32 && ((c >> 16) & 0xFF) < 32 ? red : other)++;
    }
    EXPECT_GT(red, 0);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(colour[size_t(2) * 64 + 32], 0u);
}

// The bulb pictures are the program's textures: its periodic purge, which deletes every texture
// only the texture manager holds, leaves them alive, and the frames after it queue the same
// living pictures.
TEST_F(StringLightDrawTest, BulbPicturesOutliveTheTexturePurge)
{
    struct ProgramTextures : DeviceModels
    {
        Texture* LoadTexture(const std::wstring& path, uint32_t flags) override { return App::LoadTexture(path, flags); }
    } textures;
    ScopedHost<DesignHost> textureGuard{textures};
    App::CreateResourceManagers();
    {
        StringLight light;
        MakeLight(light);
        light.onTime = 1; // Night
        const std::wstring glow = L"data\\stringlight\\bulb_glow.dds";
        for (int frame = 0; frame < 3; ++frame) {
            DrawAt(light, 22);
            ASSERT_EQ(Queued(13), 1) << frame;
            ASSERT_EQ(Queued(41), 1) << frame;
            auto* held = static_cast<Texture*>(App::Resources()->Textures().Find(glow));
            ASSERT_NE(held, nullptr) << frame;
            ASSERT_NE(held->view, nullptr) << frame;
            EXPECT_EQ(First(41)->texture, held->view) << frame;
            EXPECT_NE(First(13)->texture, nullptr) << frame;
            // Each bulb draw binds its picture; a deleted one would end the frame here.
            m_device->GetShader(13)->Draw();
            m_device->GetShader(41)->Draw();
            App::PurgeResources();
        }
        for (int slot : {13, 36, 37, 40, 41})
            m_device->GetShader(slot)->Flush();
        textures.models.clear();
    }
    App::DestroyResourceManagers();
}
