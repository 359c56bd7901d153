/*
 * Exercises the rendering device on a real GPU context and judges it by what can be read back:
 * object descriptions, buffer contents, pixels and log lines. The tests on the plain device
 * fixture look at the fixed state, the refusals, the target sets and the view formats. The drawing
 * tests build on a fixture that adds a 64 x 64 target, a vertex shader, an input layout and one
 * constant buffer. A drawing test compiles its own pixel shader, calls Begin to clear and bind,
 * draws, then reads the target. Pixels are addressed as row * 64 + column, with row 0 at the top.
 */
#include "render/tests/DeviceFixture.h"
#include "core/Mat4.h"
#include "render/RenderContext.h"

#include "document/UserProfile.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuBlob.h"
#include "platform/gpu/GpuHlslCompiler.h"
#include "platform/gpu/GpuInputLayout.h"
#include "platform/gpu/GpuSamplerState.h"
#include "platform/gpu/GpuShader.h"
#include "platform/tasks/TaskGroup.h"
#include "render/BufferMgr.h"
#include "render/Geom.h"
#include "render/RenderTarget.h"
#include "render/TextureViews.h"

#include <array>
#include <cmath>
#include <functional>
#include <latch>
#include <thread>

namespace {
// The layout is shared with the input elements in SetUp: position at byte 0, colour at byte 12, 28
// bytes in all. Moving or adding a field means changing those offsets too; the stride follows by
// sizeof.
struct Vertex
{
    float x, y, z;
    float r, g, b, a;
};

// Bytes uploaded as they stand to constant slot 0 of both stages, so the order and sizes must
// match the shader's declaration. The sizes add up to 64 + 16 + 8 + 4 + 4 = 96 bytes, a multiple
// of 16 as constant buffers need, with the last float filling the row.
struct TestConstants
{
    float transform[16];
    float tint[4];
    float offset[2];
    float depth;
    float spare;
};

// Builds the bits of a 16-bit float by hand: five exponent bits biased by 15 above ten mantissa
// bits. There is no sign handling, so f must be zero or a positive number in the normal range of a
// half. Zero needs its own return because frexp gives m = 0 for it, which would make the mantissa
// negative.
uint16_t HalfOf(float f)
{
    // Exact for the small set of values the tests clear to.
    if (f == 0)
        return 0;
    int e = 0;
    const float m = std::frexp(f, &e); // f = m * 2^e, m in [0.5, 1)
    // frexp keeps m in [0.5, 1) while a half counts from 1, hence the e - 1. For 0.75, m = 0.75
    // and e = 0, so the exponent is 14, the mantissa (1.5 - 1) * 1024 = 512 and the result 0x3A00.
    // For 1.0, e = 1 gives exponent 15 and 0x3C00.
    const uint16_t exponent = uint16_t(e - 1 + 15);
    const uint16_t mantissa = uint16_t((m * 2 - 1) * 1024);
    return uint16_t(exponent << 10 | mantissa);
}

// Owns the objects that the drawing tests share; what a test creates itself, such as pixel shaders
// and vertex buffers, the test releases.
class DrawFixture : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the lines below would go on with a device that may not exist.
        if (HasFatalFailure())
            return;
        App::SetDevelopment(true);
        m_shaders = CopyShaders();
        m_source = Utf8ToWide((m_shaders / "testmesh.s").string());
        ASSERT_EQ(CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm, 64, 64, &m_target, &m_rtv, nullptr, nullptr),
                  gpu::kOk);
        m_vs = m_device->CreateVertexShader(L"testmesh", m_source, "VS", nullptr, nullptr, "vs_4_0");
        ASSERT_NE(m_vs, nullptr);
        // The last number of each element is its byte offset in Vertex: three floats of position
        // take 12 bytes, so the colour starts there. The layout is created against m_vs, which is
        // why the vertex shader has to come first.
        const gpu::InputElement layout[] = {{"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0},
                                            {"COLOR", 0, gpu::Format::R32G32B32A32_Float, 0, 12}};
        ASSERT_EQ(g_D3DDevice->CreateInputLayout(layout, 2, m_vs, &m_layout), gpu::kOk);
        TestConstants c{};
        // Steps of five hit elements 0, 5, 10 and 15, the diagonal, which makes an identity
        // matrix. Test vertices can therefore be given directly in clip space.
        for (int i = 0; i < 4; ++i)
            c.transform[i * 5] = 1;
        c.tint[0] = c.tint[1] = c.tint[2] = c.tint[3] = 1;
        c.depth = 0.5f;
        gpu::BufferDesc desc;
        desc.byteWidth = sizeof c;
        desc.bindFlags = gpu::kBindConstantBuffer;
        // The contents are handed over at creation and the fixture does not write them again, so
        // each draw sees the same transform and tint.
        ASSERT_EQ(g_D3DDevice->CreateBuffer(desc, &c, &m_constants), gpu::kOk);
    }
    // Releases in the reverse order of creation, and before the base teardown, so that these
    // objects are given up ahead of whatever the base fixture takes down.
    void TearDown() override
    {
        gpu::SafeRelease(m_constants);
        gpu::SafeRelease(m_layout);
        gpu::SafeRelease(m_vs);
        gpu::SafeRelease(m_rtv);
        gpu::SafeRelease(m_target);
        DeviceFixture::TearDown();
    }

    // Returns a new immutable buffer that the caller must release. The check is an EXPECT because
    // ASSERT cannot be used in a function that returns a value; after a failure the test carries
    // on with whatever pointer b holds. The vector must not be empty, since a buffer of size zero
    // is refused.
    gpu::Buffer* Vertices(const std::vector<Vertex>& v)
    {
        gpu::BufferDesc desc;
        desc.byteWidth = uint32_t(v.size() * sizeof(Vertex));
        desc.usage = gpu::Usage::Immutable;
        desc.bindFlags = gpu::kBindVertexBuffer;
        gpu::Buffer* b = nullptr;
        EXPECT_EQ(g_D3DDevice->CreateBuffer(desc, v.data(), &b), gpu::kOk);
        return b;
    }

    // Clears the 64 x 64 target to grey and binds the mesh pipeline with the given pixel shader.
    void Begin(gpu::Shader* ps)
    {
        // Untouched pixels read back as 64, since 0.25 * 255 = 63.75. The tests look for that
        // value where nothing should have been drawn.
        const float grey[4] = {0.25f, 0.25f, 0.25f, 1};
        m_context->ClearRenderTarget(m_rtv, grey);
        // No depth view is bound, so the order of the draws alone decides which pixel stays.
        m_context->SetRenderTargets(1, &m_rtv, nullptr);
        m_context->SetViewport({0, 0, 64, 64, 0, 1});
        m_context->SetInputLayout(m_layout);
        m_context->SetTopology(gpu::Topology::TriangleList);
        m_context->SetShader(gpu::ShaderStage::Vertex, m_vs);
        m_context->SetShader(gpu::ShaderStage::Pixel, ps);
        m_context->SetConstantBuffers(gpu::ShaderStage::Vertex, 0, 1, &m_constants);
        m_context->SetConstantBuffers(gpu::ShaderStage::Pixel, 0, 1, &m_constants);
    }
    // Expects Begin to have bound the pipeline, and changes only the vertex buffer. The count is
    // in vertices, three for each triangle, and must not exceed what the buffer holds.
    void DrawBuffer(gpu::Buffer* b, uint32_t count)
    {
        const uint32_t stride = sizeof(Vertex), offset = 0;
        m_context->SetVertexBuffers(0, 1, &b, &stride, &offset);
        m_context->Draw(count, 0);
    }

    std::filesystem::path m_shaders;
    std::wstring m_source;
    gpu::Texture2D* m_target = nullptr;
    gpu::TextureView* m_rtv = nullptr;
    gpu::Shader* m_vs = nullptr;
    gpu::InputLayout* m_layout = nullptr;
    gpu::Buffer* m_constants = nullptr;
};
} // namespace

TEST_F(DeviceFixture, CreatesTheDeviceWithItsFixedSets)
{
    EXPECT_EQ(g_Device, m_device);
    // Class 2 is the one that the "DeviceType" preference "11" selects, as the table in
    // ThePreferenceChoosesTheDevice shows.
    EXPECT_EQ(m_device->deviceClass, 2);
    // The level is the context's own OpenGL version, which runs compute programs.
    const gpu::AdapterInfo& adapter = g_D3DDevice->Adapter();
    // Folds the version into one number for the comparison: 4.5 becomes 45 and 4.6 becomes 46.
    EXPECT_GE(adapter.majorVersion * 10 + adapter.minorVersion, 45);
    EXPECT_EQ(m_device->featureLevel,
              std::to_string(adapter.majorVersion) + "." + std::to_string(adapter.minorVersion));
    EXPECT_TRUE(LogContains("Device type: DX11 (" + m_device->featureLevel + ")"));
    EXPECT_TRUE(m_device->computeShaders);
    // The default context: the main target's, current after creation.
    ASSERT_NE(m_device->defaultContext, nullptr);
    EXPECT_EQ(m_device->defaultContext->Viewport.width, 8);
    EXPECT_EQ(m_device->defaultContext->NearDist, 6);
    // The default lighting: white sun at 35 degrees from the east, no ambient light.
    const LightingRecord& lighting = m_device->defaultContext->lighting;
    EXPECT_EQ(lighting.hour, 9.0f);
    EXPECT_EQ(lighting.sunColour[1], 1.0f);
    EXPECT_EQ(lighting.ambientColour[0], 0.0f);
    EXPECT_EQ(lighting.ambientColour[2], 0.0f);
    // Angles are kept in radians: 35 * pi / 180 = 0.6108652, and the azimuth is pi / 2. Both are
    // computed floats, hence the tolerant comparison, while the values around them must match
    // exactly.
    EXPECT_FLOAT_EQ(lighting.sunElevation, 0.6108652f);
    EXPECT_FLOAT_EQ(lighting.sunAzimuth, 1.5707964f);
    EXPECT_EQ(lighting.intensities[0], 1.0f);
    EXPECT_EQ(lighting.colourSettings[9], 6500);
    // The sizes are the byte counts as text: no memory of its own shows as "0".
    EXPECT_TRUE(LogContains(", dedicated system memory 0, shared system memory 0, dedicated video memory "));
    EXPECT_TRUE(LogContains("Adding default resolution"));
    // The arrays are walked in full because other code picks from them by fixed index; a single
    // empty slot would surface only when something asked for it.
    for (auto* s : m_device->samplers)
        EXPECT_NE(s, nullptr);
    for (auto* r : m_device->rasterStates)
        EXPECT_NE(r, nullptr);
    // Slot numbers are part of the contract here: callers name samplers by index, so reordering
    // the set breaks them even if the same samplers still exist.
    EXPECT_FLOAT_EQ(m_device->samplers[10]->Desc().mipLodBias, -1.0f);
    EXPECT_FLOAT_EQ(m_device->samplers[18]->Desc().mipLodBias, 0.0f);
    EXPECT_EQ(m_device->samplers[8]->Desc().comparison, gpu::Comparison::LessEqual);
    // The defaults are 8 * 1024 * 1024 for vertices and 512 * 1024 for indices.
    EXPECT_EQ(m_device->vertexPool->defaultSize, 8388608u);
    EXPECT_EQ(m_device->indexPool->defaultSize, 524288u);
    EXPECT_EQ(m_device->lightShadowMaps[4].size, 1024);
    EXPECT_EQ(m_device->mainTarget->size[0], 8);
    // The main target draws straight into the back buffer, so both must hold the very same view
    // and not merely an equal one.
    EXPECT_EQ(m_device->mainTarget->outputView, m_device->backBufferView);
    EXPECT_EQ(m_device->pyramid->indexCount, 18);
    EXPECT_EQ(m_device->screenQuad->vertexCount, 4);
    // Reads the instance data back from the GPU. The ones sit at 0 and 15, the ends of a 4 x 4
    // diagonal, and at 16, 20 and 24, the diagonal of a 3 x 3 matrix that starts at float 16.
    // Float 25 closes the record and is zero.
    float identity[26];
    m_context->ReadBuffer(m_device->identityInstanceBuffer, 0, sizeof identity, identity);
    EXPECT_EQ(identity[0], 1);
    EXPECT_EQ(identity[15], 1);
    EXPECT_EQ(identity[16], 1);
    EXPECT_EQ(identity[20], 1);
    EXPECT_EQ(identity[24], 1);
    EXPECT_EQ(identity[25], 0);
}

TEST_F(DeviceFixture, DepthRasterStatesFollowPurposeCullAndMirroring)
{
    // Negating one axis turns the winding of every triangle round, so a mirrored view has to swap
    // the back and front states. Without the swap it would cull the wrong side.
    Mat4 mirrored = kIdentityMatrix;
    mirrored[0] = -1;
    // Each row gives a purpose bit and the state indices expected for cull modes 0, 1 and 2. With
    // 0x1000000, cull 1 gives state 8 in a normal view and state 9 in a mirrored one; cull 0 gives
    // 10 in both. The second and third purposes share one set of states.
    struct Case
    {
        uint32_t purpose;
        int none, back, front;
    } cases[] = {{0x1000000, 10, 8, 9}, {0x2000000, 13, 11, 12}, {0x4000000, 13, 11, 12}, {0x1, 16, 14, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purpose);
        const auto state = [&](int cull, const Mat4& view) { return m_device->GetDepthRasterState(cull, c.purpose, view); };
        EXPECT_EQ(state(0, kIdentityMatrix), m_device->rasterStates[c.none]);
        EXPECT_EQ(state(1, kIdentityMatrix), m_device->rasterStates[c.back]);
        EXPECT_EQ(state(2, kIdentityMatrix), m_device->rasterStates[c.front]);
        EXPECT_EQ(state(0, mirrored), m_device->rasterStates[c.none]);
        EXPECT_EQ(state(1, mirrored), m_device->rasterStates[c.front]);
        EXPECT_EQ(state(2, mirrored), m_device->rasterStates[c.back]);
    }
    // A cull value outside 0 to 2 falls back to state 8 whatever the purpose: purpose 1 would
    // otherwise choose among 14, 15 and 16.
    EXPECT_EQ(m_device->GetDepthRasterState(7, 1, kIdentityMatrix), m_device->rasterStates[8]);
}

// These three globals are how code without a Device at hand reaches it, so after Release none may
// still point at an object that is gone.
TEST_F(DeviceFixture, ReleaseClearsTheProcessWidePointers)
{
    m_device->Release();
    EXPECT_EQ(g_Device, nullptr);
    EXPECT_EQ(g_D3DDevice, nullptr);
    EXPECT_EQ(g_D3DContext, nullptr);
}

// Starts from the log fixture and not the device fixture, because the preference has to be written
// before a device is created.
class DeviceTypeTest : public LogFixture
{
};

// The "DeviceType" preference in the profile picks the device when the renderer starts.
TEST_F(DeviceTypeTest, ThePreferenceChoosesTheDevice)
{
    struct Case
    {
        const wchar_t* value;
        int32_t deviceClass;
        const char* logLine;
    };
    // The "10" row names its whole level, 10.1. The other two stop at the opening bracket, since
    // what follows depends on the machine.
    const Case cases[] = {{L"WARP", 0, "Device type: Software ("},
                          {L"10", 1, "Device type: DX10 (10.1)"},
                          {L"11", 2, "Device type: DX11 ("}};
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.value));
        // Must come before Create, which chooses the device from this value. The ASSERT stops the
        // test if the write fails, as the case would then run on the previous preference.
        ASSERT_TRUE(AppProfile::WriteString("Settings", "DeviceType", c.value));
        // Declared inside the loop so that each case has its own device, destroyed before the next
        // one is created.
        Device device;
        device.Create(nullptr);
        ASSERT_NE(g_D3DDevice, nullptr);
        EXPECT_EQ(device.deviceClass, c.deviceClass);
        EXPECT_TRUE(LogContains(c.logLine));
        if (c.deviceClass == 0) {
            EXPECT_TRUE(g_D3DDevice->Adapter().software);
        }
        // Compute work follows what the context gives, the software rasteriser's included.
        EXPECT_EQ(device.computeShaders, g_D3DDevice->Adapter().computeShaders);
    }
}

// A refused buffer or texture says why, on the device's thread and on a worker alike.
TEST_F(DeviceFixture, RefusedCreationsSayWhyInTheLog)
{
    struct Case
    {
        const char* name;
        std::function<gpu::Result()> create;
        gpu::Result expected;
        const char* logLine;
    };
    // Real pixel data for the case without a size, so that the missing size is the only thing left
    // to refuse.
    const uint32_t texel = 0;
    const std::vector<Case> cases = {
        {"empty buffer",
         [] {
             gpu::Buffer* b = nullptr;
             return g_D3DDevice->CreateBuffer(gpu::BufferDesc{}, nullptr, &b);
         },
         gpu::kErrInvalidArg, "GPU: buffer not created: no size"},
        {"texture wider than any driver allows",
         [&] {
             gpu::TextureDesc desc;
             // 1 << 20 is 1048576 texels. The description is otherwise valid, so the refusal comes
             // from the driver and the log carries its error; 0x501 is GL_INVALID_VALUE.
             desc.width = 1u << 20;
             desc.height = 1;
             desc.format = gpu::Format::R8G8B8A8_Unorm;
             desc.bindFlags = gpu::kBindShaderResource;
             gpu::Texture2D* t = nullptr;
             const gpu::Result r = g_D3DDevice->CreateTexture2D(desc, nullptr, 0, &t);
             // A refused creation must leave the out pointer null, or a caller that tests only the
             // pointer would use garbage.
             EXPECT_EQ(t, nullptr);
             return r;
         },
         gpu::kErrInvalidArg, "GPU: texture not created (GL error 0x501)"},
        {"texture without size",
         [&] {
             gpu::TextureDesc desc;
             desc.format = gpu::Format::R8G8B8A8_Unorm;
             gpu::Texture2D* t = nullptr;
             return g_D3DDevice->CreateTexture2D(desc, &texel, 4, &t);
         },
         gpu::kErrInvalidArg, "GPU: texture 0x0 of format"},
    };
    for (const Case& c : cases) {
        for (bool worker : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (worker ? " on a worker" : " on the device's thread"));
            // Both runs of a case write the same line, so without a new log the worker's run would
            // pass on the text left by the first.
            App::OpenLogFile(); // starts the log afresh
            gpu::Result r = gpu::kOk;
            if (worker)
                std::thread([&] { r = c.create(); }).join();
            else
                r = c.create();
            EXPECT_EQ(r, c.expected);
            EXPECT_TRUE(LogContains(c.logLine)) << WideToUtf8(ReadLogText());
        }
    }
}

// Pins down how the derived sizes are rounded. The half size is a division by two rounded down,
// and each bloom level halves the one before it, never going below 1.
TEST_F(DeviceFixture, TargetSetSizes)
{
    struct Case
    {
        int32_t w, h;
        int32_t setW, setH, halfW, halfH;
        // Width and height for each bloom level, from the largest down. The loop below runs to
        // kBloomLevels, so this array must grow with that constant.
        std::array<std::array<int32_t, 2>, 5> bloom;
    };
    // For 1080 the heights run 540, 270, 135, 67, 33, each rounded down. A 1 x 1 request becomes 2
    // x 2, which leaves a half size of 1 and not 0. For width 7 the half is 3, then 1, and it
    // stays at 1 while the height goes on from 50 to 3.
    const Case cases[] = {
        {1920, 1080, 1920, 1080, 960, 540, {{{960, 540}, {480, 270}, {240, 135}, {120, 67}, {60, 33}}}},
        {1, 1, 2, 2, 1, 1, {{{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}}},
        {7, 100, 7, 100, 3, 50, {{{3, 50}, {1, 25}, {1, 12}, {1, 6}, {1, 3}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        RenderTarget set;
        const int32_t size[2] = {c.w, c.h};
        set.Create(size, nullptr, true);
        EXPECT_EQ(set.size[0], c.setW);
        EXPECT_EQ(set.size[1], c.setH);
        EXPECT_EQ(set.halfSize[0], c.halfW);
        EXPECT_EQ(set.halfSize[1], c.halfH);
        // The aspect comes from the corrected size, so the 1 x 1 request gives 2 / 2 = 1.
        EXPECT_FLOAT_EQ(set.aspect, float(c.setW) / float(c.setH));
        EXPECT_EQ(set.hdrHalf.texture->Desc().width, uint32_t(c.halfW));
        EXPECT_EQ(set.depthTexture->Desc().width, uint32_t(c.setW));
        for (int i = 0; i < kBloomLevels; ++i) {
            EXPECT_EQ(set.bloomSizes[i][0], c.bloom[i][0]) << "level " << i;
            EXPECT_EQ(set.bloomSizes[i][1], c.bloom[i][1]) << "level " << i;
            // Compares the texture itself as well as the recorded size, because the two could
            // drift apart.
            EXPECT_EQ(set.bloomViews[i]->GetTexture()->Desc().height, uint32_t(c.bloom[i][1]));
        }
        EXPECT_EQ(set.ldrA.texture->Desc().format, gpu::Format::R8G8B8A8_Unorm_Srgb);
    }
    // The last argument of Create decides the encoding of the ldr textures: true gave the sRGB
    // format above, false gives the plain one.
    RenderTarget plain;
    const int32_t size[2] = {16, 16};
    plain.Create(size, nullptr, false);
    EXPECT_EQ(plain.ldrA.texture->Desc().format, gpu::Format::R8G8B8A8_Unorm);
    EXPECT_GT(plain.id, 0);
}

TEST_F(DeviceFixture, TargetsClearToTheFrameClearValues)
{
    RenderTarget set;
    const int32_t size[2] = {1920, 1080};
    set.Create(size, nullptr, true);
    // The channels of most targets are given different values, so a swapped channel or a wrong
    // format shows up in the read-back.
    const float linearDepth[4] = {1, 0, 0, 0}, normals[4] = {0, 1, 0, 0}, gbufferA[4] = {0, 0, 0, 0},
                gbufferB[4] = {0, 0, 1, 0}, scratch[4] = {1, 0, 1, 0}, sky[4] = {0.5f, 0.25f, 0.75f, 1};
    m_context->ClearDepthStencil(set.depthStencil, true, true, 1.0f, 0);
    m_context->ClearRenderTarget(set.linearDepth.target, linearDepth);
    m_context->ClearRenderTarget(set.normals.target, normals);
    m_context->ClearRenderTarget(set.gbufferA.target, gbufferA);
    m_context->ClearRenderTarget(set.gbufferB.target, gbufferB);
    m_context->ClearRenderTarget(set.ldrScratch.target, scratch);
    m_context->ClearRenderTarget(set.colour.target, sky);
    m_context->ClearRenderTarget(set.hdr.target, sky);
    m_context->ClearRenderTarget(set.ldrFull.target, gbufferA);

    // Depth 1.0 in the top 24 bits, stencil 0 below.
    const auto depth = Read<uint32_t>(set.depthTexture);
    EXPECT_EQ(depth.front(), 0xFFFFFF00u);
    EXPECT_EQ(depth.back(), 0xFFFFFF00u);
    // Row 540, column 960: the middle of the image. The other checks take a corner or an edge, so
    // a clear that reaches only part of a target is likely to be caught.
    EXPECT_EQ(Read<float>(set.linearDepth.texture)[1920 * 540 + 960], 1.0f);
    // The format packs ten bits for each of red, green and blue from the low end. A green of 1.0
    // is 1023 shifted up by 10, and the remaining bits are zero.
    EXPECT_EQ(Read<uint32_t>(set.normals.texture)[0], 1023u << 10);
    EXPECT_TRUE(NearRgba(Read<uint32_t>(set.gbufferA.texture)[7], 0, 0, 0, 0));
    EXPECT_TRUE(NearRgba(Read<uint32_t>(set.gbufferB.texture)[1920 * 1079], 0, 0, 255, 0));
    EXPECT_TRUE(NearRgba(Read<uint32_t>(set.ldrScratch.texture).back(), 255, 0, 255, 0));
    EXPECT_TRUE(NearRgba(Read<uint32_t>(set.ldrFull.texture)[5], 0, 0, 0, 0));
    // An sRGB target stores the clear colour encoded: 0.5 -> 188, 0.25 -> 137, 0.75 -> 225.
    EXPECT_TRUE(NearRgba(Read<uint32_t>(set.colour.texture)[1920 * 3 + 3], 188, 137, 225, 255));
    // The same colour as above goes into a floating-point target, where it is stored without sRGB
    // encoding: 0.5 reads back as the half 0x3800. Each pixel is four 16-bit values.
    const auto hdr = Read<std::array<uint16_t, 4>>(set.hdr.texture);
    EXPECT_EQ(hdr[100][0], HalfOf(0.5f));
    EXPECT_EQ(hdr[100][1], HalfOf(0.25f));
    EXPECT_EQ(hdr[100][2], HalfOf(0.75f));
    EXPECT_EQ(hdr[100][3], HalfOf(1.0f));
}

// One typeless texture has to serve both as a depth buffer and as a shader input, so each view
// must give the shared 16 bits its own concrete format.
TEST_F(DeviceFixture, TypelessDepthTexturesGetDepthAndColourViews)
{
    gpu::Texture2D* texture = nullptr;
    gpu::TextureView *srv = nullptr, *dsv = nullptr;
    ASSERT_EQ(CreateTextureWithViews(gpu::Format::R16_Typeless, 64, 64, &texture, nullptr, &srv, &dsv), gpu::kOk);
    EXPECT_EQ(srv->GetFormat(), gpu::Format::R16_Unorm);
    EXPECT_EQ(dsv->GetFormat(), gpu::Format::D16_Unorm);
    // The bind flags follow from the views asked for: no render target view was requested, so that
    // flag must be absent.
    EXPECT_EQ(texture->Desc().bindFlags, gpu::kBindShaderResource | gpu::kBindDepthStencil);
    EXPECT_EQ(texture->Desc().usage, gpu::Usage::Default);
    gpu::SafeRelease(srv);
    gpu::SafeRelease(dsv);
    gpu::SafeRelease(texture);

    // Without an out texture, the views alone keep it; CPU access makes it staging.
    gpu::TextureView* rtv = nullptr;
    ASSERT_EQ(CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm, 4, 4, nullptr, &rtv, nullptr, nullptr, true, 4),
              gpu::kOk);
    // Index 15 is the last texel of the 4 x 4 texture. The view is the only way to reach the
    // texture here, through GetTexture.
    EXPECT_TRUE(NearRgba(Read<uint32_t>(rtv->GetTexture())[15], 0, 0, 0, 0));
    gpu::SafeRelease(rtv);
    gpu::Texture2D* staging = nullptr;
    // No views are requested, as a staging texture cannot be bound to the pipeline.
    ASSERT_EQ(CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm, 4, 4, &staging, nullptr, nullptr, nullptr, false, 0,
                                     nullptr, gpu::kCpuRead),
              gpu::kOk);
    EXPECT_EQ(staging->Desc().usage, gpu::Usage::Staging);
    gpu::SafeRelease(staging);
}

TEST_F(DrawFixture, DrawsAMeshWithIncludeAndDefinition)
{
    // The definition replaces the shader's colour. Its green of 0.5 reads back as 128 within the
    // tolerance, while the vertices are red, so the two sources cannot be confused.
    const ShaderDefines flat = {{L"FLAT_COLOUR", L"float4(0, 0.5, 1, 1)"}};
    gpu::Shader* ps = m_device->CreatePixelShader(L"testmesh", m_source, "PS", &flat, nullptr, "ps_4_0");
    ASSERT_NE(ps, nullptr);
    // Top left: clockwise on screen, drawn. Bottom right: counter-clockwise, culled.
    gpu::Buffer* mesh = Vertices({{-1, 1, 0, 1, 0, 0, 1}, {0, 1, 0, 1, 0, 0, 1}, {-1, 0, 0, 1, 0, 0, 1},
                                  {1, -1, 0, 1, 0, 0, 1}, {1, 0, 0, 1, 0, 0, 1}, {0, -1, 0, 1, 0, 0, 1}});
    Begin(ps);
    DrawBuffer(mesh, 6);
    const auto pixels = Read<uint32_t>(m_target);
    // The first triangle has its right angle in the top left corner and legs 32 pixels long, so
    // pixel (4, 4) lies well inside it.
    EXPECT_TRUE(NearRgba(pixels[4 * 64 + 4], 0, 128, 255, 255)) << "row 0 is the top";
    EXPECT_TRUE(NearRgba(pixels[60 * 64 + 4], 64, 64, 64, 255));
    // Pixel (60, 60) lies inside the second triangle, so grey here proves the culling. The two
    // corners checked beside it are outside both triangles.
    EXPECT_TRUE(NearRgba(pixels[60 * 64 + 60], 64, 64, 64, 255)) << "back faces are culled";
    EXPECT_TRUE(NearRgba(pixels[4 * 64 + 60], 64, 64, 64, 255));

    // Without the definition the vertex colours come through.
    gpu::Shader* plain = m_device->CreatePixelShader(L"testmesh", m_source, "PS", nullptr, nullptr, "ps_4_0");
    ASSERT_NE(plain, nullptr);
    // Clears the target again, so the red below can come only from this second draw.
    Begin(plain);
    DrawBuffer(mesh, 6);
    EXPECT_TRUE(NearRgba(Read<uint32_t>(m_target)[4 * 64 + 4], 255, 0, 0, 255));
    gpu::SafeRelease(plain);
    gpu::SafeRelease(mesh);
    gpu::SafeRelease(ps);
}

TEST_F(DrawFixture, SamplesTextureRegistersThroughTheirSampler)
{
    gpu::Shader* ps = m_device->CreatePixelShader(L"testmesh", m_source, "PSTex", nullptr, nullptr, "ps_4_0");
    ASSERT_NE(ps, nullptr);
    // The shader reads texture register 1 through sampler register 3. The pair recorded by the
    // compiler must name those slots, and the view and sampler are bound to the same numbers
    // below.
    ASSERT_EQ(ps->SamplerPairs().size(), 1u);
    EXPECT_EQ(ps->SamplerPairs()[0].textureSlot, 1u);
    EXPECT_EQ(ps->SamplerPairs()[0].samplerSlot, 3u);
    // Row 0 of the texture is v = 0, the top: red, green over blue, white.
    const uint32_t texels[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF};
    gpu::TextureDesc desc;
    desc.width = desc.height = 2;
    desc.format = gpu::Format::R8G8B8A8_Unorm;
    desc.bindFlags = gpu::kBindShaderResource;
    gpu::Texture2D* picture = nullptr;
    gpu::TextureView* view = nullptr;
    // 8 is the row pitch: two texels of four bytes.
    ASSERT_EQ(g_D3DDevice->CreateTexture2D(desc, texels, 8, &picture), gpu::kOk);
    ASSERT_EQ(g_D3DDevice->CreateShaderResourceView(picture, desc.format, &view), gpu::kOk);
    // The vertex colour carries the texture coordinates; a quad drawn from an index buffer.
    gpu::Buffer* quad = Vertices({{-1, 1, 0, 0, 0, 0, 1}, {1, 1, 0, 1, 0, 0, 1}, {-1, -1, 0, 0, 1, 0, 1},
                                  {1, -1, 0, 1, 1, 0, 1}});
    // Both triangles run clockwise on screen, corners 0, 1, 2 and then 1, 3, 2; the opposite order
    // would be culled.
    const uint32_t indices[6] = {0, 1, 2, 1, 3, 2};
    gpu::BufferDesc ib;
    ib.byteWidth = sizeof indices;
    ib.usage = gpu::Usage::Immutable;
    ib.bindFlags = gpu::kBindIndexBuffer;
    gpu::Buffer* indexBuffer = nullptr;
    ASSERT_EQ(g_D3DDevice->CreateBuffer(ib, indices, &indexBuffer), gpu::kOk);

    Begin(ps);
    m_context->SetShaderResources(gpu::ShaderStage::Pixel, 1, 1, &view);
    // Point sampling keeps the texels unmixed. Pixel 8 has u = 8.5 / 64 = 0.13 and falls in the
    // first texel, pixel 56 has u = 0.88 and falls in the second, so the four probes see four pure
    // colours.
    m_context->SetSamplers(gpu::ShaderStage::Pixel, 3, 1, &m_device->samplers[5]); // point, clamp
    const uint32_t stride = sizeof(Vertex), offset = 0;
    // Bound by hand because DrawBuffer would issue a draw without indices.
    m_context->SetVertexBuffers(0, 1, &quad, &stride, &offset);
    m_context->SetIndexBuffer(indexBuffer, gpu::Format::R32_Uint, 0);
    m_context->DrawIndexed(6, 0, 0);
    const auto pixels = Read<uint32_t>(m_target);
    EXPECT_TRUE(NearRgba(pixels[8 * 64 + 8], 255, 0, 0, 255));
    EXPECT_TRUE(NearRgba(pixels[8 * 64 + 56], 0, 255, 0, 255));
    EXPECT_TRUE(NearRgba(pixels[56 * 64 + 8], 0, 0, 255, 255));
    EXPECT_TRUE(NearRgba(pixels[56 * 64 + 56], 255, 255, 255, 255));
    gpu::SafeRelease(indexBuffer);
    gpu::SafeRelease(quad);
    gpu::SafeRelease(view);
    gpu::SafeRelease(picture);
    gpu::SafeRelease(ps);
}

// HLSL packs a float2 right behind a single float, at byte 4, while std140 aligns it to 8.
// Constants written by the C++ side would then be read from the wrong place, so the device has to
// refuse such a shader at creation and say which member is at fault.
TEST_F(DrawFixture, RefusesConstantsPackedUnlikeStd140)
{
    gpu::HlslSource source;
    source.path = (m_shaders / "testpacking.s").string();
    std::ifstream in(source.path);
    source.text.assign(std::istreambuf_iterator<char>(in), {});
    source.entryPoint = "PS";
    source.target = "ps_4_0";
    gpu::Blob* spirv = nullptr;
    std::string messages;
    // The source itself is valid, so compiling must succeed. The ASSERT keeps a compile error from
    // being taken for the refusal tested below.
    ASSERT_EQ(gpu::CompileHlsl(source, &spirv, &messages), gpu::kOk) << messages;
    gpu::Shader* shader = nullptr;
    EXPECT_EQ(g_D3DDevice->CreateShader(gpu::ShaderStage::Pixel, spirv->Data(), spirv->Size(), "testpacking", &shader),
              gpu::kErrInvalidArg);
    EXPECT_EQ(shader, nullptr);
    EXPECT_TRUE(LogContains("Shader testpacking refused: constant buffer Misaligned member shift has HLSL offset 4 "
                            "where std140 needs 8"));
    spirv->Release();
}

// Terrain tiles build their buffers on worker threads, more of them at once than the device keeps
// worker contexts, while the device's own thread runs tasks as it waits; the device draws them
// afterwards.
TEST_F(DrawFixture, BuffersAndTexturesMadeOnWorkerThreadsDraw)
{
    gpu::Shader* ps = m_device->CreatePixelShader(L"testmesh", m_source, "PS", nullptr, nullptr, "ps_4_0");
    ASSERT_NE(ps, nullptr);
    constexpr int kCells = 16; // a 4 x 4 grid of 16-pixel cells
    constexpr int kThreadCells = 10; // cells made on threads of their own, the rest by tasks
    // Guards the meaning of the test: there must be more threads than worker contexts, so that
    // some have to wait, and at least one cell must be left for the tasks. Cells 0 to 9 go to
    // threads, 10 to 14 to tasks and 15 to the device's thread.
    static_assert(kThreadCells > int(gpu::kWorkerContexts) && kThreadCells < kCells - 1);
    // Each cell writes only its own slot, and the arrays never change size, so the threads need no
    // lock between them.
    std::array<gpu::Buffer*, kCells> cells{};
    std::array<gpu::Texture2D*, kCells> textures{};
    std::array<gpu::Result, kCells> bufferResults{}, textureResults{};
    // Gives each cell its own colour, so a buffer drawn in the wrong place is noticed. Cell 5 gets
    // (1/3, 1/3, 2/3), which reads back as 85, 85, 170.
    auto colourOf = [](int i) { return std::array<float, 3>{(i % 4) / 3.0f, (i / 4) / 3.0f, 1.0f - i / 15.0f}; };
    auto makeCell = [&](int i) {
        // The clip range of 2 divided by four cells gives 0.5, or 16 pixels. Rows go down from y =
        // 1, so cell 5 starts at (-0.5, 0.5).
        const float x0 = -1 + (i % 4) * 0.5f, y0 = 1 - (i / 4) * 0.5f, x1 = x0 + 0.5f, y1 = y0 - 0.5f;
        const auto c = colourOf(i);
        const std::vector<Vertex> quad = {{x0, y0, 0, c[0], c[1], c[2], 1}, {x1, y0, 0, c[0], c[1], c[2], 1},
                                          {x0, y1, 0, c[0], c[1], c[2], 1}, {x1, y0, 0, c[0], c[1], c[2], 1},
                                          {x1, y1, 0, c[0], c[1], c[2], 1}, {x0, y1, 0, c[0], c[1], c[2], 1}};
        gpu::BufferDesc desc;
        desc.byteWidth = uint32_t(quad.size() * sizeof(Vertex));
        desc.usage = gpu::Usage::Immutable;
        desc.bindFlags = gpu::kBindVertexBuffer;
        // Results are stored and checked later on the main thread, since an ASSERT here would only
        // leave this function and not stop the test. The vertex data dies on return, so the upload
        // must have taken it by then.
        bufferResults[i] = g_D3DDevice->CreateBuffer(desc, quad.data(), &cells[i]);
        const uint32_t texel = 0xFF000000u | uint32_t(i);
        gpu::TextureDesc td;
        td.width = td.height = 1;
        td.format = gpu::Format::R8G8B8A8_Unorm;
        td.bindFlags = gpu::kBindShaderResource;
        textureResults[i] = g_D3DDevice->CreateTexture2D(td, &texel, 4, &textures[i]);
    };
    // Threads that are surely not the device's, all let go at once so they queue for the pool.
    std::latch start(kThreadCells + 1);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop moves on before the thread reads it.
    for (int i = 0; i < kThreadCells; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            makeCell(i);
        });
    start.arrive_and_wait();
    TaskGroup group;
    for (int i = kThreadCells; i < kCells - 1; ++i)
        group.Run([&, i] { makeCell(i); });
    // The last cell is made on the device's thread while the others are under way.
    makeCell(kCells - 1);
    // The tasks and the threads must all have finished before the arrays are read. The joins also
    // come ahead of the ASSERTs below, as leaving the test with a thread still joinable would end
    // the process.
    group.Wait();
    for (std::thread& t : threads)
        t.join();

    for (int i = 0; i < kCells; ++i) {
        ASSERT_EQ(bufferResults[i], gpu::kOk) << "cell " << i << "\n" << WideToUtf8(ReadLogText());
        ASSERT_EQ(textureResults[i], gpu::kOk) << "cell " << i << "\n" << WideToUtf8(ReadLogText());
    }
    Begin(ps);
    for (gpu::Buffer* b : cells)
        DrawBuffer(b, 6);
    const auto pixels = Read<uint32_t>(m_target);
    for (int i = 0; i < kCells; ++i) {
        const auto c = colourOf(i);
        // The centre of the cell, away from its edges: cell 5 is probed at (24, 24).
        const int x = (i % 4) * 16 + 8, y = (i / 4) * 16 + 8;
        EXPECT_TRUE(NearRgba(pixels[y * 64 + x], int(std::lround(c[0] * 255)), int(std::lround(c[1] * 255)),
                             int(std::lround(c[2] * 255)), 255))
            << "cell " << i;
        // The texel's low byte is the cell number, so this also shows that no two threads received
        // each other's texture.
        EXPECT_EQ(Read<uint32_t>(textures[i])[0], 0xFF000000u | uint32_t(i));
    }
    // Dropped on a worker, deleted by the device's thread.
    TaskGroup release;
    for (int i = 0; i < kCells; ++i)
        release.Run([&, i] {
            cells[i]->Release();
            textures[i]->Release();
        });
    // The tasks refer to the local arrays, so they have to end before the test does. The flush
    // follows the wait so that it comes after the last release.
    release.Wait();
    m_context->Flush();
    gpu::SafeRelease(ps);
}
