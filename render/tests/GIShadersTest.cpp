// The illumination's shaders: the classes of their slots and the parent's two children, the
// constant blocks they fill from the GI object, and what the add-ray and sun programs write on
// small targets (the lists filled by hand).
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/GI.h"
#include "render/RenderContext.h"
#include "render/TextureViews.h"
#include "render/shaders/GIAddRayShader.h"
#include "render/shaders/GIBlurShader.h"
#include "render/shaders/GISunLightShader.h"
#include "render/shaders/MeshGIShader.h"
#include "render/shaders/TileGIBaseShader.h"
#include "render/shaders/TileGIRegionShader.h"
#include "render/shaders/TileGIShader.h"
#include "core/Host.h"
#include "render/RenderHost.h"
#include "render/tests/FakeRenderHost.h"
#include "render/tests/FloatPicture.h"
#include "settings/Settings.h"
#include "render/tests/ViewFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

class GIShadersTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        SetUpView(8, 8);
        ASSERT_EQ(m_device->deviceClass, 2);
    }
    void TearDown() override
    {
        m_device->gi = nullptr;
        ViewFixture::TearDown();
    }
    // One node of the lists, as "giinc.h" lays it out.
    struct Node
    {
        uint32_t colour;
        float depth;
        uint32_t next;
        uint32_t normal;
    };
    static_assert(sizeof(Node) == GI::kNodeBytes);
    // Every head texel names node 0, which holds n.
    void OneNodeEverywhere(GI& gi, const Node& n)
    {
        const uint32_t one[4] = {1, 1, 1, 1};
        g_D3DContext->ClearUnorderedAccessViewUint(gi.headIndexUav, one);
        g_D3DContext->UpdateBuffer(gi.fragmentNodes, &n, 0, sizeof n);
    }
    Node ReadNode(GI& gi)
    {
        Node n = {};
        g_D3DContext->ReadBuffer(gi.fragmentNodes, 0, sizeof n, &n);
        return n;
    }
    // The accumulation target at the view's size, cleared.
    void MakeAccumulation(GI& gi)
    {
        ASSERT_EQ(CreateTextureWithViews(gpu::Format::R32G32B32A32_Float, 8, 8, &gi.accumTarget.texture,
                                         &gi.accumTarget.target, &gi.accumTarget.resource, nullptr),
                  gpu::kOk);
        const float zero[4] = {0, 0, 0, 0};
        g_D3DContext->ClearRenderTarget(gi.accumTarget.target, zero);
    }
    std::vector<float> ReadAccumulation(GI& gi)
    {
        std::vector<float> texels(8 * 8 * 4);
        EXPECT_EQ(g_D3DContext->ReadTexture(gi.accumTarget.texture, texels.data(), 8 * 16), gpu::kOk);
        return texels;
    }
    // The view's surface everywhere: facing up (0, 1, 0), half way to the far plane.
    void SurfaceFacingUp()
    {
        const float up[4] = {0.5f, 1.0f, 0.5f, 1.0f}, half[4] = {0.5f, 0.5f, 0.5f, 0.5f};
        g_D3DContext->ClearRenderTarget(m_target.normals.target, up);
        g_D3DContext->ClearRenderTarget(m_target.linearDepth.target, half);
    }
};

TEST_F(GIShadersTest, SlotsHoldTheirClassesAndTheParentItsTwoChildren)
{
    EXPECT_NE(dynamic_cast<TileGIBaseShader*>(m_device->GetShader(110)), nullptr);
    EXPECT_NE(dynamic_cast<TileGIRegionShader*>(m_device->GetShader(111)), nullptr);
    auto* parent = dynamic_cast<TileGIShader*>(m_device->GetShader(121));
    ASSERT_NE(parent, nullptr);
    EXPECT_NE(dynamic_cast<MeshGIShader*>(m_device->GetShader(122)), nullptr);
    EXPECT_NE(dynamic_cast<GIAddRayShader*>(m_device->GetShader(144)), nullptr);
    EXPECT_NE(dynamic_cast<GISunLightShader*>(m_device->GetShader(145)), nullptr);
    EXPECT_EQ(parent->GetIndex(), 121);
    EXPECT_EQ(parent->GetFirstChildIndex(), 110);
    EXPECT_EQ(parent->GetName(), L"TileGI (parent)");
    ASSERT_EQ(parent->children.size(), 2u);
    EXPECT_EQ(parent->children[0], m_device->GetShader(110));
    EXPECT_EQ(parent->children[1], m_device->GetShader(111));
    EXPECT_EQ(m_device->GetShader(110)->parent, parent);
    EXPECT_EQ(m_device->GetShader(111)->parent, parent);
    // A second load keeps exactly the two.
    parent->Load();
    EXPECT_EQ(parent->children.size(), 2u);
    // Every program of the family compiles at the 5.0 profiles.
    for (int slot : {110, 111, 122, 123, 144, 145, 146}) {
        const Shader* s = m_device->GetShader(slot);
        ASSERT_NE(s, nullptr) << slot;
        EXPECT_NE(s->vertexProgram, nullptr) << slot;
        EXPECT_NE(s->pixelProgram, nullptr) << slot;
        EXPECT_EQ(s->vertexProfile, "vs_5_0") << slot;
        EXPECT_EQ(s->pixelProfile, "ps_5_0") << slot;
    }
    // Only the ray renders: a perspective context of purpose 4.
    Begin(2, 1);
    EXPECT_FALSE(parent->IsInPass());
    Begin(2, 4);
    EXPECT_TRUE(parent->IsInPass());
    Begin(-1, 4);
    EXPECT_FALSE(parent->IsInPass());
}

TEST_F(GIShadersTest, ConstantBlocksComeFromTheGIObject)
{
    GI gi;
    Mat4 m = kIdentityMatrix;
    for (int i = 0; i < 16; ++i)
        m.m[i] = float(i + 1);
    gi.mainViewToDirClip = m;
    gi.dirInView = {0, 0, 2};
    gi.direction = {0, 3, 4};
    gi.samplesDone = 37;
    const GIAddRayParms add = GIAddRayShader::ParmsOf(gi);
    unsigned char bytes[96];
    std::memcpy(bytes, &add, 96);
    float f[24];
    std::memcpy(f, bytes, 96);
    // Transposed: element (row r, column c) lands at c * 4 + r.
    EXPECT_EQ(f[0], 1.0f);
    EXPECT_EQ(f[1], 5.0f);
    EXPECT_EQ(f[4], 2.0f);
    EXPECT_EQ(f[3], 13.0f);
    EXPECT_FLOAT_EQ(f[16], 0.0f); // view direction at 64, normalised
    EXPECT_FLOAT_EQ(f[18], 1.0f);
    int32_t count = 0;
    std::memcpy(&count, bytes + 76, 4);
    EXPECT_EQ(count, 37);
    EXPECT_FLOAT_EQ(f[20], 0.0f); // world direction at 80, normalised
    EXPECT_FLOAT_EQ(f[21], 0.6f);
    EXPECT_FLOAT_EQ(f[22], 0.8f);

    const GISunLightParms sun = GISunLightShader::ParmsOf(gi, m);
    EXPECT_EQ(sun.dirViewProjection[1], 5.0f);
    EXPECT_EQ(sun.dirViewProjection[12], 4.0f);
    EXPECT_FLOAT_EQ(sun.direction[1], 0.6f);
    EXPECT_FLOAT_EQ(sun.direction[2], 0.8f);

    // Flush starts both records empty.
    auto* light = static_cast<GISunLightShader*>(m_device->GetShader(145));
    light->parms = sun;
    light->shadowParms.size = 2048;
    light->Flush();
    EXPECT_EQ(light->parms.dirViewProjection[1], 0.0f);
    EXPECT_EQ(light->parms.direction[2], 0.0f);
    EXPECT_EQ(light->shadowParms.size, 0.0f);
}

// The add-ray program: a surface beyond the pixel along the direction sends back its colour,
// fading with the distance; where nothing lies beyond, the sky's light arrives and alpha counts
// it; both weighted by how far the normal faces the direction.
TEST_F(GIShadersTest, AddRayTakesTheSurfaceBeyondOrTheSky)
{
    Begin(2, 1);
    SurfaceFacingUp();
    GI gi;
    m_device->gi = &gi;
    MakeAccumulation(gi);
    const float clear[4] = {0, 0, 0, 0};
    g_D3DContext->ClearRenderTarget(gi.directionColor.target, clear);
    // Every pixel lands on the ray image's middle at clip depth 0.5.
    Mat4 toMiddle = {};
    toMiddle.m[14] = 0.5f;
    toMiddle.m[15] = 1;
    gi.mainViewToDirClip = toMiddle;
    auto* add = static_cast<GIAddRayShader*>(m_device->GetShader(144));

    // Straight up, a red surface at depth 0.9: 0.4 beyond, fading to 0.8.
    gi.direction = {0, 1, 0};
    OneNodeEverywhere(gi, {0xFF0000FFu, 0.9f, 0, 0});
    add->Draw();
    std::vector<float> t = ReadAccumulation(gi);
    EXPECT_NEAR(t[0], 0.8f, 0.01f);
    EXPECT_NEAR(t[1], 0.0f, 0.01f);
    EXPECT_NEAR(t[3], 0.0f, 1e-6f);
    // A surface behind the pixel (0.3) is not seen: the sky, at 60 degrees from the normal.
    g_D3DContext->ClearRenderTarget(gi.accumTarget.target, clear);
    gi.direction = {0, 0.5f, 0.8660254f};
    OneNodeEverywhere(gi, {0xFF0000FFu, 0.3f, 0, 0});
    add->Draw();
    t = ReadAccumulation(gi);
    EXPECT_NEAR(t[3], 0.5f, 0.01f);
    EXPECT_NEAR(t[4 * 27 + 3], 0.5f, 0.01f);
    // Additive: a second direction adds to the first; one facing away adds nothing.
    add->Draw();
    gi.direction = {0, -1, 0};
    add->Draw();
    t = ReadAccumulation(gi);
    EXPECT_NEAR(t[3], 1.0f, 0.01f);
}

// The sun program lights every node of a list once: the mark in the normal's top byte, and a
// second run leaves the lit colour as it is.
TEST_F(GIShadersTest, SunLightLightsEachNodeOnce)
{
    GI gi;
    m_device->gi = &gi;
    Camera camera;
    const int32_t viewport[4] = {0, 0, 1024, 1024};
    Mat4 ortho = {};
    ortho.m[0] = ortho.m[5] = 1.0f / 720;
    ortho.m[10] = 1.0f / 1440;
    ortho.m[14] = 0.5f;
    ortho.m[15] = 1;
    // The sky alone lights it, at half strength.
    for (float& c : m_lighting.ambientColour)
        c = 0.5f;
    RenderContext ray(2, 4, nullptr, viewport, camera, ortho, kPi / 2, -720, 720, 0, &m_lighting, true);
    RenderContext::Activate(&ray);
    // Grey albedo, facing up (0.5, 1, 0.5 packed), unlit.
    const Node grey = {0xFF404040u, 0.5f, 0, 0x0080FF80u};
    OneNodeEverywhere(gi, grey);
    auto* light = static_cast<GISunLightShader*>(m_device->GetShader(145));
    light->Draw();
    const Node lit = ReadNode(gi);
    EXPECT_EQ(lit.normal >> 24, 1u);
    EXPECT_EQ(lit.normal & 0xFFFFFFu, 0x80FF80u);
    EXPECT_EQ(lit.depth, 0.5f);
    EXPECT_NE(lit.colour, grey.colour);
    EXPECT_LT(lit.colour & 0xFFu, 0x40u);
    EXPECT_EQ(lit.colour >> 24, 0xFFu);
    light->Draw();
    EXPECT_EQ(ReadNode(gi).colour, lit.colour);
    RenderContext::Activate(nullptr);
}

// The blur: four rounds, a vertical then a horizontal pass each, of steps 4, 3, 2 and 1 texels.
// Over even depth and normals a lit column spreads two taps of every step to each side: 20
// texels in all, and not one further.
TEST_F(GIShadersTest, BlurSpreadsByStepsFourThreeTwoAndOne)
{
    ViewFixture::TearDown();
    SetUpView(64, 4);
    Begin(2, 1);
    SurfaceFacingUp();
    TargetTexture result;
    ASSERT_EQ(CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm_Srgb, 64, 4, &result.texture, &result.target,
                                     &result.resource, nullptr),
              gpu::kOk);
    std::vector<float> picture(64 * 4 * 4, 0.0f);
    for (int y = 0; y < 4; ++y)
        for (int c = 0; c < 4; ++c)
            picture[size_t((y * 64 + 32) * 4 + c)] = 1.0f;
    const int32_t size[2] = {64, 4};
    DrawFloatPicture(result.target, size, picture);
    auto* blur = static_cast<GIBlurShader*>(m_device->GetShader(146));
    blur->Blur(result.target, result.resource, result.resource, m_target.ldrA.target, m_target.ldrA.resource);
    std::vector<uint8_t> texels(64 * 4 * 4);
    ASSERT_EQ(g_D3DContext->ReadTexture(result.texture, texels.data(), 64 * 4), gpu::kOk);
    for (int y = 0; y < 4; ++y) {
        const uint8_t* row = texels.data() + y * 64 * 4;
        EXPECT_GT(row[12 * 4], 0) << y;
        EXPECT_GT(row[52 * 4], 0) << y;
        EXPECT_EQ(row[11 * 4], 0) << y;
        EXPECT_EQ(row[53 * 4], 0) << y;
        EXPECT_LT(row[32 * 4], 255) << y;
        EXPECT_GT(row[32 * 4], row[20 * 4]) << y;
    }
    gpu::SafeRelease(result.target);
    gpu::SafeRelease(result.resource);
    gpu::SafeRelease(result.texture);
}

// Two frames of a still view over an empty scene: the first settles, the second (more than a
// second on) traces eight directions, and every pixel facing up counts the sky of each of them
// by how far it faces it.
TEST_F(GIShadersTest, AStillViewAddsTheSkyOfEachTracedDirection)
{
    FakeRenderHost host;
    ScopedHost<RenderHost> guard{host};
    Settings settings;
    settings.GIQual = 0;
    m_lighting.featureFlags = 0x180;
    m_lighting.mode = 0;
    Begin(2, 1);
    SurfaceFacingUp();
    GI gi;
    m_device->gi = &gi;
    host.programTime = 10;
    ++m_device->frameNumber;
    gi.Update(nullptr);
    EXPECT_EQ(gi.samplesDone, 0);
    SurfaceFacingUp();
    host.programTime = 11.5;
    ++m_device->frameNumber;
    gi.Update(nullptr);
    ASSERT_EQ(gi.samplesDone, 8);
    float sky = 0;
    for (int i = 0; i < 8; ++i) {
        Vec3 d = gi.directions[size_t(i)];
        Vec3Normalize(d);
        sky += std::max(d.y, 0.0f);
    }
    ASSERT_GT(sky, 0.5f);
    const std::vector<float> t = ReadAccumulation(gi);
    for (int p : {0, 27, 63})
        EXPECT_NEAR(t[size_t(p * 4 + 3)], sky, 0.02f) << p;
}

} // namespace
