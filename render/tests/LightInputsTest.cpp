// The environment inputs of the lit passes: prefiltered cubes, the maximum-light pass, the
// probe manager's choice of cube and the sun pass reading them.
#include "app/App.h"
#include "core/MathConst.h"
#include "document/PathUtils.h"
#include "platform/gpu/GpuDevice.h"
#include "render/Camera.h"
#include "render/CubeTexture.h"
#include "render/GI.h"
#include "render/ProbeMgr.h"
#include "render/RenderTarget.h"
#include "render/TextureViews.h"
#include "render/shaders/CalcMaxLightShader.h"
#include "render/shaders/CalcSpecularShader.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/SunLightShader.h"
#include "render/tests/AppResourcesHost.h"
#include "render/tests/FloatPicture.h"
#include "render/tests/HalfFloat.h"
#include "render/tests/ProgramFolderFixture.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {
constexpr int kInputSize = 64;

// R11G11B10 float: the 16-bit float's exponent with its mantissa cut to 6 (5) bits.
uint16_t FloatToHalf(float v)
{
    if (v <= 0)
        return 0;
    int exponent = 0;
    const float mantissa = std::frexp(v, &exponent); // v = m 2^e, m in [0.5, 1)
    const int biased = exponent - 1 + 15;
    if (biased <= 0)
        return 0;
    return uint16_t(biased << 10 | (int(std::lround((mantissa * 2 - 1) * 1024)) & 1023));
}
uint32_t PackR11G11B10(float r, float g, float b)
{
    return uint32_t(FloatToHalf(r) >> 4 & 0x7FF) | uint32_t(FloatToHalf(g) >> 4 & 0x7FF) << 11 |
           uint32_t(FloatToHalf(b) >> 5 & 0x3FF) << 22;
}
std::array<float, 3> UnpackR11G11B10(uint32_t p)
{
    return {HalfToFloat(uint16_t((p & 0x7FF) << 4)), HalfToFloat(uint16_t((p >> 11 & 0x7FF) << 4)),
            HalfToFloat(uint16_t((p >> 22 & 0x3FF) << 5))};
}

using FaceColour = std::function<std::array<float, 3>(int face)>;

std::map<std::wstring, std::unique_ptr<CubeTexture>>& Cubes()
{
    static std::map<std::wstring, std::unique_ptr<CubeTexture>> cubes;
    return cubes;
}
// The program's textures, and the test's own cubes where the test made one (else none).
struct TestCubes : AppResourcesHost
{
    CubeTexture* LoadCubeTexture(const std::wstring& path, uint32_t flags) override
    {
        if (programCubes)
            return AppResourcesHost::LoadCubeTexture(path, flags);
        auto it = Cubes().find(path);
        return it == Cubes().end() ? nullptr : it->second.get();
    }
    bool programCubes = false;
};

class LightInputsTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        // The texture loader resolves the default textures in the program folder.
        m_savedProgramFolder = ProgramFolder();
        SetProgramFolder(FromNativePath(Home().Path().string()));
        App::CreateResourceManagers();
        m_cubesHost = std::make_unique<ScopedHost<DesignHost>>(m_cubes);
        CreateAllShaders();
        const int32_t size[2] = {kInputSize, kInputSize};
        m_target.Create(size, nullptr, false);
        Mat4PerspectiveFov(m_projection, kPi / 3, 1, 6, 48000);
        m_camera.SetView({0, 100, -300}, 0, 0.2f);
        m_lighting.hour = 12;
        m_lighting.sunElevation = 0.8f;
        m_lighting.sunAzimuth = kPi / 2;
        for (int k = 0; k < 3; ++k) {
            m_lighting.sunColour[k] = 2;
            m_lighting.ambientColour[k] = 0.5f;
        }
        m_lighting.featureFlags = 0xFFFFFFFFu;
    }
    void TearDown() override
    {
        RenderContext::Activate(nullptr);
        m_view.reset();
        m_target.Release();
        delete m_device->gi;
        m_device->gi = nullptr;
        Cubes().clear();
        App::DestroyResourceManagers();
        m_cubesHost.reset();
        SetProgramFolder(m_savedProgramFolder);
        ProgramFolderFixture::TearDown();
    }
    void Begin(uint32_t purpose = 1)
    {
        RenderContext::Activate(nullptr);
        m_view =
            std::make_unique<RenderContext>(2, purpose, &m_target, nullptr, m_camera, m_projection,
                                            kPi / 3, 6, 48000, 0, &m_lighting, true);
        RenderContext::Activate(m_view.get());
    }
    // A cube of R11G11B10 float, every level of a face one colour.
    gpu::Texture2D* MakeCubeTexture(uint32_t edge, uint32_t mips, const FaceColour& colour,
                                    uint32_t bind = 0)
    {
        std::vector<std::vector<uint32_t>> levels;
        std::vector<gpu::SubresourceData> data;
        for (int face = 0; face < 6; ++face) {
            const auto c = colour(face);
            for (uint32_t mip = 0, e = edge; mip < mips; ++mip, e = std::max(e / 2, 1u))
                levels.emplace_back(size_t(e) * e, PackR11G11B10(c[0], c[1], c[2]));
        }
        for (size_t i = 0; i < levels.size(); ++i) {
            const uint32_t e = std::max(edge >> (i % mips), 1u);
            data.push_back({levels[i].data(), e * 4, e * e * 4});
        }
        gpu::TextureDesc desc;
        desc.width = desc.height = edge;
        desc.mipLevels = mips;
        desc.arraySize = 6;
        desc.format = gpu::Format::R11G11B10_Float;
        desc.bindFlags = gpu::kBindShaderResource | bind;
        desc.miscFlags = gpu::kMiscTextureCube;
        gpu::Texture2D* t = nullptr;
        EXPECT_EQ(g_D3DDevice->CreateTexture2DFromData(desc, data.data(), &t), gpu::kOk);
        return t;
    }
    CubeTexture* AddCube(const std::wstring& path, uint32_t edge, uint32_t mips,
                         const FaceColour& colour)
    {
        auto cube = std::make_unique<CubeTexture>(path, 0x2);
        gpu::Texture2D* t = MakeCubeTexture(edge, mips, colour);
        EXPECT_EQ(
            g_D3DDevice->CreateShaderResourceView(t, gpu::Format::R11G11B10_Float, &cube->view),
            gpu::kOk);
        t->Release();
        cube->width = cube->height = edge;
        cube->mipLevels = int(mips);
        CubeTexture* raw = cube.get();
        Cubes()[path] = std::move(cube);
        return raw;
    }
    // The centre texel of one face and level of a six-item texture.
    std::array<float, 3> Centre(gpu::Texture2D* t, uint32_t face, uint32_t mip)
    {
        const uint32_t e = std::max(t->Desc().width >> mip, 1u);
        gpu::TextureDesc desc;
        desc.width = desc.height = e;
        desc.format = t->Desc().format;
        desc.bindFlags = gpu::kBindShaderResource;
        gpu::Texture2D* flat = nullptr;
        EXPECT_EQ(g_D3DDevice->CreateTexture2D(desc, nullptr, 0, &flat), gpu::kOk);
        EXPECT_TRUE(m_context->CopySubresource(flat, 0, t, face * t->Desc().mipLevels + mip));
        const std::vector<uint32_t> texels = Read<uint32_t>(flat);
        flat->Release();
        return UnpackR11G11B10(texels[size_t(e / 2 * e + e / 2)]);
    }

    RenderTarget m_target;
    Camera m_camera;
    Mat4 m_projection;
    LightingRecord m_lighting;
    std::unique_ptr<RenderContext> m_view;
    std::wstring m_savedProgramFolder;
    TestCubes m_cubes;
    std::unique_ptr<ScopedHost<DesignHost>> m_cubesHost;
};

const FaceColour kBrightTop = [](int face) {
    return face == 2 ? std::array<float, 3>{8, 8, 8} : std::array<float, 3>{0.5f, 0.5f, 0.5f};
};
} // namespace

// Level 0 is the source; each further level is the source blurred by a wider lobe, so the
// bright face spreads into its neighbours level by level.
TEST_F(LightInputsTest, PrefilterBlursEachLevelByItsRoughness)
{
    auto* prefilter = static_cast<CalcSpecularShader*>(m_device->GetShader(141));
    ASSERT_NE(prefilter, nullptr);
    ASSERT_NE(prefilter->computeProgram, nullptr);
    constexpr uint32_t kEdge = 64, kMips = 7;
    gpu::Texture2D* source = MakeCubeTexture(kEdge, kMips, kBrightTop);
    gpu::TextureView* sourceView = nullptr;
    ASSERT_EQ(
        g_D3DDevice->CreateShaderResourceView(source, gpu::Format::R11G11B10_Float, &sourceView),
        gpu::kOk);
    gpu::TextureDesc desc;
    desc.width = desc.height = kEdge;
    desc.mipLevels = kMips;
    desc.arraySize = 6;
    desc.format = gpu::Format::R11G11B10_Float;
    desc.bindFlags = gpu::kBindShaderResource | gpu::kBindUnorderedAccess;
    gpu::Texture2D* dest = nullptr;
    ASSERT_EQ(g_D3DDevice->CreateTexture2D(desc, nullptr, 0, &dest), gpu::kOk);
    std::vector<gpu::TextureView*> levels(kMips);
    for (uint32_t mip = 0; mip < kMips; ++mip)
        ASSERT_EQ(g_D3DDevice->CreateUnorderedAccessView(dest, desc.format, mip, &levels[mip]),
                  gpu::kOk);

    prefilter->Prefilter(dest, levels.data(), source, sourceView, kEdge, kMips);
    EXPECT_EQ(prefilter->dispatches, kMips - 1);
    EXPECT_FLOAT_EQ(prefilter->parms.roughness, 1.0f);
    EXPECT_EQ(Centre(dest, 2, 0)[0], 8.0f);
    EXPECT_EQ(Centre(dest, 3, 0)[0], 0.5f);
    float lastTop = 9, lastSide = 0;
    for (uint32_t mip = 1; mip < kMips; ++mip) {
        const float top = Centre(dest, 2, mip)[1], side = Centre(dest, 4, mip)[1],
                    bottom = Centre(dest, 3, mip)[1];
        EXPECT_LE(top, lastTop * 1.1f) << mip;
        EXPECT_GE(side, lastSide * 0.9f) << mip;
        EXPECT_GE(top, side) << mip;
        EXPECT_NEAR(bottom, 0.5f, 0.3f) << mip; // the bright face lies behind the bottom one
        lastTop = top;
        lastSide = side;
    }
    EXPECT_GT(Centre(dest, 2, 1)[1], 6.0f);         // a smooth level keeps the face
    EXPECT_GT(Centre(dest, 4, kMips - 1)[1], 1.0f); // the roughest spreads it sideways

    // One level: copied, nothing dispatched. Without compute programs every level is a copy.
    prefilter->Prefilter(dest, levels.data(), source, sourceView, kEdge, 1);
    EXPECT_EQ(prefilter->dispatches, 0u);
    m_device->computeShaders = false;
    prefilter->Prefilter(dest, levels.data(), source, sourceView, kEdge, kMips);
    m_device->computeShaders = true;
    EXPECT_EQ(prefilter->dispatches, 0u);
    EXPECT_EQ(Centre(dest, 2, 3)[0], 8.0f);
    EXPECT_EQ(Centre(dest, 4, 3)[0], 0.5f);

    for (const auto& [edge, groups] :
         {std::pair{16u, 1u}, std::pair{32u, 1u}, std::pair{64u, 2u}, std::pair{512u, 16u}})
        EXPECT_EQ(CalcSpecularShader::GroupsFor(edge), groups) << edge;
    for (gpu::TextureView* v : levels)
        v->Release();
    for (gpu::Resource* r : std::initializer_list<gpu::Resource*>{source, sourceView, dest})
        r->Release();
}

TEST_F(LightInputsTest, MaxLightRescalesByTheBrightestPixel)
{
    auto* maxLight = static_cast<CalcMaxLightShader*>(m_device->GetShader(125));
    ASSERT_NE(maxLight, nullptr);
    Begin();
    // Light 2 with a brighter square in one corner.
    std::vector<float> spot(size_t(kInputSize) * kInputSize * 4);
    for (int y = 0; y < kInputSize; ++y)
        for (int x = 0; x < kInputSize; ++x)
            for (int k = 0; k < 4; ++k)
                spot[(size_t(y) * kInputSize + x) * 4 + k] =
                    k == 3 ? 1 : (x < 8 && y < 8 ? 8.0f : 2.0f);
    DrawFloatPicture(m_target.hdr.target, m_target.size, spot);
    maxLight->Run();
    const std::vector<Half4> out = Read<Half4>(m_target.hdr.texture);
    EXPECT_NEAR(HalfToFloat(out[size_t(2 * kInputSize + 2)].c[0]), 1.0f, 0.01f);
    EXPECT_NEAR(HalfToFloat(out[size_t(40 * kInputSize + 40)].c[1]), 0.25f, 0.01f);
}

// Default cubes by the hour and purpose; a cube of the probes' size and levels is prefiltered
// into a new cube, any other is used as it is.
TEST_F(LightInputsTest, EnvironmentMapByHourPurposeAndSize)
{
    ProbeMgr* probes = m_device->probes;
    ASSERT_NE(probes, nullptr);
    const auto grey = [](float v) { return [v](int) { return std::array<float, 3>{v, v, v}; }; };
    CubeTexture* day = AddCube(L"data\\sky\\default_env_day.dds", 16, 1, grey(1));
    CubeTexture* night = AddCube(L"data\\sky\\default_env_night.dds", 16, 1, grey(0.05f));
    CubeTexture* sunrise = AddCube(L"data\\sky\\default_env_sunrise.dds", 16, 1, grey(0.5f));
    CubeTexture* black = AddCube(L"data\\default\\black_cube.dds", 4, 1, grey(0));
    CubeTexture* preview = AddCube(L"data\\default\\previewenv.dds", 4, 1, grey(0.7f));
    const struct
    {
        float hour;
        uint32_t purpose;
        CubeTexture* cube;
    } cases[] = {{3, 1, night},     {5.9f, 2, night}, {6, 1, sunrise},  {7, 1, day},
                 {12, 2, day},      {17.9f, 1, day},  {18, 1, sunrise}, {19, 1, night},
                 {23.5f, 1, night}, {12, 16, black},  {22, 32, preview}};
    for (const auto& c : cases) {
        m_lighting.hour = c.hour;
        Begin(c.purpose);
        EXPECT_EQ(m_view->probe, c.cube->view) << c.hour << " " << c.purpose;
        EXPECT_EQ(probes->GetEnvironmentMap(*m_view), c.cube->view);
    }

    probes->faceSize = 32;
    probes->mipCount = 6;
    CubeTexture* sized = AddCube(L"data\\sky\\sized.dds", 32, 6, kBrightTop);
    gpu::TextureView* filtered = probes->LoadDefaultMap(L"data\\sky\\sized.dds");
    ASSERT_NE(filtered, nullptr);
    EXPECT_NE(filtered, sized->view);
    const gpu::TextureDesc& d = filtered->GetTexture()->Desc();
    EXPECT_EQ(d.format, gpu::Format::R11G11B10_Float);
    EXPECT_EQ(d.mipLevels, 6u);
    EXPECT_TRUE(d.miscFlags & gpu::kMiscTextureCube);
    EXPECT_EQ(Centre(filtered->GetTexture(), 2, 0)[0], 8.0f);
    EXPECT_GT(Centre(filtered->GetTexture(), 4, 5)[0], 1.0f); // the roughest level is blurred
    filtered->Release();
    gpu::TextureView* asLoaded = probes->LoadDefaultMap(L"data\\sky\\default_env_day.dds");
    EXPECT_EQ(asLoaded, day->view);
    asLoaded->Release();
}

// The sun pass over a flat G-buffer in full shadow: what the sky's irradiance, the environment
// and the global illumination add.
TEST_F(LightInputsTest, SunPassReadsTheEnvironmentInputs)
{
    const auto fill = [this] {
        const float grey[4] = {0.5f, 0.5f, 0.5f, 1}, up[4] = {0.5f, 1, 0.5f, 0},
                    none[4] = {0, 0, 0, 0};
        const float rough[4] = {0, 0, 1, 0}, depth[4] = {0.01f, 0, 0, 0};
        m_context->ClearRenderTarget(m_target.colour.target, grey);
        m_context->ClearRenderTarget(m_target.normals.target, up);
        m_context->ClearRenderTarget(m_target.gbufferA.target, none);
        m_context->ClearRenderTarget(m_target.gbufferB.target, rough);
        m_context->ClearRenderTarget(m_target.linearDepth.target, depth);
        m_context->ClearRenderTarget(m_target.ldrScratch.target, none); // in shadow, unoccluded
        m_context->ClearDepthStencil(m_target.depthStencil, true, true, 1, 1);
    };
    auto* sun = static_cast<SunLightShader*>(m_device->GetShader(30));
    const auto render = [&] {
        fill();
        sun->Draw();
        std::array<double, 3> mean = {0, 0, 0};
        int bad = 0;
        for (const Half4& p : Read<Half4>(m_target.hdr.texture))
            for (int k = 0; k < 3; ++k) {
                const float v = HalfToFloat(p.c[k]);
                bad += std::isfinite(v) ? 0 : 1;
                mean[size_t(k)] += v / (kInputSize * kInputSize);
            }
        EXPECT_EQ(bad, 0);
        return mean;
    };
    Begin();
    const auto plain = render(); // no cubes: the hour's ambient alone
    EXPECT_GT(plain[0], 0.05);
    EXPECT_NEAR(plain[0], plain[2], plain[0] * 0.02);

    // The hour's ambient colour is the sky's colour already: a reddish irradiance cube, the same
    // from every side, changes neither the colour nor the level of a face turned up.
    AddCube(L"data\\sky\\irradiance.dds", 8, 1, [](int) {
        return std::array<float, 3>{1, 0.5f, 0.5f};
    });
    const auto tinted = render();
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(tinted[k], plain[k], plain[k] * 0.02) << k;

    // The environment gives the reflection its shape, the hour's sky light its level: a picture
    // six times as bright adds no light of its own, and what the face mirrors it no longer
    // scatters, so the face stays within a few percent of the sky light alone.
    AddCube(L"data\\sky\\default_env_day.dds", 16, 1, [](int) {
        return std::array<float, 3>{6, 6, 6};
    });
    Begin();
    ASSERT_NE(m_view->probe, nullptr);
    const auto reflecting = render();
    EXPECT_NEAR(reflecting[1], tinted[1], tinted[1] * 0.05);

    // The global illumination adds its result only while its feature bit is on.
    m_device->gi = new GI();
    ASSERT_EQ(CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm_Srgb, kInputSize, kInputSize,
                                     &m_device->gi->resultTarget.texture,
                                     &m_device->gi->resultTarget.target,
                                     &m_device->gi->resultTarget.resource, nullptr),
              gpu::kOk);
    const float white[4] = {1, 1, 1, 1};
    m_context->ClearRenderTarget(m_device->gi->resultTarget.target, white);
    m_device->gi->progressWeight = 1;
    // A complete accumulation of this size: the frame's update leaves the result as it is.
    m_device->gi->screenSize[0] = m_device->gi->screenSize[1] = kInputSize;
    m_device->gi->samplesDone = m_device->gi->sampleTarget = 512;
    const auto bounced = render();
    EXPECT_GT(bounced[1], reflecting[1] + 0.2);
    m_lighting.featureFlags &= ~0x80u;
    Begin();
    const auto giOff = render();
    EXPECT_NEAR(giOff[1], reflecting[1], reflecting[1] * 0.01);
    SunlightParms parms;
    parms.Fill(*m_view, m_device->jitter, m_device->gi);
    EXPECT_EQ(parms.giStrength, 0);
    m_view->lighting.featureFlags |= 0x80u;
    parms.Fill(*m_view, m_device->jitter, m_device->gi);
    EXPECT_EQ(parms.giStrength, 1);
    m_view->purpose = 0x20;
    parms.Fill(*m_view, m_device->jitter, m_device->gi);
    EXPECT_EQ(parms.giStrength, 0);
    // A reset starts the weight again.
    m_device->gi->Reset();
    EXPECT_EQ(m_device->gi->progressWeight, 0);
}

// A picture standing in the design takes the sun and sky as the ground under it does, whichever
// way it faces: its pixels (marked in the first material target's green) light as a face turned
// up, while an unmarked face turned sideways sees less of the sky (0.6 of it against 1).
TEST_F(LightInputsTest, PicturesTakeTheSkyAsTheGroundDoesWhicheverWayTheyFace)
{
    auto* sun = static_cast<SunLightShader*>(m_device->GetShader(30));
    struct Case {
        const char* what;
        float normal[4]; // stored: n * 0.5 + 0.5
        float mark;      // the first material target's green
        float share;     // of the light of a face turned up
    };
    const Case cases[] = {
        {"a face turned up", {0.5f, 1, 0.5f, 0}, 0, 1.0f},
        {"a face turned sideways", {0, 0.5f, 0.5f, 0}, 0, 0.6f},
        {"a picture turned sideways", {0, 0.5f, 0.5f, 0}, 1, 1.0f},
        {"a picture turned towards the viewer", {0.5f, 0.5f, 0, 0}, 1, 1.0f},
    };
    Begin();
    double up = 0;
    for (const Case& c : cases) {
        const float grey[4] = {0.5f, 0.5f, 0.5f, 1}, rough[4] = {0, 0, 1, 0}, depth[4] = {0.01f, 0, 0, 0};
        const float marked[4] = {0, c.mark, 0, 0}, none[4] = {0, 0, 0, 0};
        m_context->ClearRenderTarget(m_target.colour.target, grey);
        m_context->ClearRenderTarget(m_target.normals.target, c.normal);
        m_context->ClearRenderTarget(m_target.gbufferA.target, marked);
        m_context->ClearRenderTarget(m_target.gbufferB.target, rough);
        m_context->ClearRenderTarget(m_target.linearDepth.target, depth);
        m_context->ClearRenderTarget(m_target.ldrScratch.target, none); // in shadow, unoccluded
        m_context->ClearDepthStencil(m_target.depthStencil, true, true, 1, 1);
        sun->Draw();
        double mean = 0;
        for (const Half4& p : Read<Half4>(m_target.hdr.texture))
            mean += HalfToFloat(p.c[1]) / (kInputSize * kInputSize);
        if (up == 0)
            up = mean;
        ASSERT_GT(up, 0.01);
        EXPECT_NEAR(mean / up, c.share, 0.05) << c.what;
    }
}

// The shipped default cubes load through the program's cube loader: day over sunrise over night
// at the zenith, each a cube of its own.
TEST_F(LightInputsTest, ShippedDefaultCubesLoadByTheHour)
{
    m_cubes.programCubes = true;
    ProbeMgr probes;
    float zenith[3] = {};
    gpu::TextureView* views[3] = {};
    const float hours[3] = {12, 6, 22};
    for (int i = 0; i < 3; ++i) {
        m_lighting.hour = hours[i];
        Begin();
        views[i] = probes.GetEnvironmentMap(*m_view);
        ASSERT_NE(views[i], nullptr) << hours[i];
        const gpu::TextureDesc& d = views[i]->GetTexture()->Desc();
        EXPECT_TRUE(d.miscFlags & gpu::kMiscTextureCube);
        EXPECT_EQ(d.format, gpu::Format::R11G11B10_Float);
        zenith[i] = Centre(views[i]->GetTexture(), 2, 0)[2];
    }
    EXPECT_NE(views[0], views[1]);
    EXPECT_NE(views[1], views[2]);
    EXPECT_GT(zenith[0], zenith[1]);
    EXPECT_GT(zenith[1], zenith[2]);
    CubeTexture* irradiance = TheDesignHost().LoadCubeTexture(L"data\\sky\\irradiance.dds", 0);
    ASSERT_NE(irradiance, nullptr);
    EXPECT_NE(irradiance->view, nullptr);
}
