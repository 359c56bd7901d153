#include "core/MathConst.h"
#include "render/Camera.h"
#include "render/RenderTarget.h"
#include "render/Sky.h"
#include "render/SunCascades.h"
#include "render/shaders/BackgroundShader.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/HorizonShader.h"
#include "render/shaders/MeshDepthShader.h"
#include "render/shaders/MeshShaderBase.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuQuery.h"
#include "render/shaders/SunQueryShader.h"
#include "render/shaders/SkydomeShader.h"
#include "render/shaders/SunShadowShader.h"
#include "render/Geom.h"
#include "render/RenderHost.h"
#include "render/Model.h"
#include "app/App.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/texkit/TexDds.h"
#include "platform/texkit/TexImage.h"
#include "render/Texture.h"
#include "settings/Settings.h"
#include "render/tests/HalfFloat.h"
#include "render/tests/LotScene.h"
#include "render/tests/AppResourcesHost.h"
#include "render/tests/DesignEffectsHost.h"
#include "render/tests/FakeRenderHost.h"
#include "render/tests/ProgramFolderFixture.h"
#include "render/tests/TestPng.h"


#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {
constexpr int kWidth = 320, kHeight = 240;


// By day the sun from -x (its light travelling towards +x); the night light is the moon's, faint
// and blue.
LightingRecord LightingAt(float hour)
{
    LightingRecord l;
    l.hour = hour;
    const bool day = hour > 6 && hour < 18;
    // At night the light is the moon's, low ahead of the camera.
    l.sunAzimuth = day ? kPi / 2 : kPi;
    l.sunElevation = day ? 0.7f : 0.12f;
    // In the units of the hourly presets, which carry pi with their intensities.
    const float sun = (day ? 2.5f : 0.08f) * kPi, ambient = (day ? 0.5f : 0.03f) * kPi;
    for (int k = 0; k < 3; ++k) {
        l.sunColour[k] = sun * (k == 2 && !day ? 1.4f : 1.0f);
        l.ambientColour[k] = ambient;
    }
    l.featureFlags = 0xFFFFFFFFu & ~0x4u; // ambient occlusion only where a test asks for it
    return l;
}

class DaylightRenderTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
        WithoutRaysAndAntiAliasing();
        const int32_t size[2] = {kWidth, kHeight};
        m_target.Create(size, nullptr, false);
        m_target.outputView = m_target.ldrA.target;
        m_scene = std::make_unique<LotScene>(1200.0f);
        m_scene->AddBox(0, 0, 50, 0.75f);
        m_camera.SetView({0, 260, -560}, 0, 0.38f);
        Mat4PerspectiveFov(m_projection, kPi / 3, float(kWidth) / kHeight, 6, 48000);
    }
    void TearDown() override
    {
        m_target.Release();
        m_scene.reset();
        ProgramFolderFixture::TearDown();
    }

    // Renders one frame; keeps the light target (linear, before tone mapping when toneMap is
    // false) and the output.
    void RenderFrame(const LightingRecord& lighting, uint32_t purpose = 1, bool toneMap = true, int moonStyle = 0,
                     bool horizon = true)
    {
        Shader* tonemap = nullptr;
        if (!toneMap)
            std::swap(tonemap, m_device->shaders[59]);
        {
            RenderContext view(2, purpose, &m_target, nullptr, m_camera, m_projection, kPi / 3, 6, 48000, 0,
                               &lighting, true);
            m_view = view.ViewProjection;
            view.moonStyle = float(moonStyle);
            view.drawHorizon = horizon;
            if (!m_skyStyle.empty())
                view.skyStyle = m_skyStyle;
            m_sunParms = SunQueryShader::ParmsFor(view, 40000, 300);
            m_horizonParms[0] = HorizonShader::ParmsFor(view, false, 40);
            m_horizonParms[1] = HorizonShader::ParmsFor(view, true, 40);
            RenderContext::Activate(&view);
            m_device->Render(m_scene.get(), 0xFF000000u, nullptr);
            RenderContext::Activate(nullptr);
        }
        if (!toneMap)
            std::swap(tonemap, m_device->shaders[59]);
        m_hdr = HalfTexelsToFloats(Read<Half4>(m_target.hdr.texture));
        m_output = Read<uint32_t>(m_target.ldrA.texture);
        m_colour = Read<uint32_t>(m_target.colour.texture);
    }

    // The screen pixel of a world point.
    void Project(const Vec3& world, int& x, int& y) const
    {
        Vec3 p = world;
        Mat4TransformPointProjective(m_view, p, world);
        x = int((p.x + 1) * 0.5f * kWidth);
        y = int((1 - p.y) * 0.5f * kHeight);
    }
    // Mean light luminance of a 5 x 5 patch about the world point.
    float LightAt(const Vec3& world) const
    {
        int cx, cy;
        Project(world, cx, cy);
        EXPECT_TRUE(cx >= 2 && cy >= 2 && cx < kWidth - 2 && cy < kHeight - 2) << cx << "," << cy;
        if (!(cx >= 2 && cy >= 2 && cx < kWidth - 2 && cy < kHeight - 2))
            return 0;
        float sum = 0;
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
                const float* p = &m_hdr[size_t(y * kWidth + x) * 4];
                sum += 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
            }
        return sum / 25;
    }
    void SavePng(const std::string& name) const
    {
        const std::string png = TestPicturePath(Home().Path(), name);
        ASSERT_TRUE(WriteTestPng(png, kWidth, kHeight, m_output.data()));
        ASSERT_GT(std::filesystem::file_size(png), 100u);
    }
    int CountNonFinite() const { return NonFiniteCount(m_hdr); }

    RenderTarget m_target;
    std::unique_ptr<LotScene> m_scene;
    Camera m_camera;
    Mat4 m_projection;
    Mat4 m_view;
    std::vector<float> m_hdr;
    std::vector<uint32_t> m_output;
    std::vector<uint32_t> m_colour; // the geometry block's colour target
    std::wstring m_skyStyle; // the design's when empty
    SunQueryParms m_sunParms = {}; // distance 40000, size 300
    HorizonParms m_horizonParms[2] = {}; // "AddSnow" off and on, "SnowLevel" 40
};
} // namespace

TEST_F(DaylightRenderTest, BoxOnALotAtTenShadowsTheSideAwayFromTheSun)
{
    RenderFrame(LightingAt(10), 1, false);
    EXPECT_EQ(CountNonFinite(), 0);
    // The ground beside the box: towards the sun lit, away from it in the box's shadow.
    const float sunSide = LightAt({-110, 0, 0}), shadowSide = LightAt({110, 0, 0});
    EXPECT_GT(sunSide, shadowSide * 2) << sunSide << " " << shadowSide;
    // Far beyond the shadow the ground is lit again.
    EXPECT_NEAR(LightAt({-300, 0, -100}), LightAt({300, 0, -100}), LightAt({300, 0, -100}) * 0.1f);
    // The box's top faces the sky and the sun; its front only the sky.
    EXPECT_GT(LightAt({0, 100, -20}), LightAt({0, 50, -50}));

    RenderFrame(LightingAt(10));
    EXPECT_EQ(CountNonFinite(), 0);
    SavePng("lot-1000.png");
    // Above the horizon: the day's sky, blue over red, in the whole top row.
    int sky = 0;
    for (int x = 0; x < kWidth; ++x) {
        const uint32_t p = m_output[size_t(x)];
        const int r = int(p & 255), b = int(p >> 16 & 255);
        sky += b > r + 30 ? 1 : 0;
    }
    EXPECT_EQ(sky, kWidth);
}

TEST_F(DaylightRenderTest, ShadowsComeFromTheInstancedBoxesOfTheGeometryBlock)
{
    // Four more boxes of the first one's grey behind it: with the lot, two instanced draws.
    for (float z : {300.0f, 450.0f, 600.0f, 750.0f})
        m_scene->AddBox(0, z, 50, 0.75f);
    RenderFrame(LightingAt(10), 1, false);
    auto* mesh = static_cast<MeshShaderBase*>(m_device->GetShader(8));
    EXPECT_EQ(mesh->drawCalls, 2u);
    EXPECT_EQ(mesh->instancesDrawn, 6u);
    const float sunSide = LightAt({-110, 0, 0}), shadowSide = LightAt({110, 0, 0});
    EXPECT_GT(sunSide, shadowSide * 2) << sunSide << " " << shadowSide;
    EXPECT_EQ(CountNonFinite(), 0);

    // The cascades take the same two instanced draws.
    const LightingRecord lighting = LightingAt(10);
    RenderContext view(2, 1, &m_target, nullptr, m_camera, m_projection, kPi / 3, 6, 48000, 0, &lighting, true);
    RenderContext::Activate(&view);
    Mat4 matrices[4];
    m_device->RenderSunShadows(m_scene.get(), matrices);
    RenderContext::Activate(nullptr);
    auto* depth = static_cast<MeshDepthShader*>(m_device->GetShader(71));
    EXPECT_EQ(depth->drawCalls, 2u);
    EXPECT_EQ(depth->instancesDrawn, 6u);
}

TEST_F(DaylightRenderTest, SunShadowsOffLeaveTheShadowSideLit)
{
    LightingRecord lighting = LightingAt(10);
    lighting.featureFlags &= ~0x100u;
    RenderFrame(lighting, 1, false);
    const float sunSide = LightAt({-110, 0, 0}), shadowSide = LightAt({110, 0, 0});
    EXPECT_NEAR(sunSide, shadowSide, sunSide * 0.05f);
    // The shadow mask keeps the frame's clear: full sun (red 255) everywhere.
    const std::vector<uint32_t> mask = Read<uint32_t>(m_target.ldrScratch.texture);
    int shaded = 0;
    for (uint32_t p : mask)
        shaded += (p & 255) != 255 ? 1 : 0;
    EXPECT_EQ(shaded, 0);
}

TEST_F(DaylightRenderTest, AmbientOcclusionDarkensTheGroundAtTheBoxsFoot)
{
    LightingRecord lighting = LightingAt(10);
    RenderFrame(lighting, 1, false);
    const Vec3 corner = {0, 0, -56}, open = {0, 0, -250};
    const float cornerOff = LightAt(corner), openOff = LightAt(open);
    lighting.featureFlags |= 0x4;
    RenderFrame(lighting, 1, false);
    EXPECT_EQ(CountNonFinite(), 0);
    const float cornerOn = LightAt(corner), openOn = LightAt(open);
    EXPECT_LT(cornerOn, cornerOff * 0.97f) << cornerOn << " " << cornerOff;
    EXPECT_NEAR(openOn, openOff, openOff * 0.02f);
}

TEST_F(DaylightRenderTest, OfflineRenderDrawsAllFourCascadesAndTheNextFrameToo)
{
    LightingRecord lighting = LightingAt(10);
    m_device->noAccumulation = true;
    m_device->frameNumber = 4; // a still camera would draw cascade 0 alone
    RenderFrame(lighting, 1);
    EXPECT_EQ(m_device->cascadesDrawn, 0xFu);
    RenderFrame(lighting, 1);
    EXPECT_EQ(m_device->cascadesDrawn, 0x1u);
    m_device->frameNumber = 5;
    RenderFrame(lighting, 1);
    EXPECT_EQ(m_device->cascadesDrawn, 0x3u);
    RenderFrame(lighting, 2);
    EXPECT_EQ(m_device->cascadesDrawn, 0xFu);
    RenderFrame(lighting, 1);
    EXPECT_EQ(m_device->cascadesDrawn, 0xFu);
    EXPECT_EQ(m_device->cascadeSize, 2048);
    // Turning on the spot moves the camera.
    m_camera.SetView({0, 260, -560}, 0.4f, 0.38f);
    RenderFrame(lighting, 1);
    EXPECT_EQ(m_device->cascadesDrawn, 0xFu);
}

TEST_F(DaylightRenderTest, NightAtTenInTheEveningUnderAFullMoon)
{
    // Moon styles 0 and 7 show none; the sky stays dark.
    auto brightInSky = [this]() {
        int bright = 0;
        double sum = 0;
        for (int y = 0; y < kHeight / 4; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t p = m_output[size_t(y * kWidth + x)];
                const int r = int(p & 255), g = int(p >> 8 & 255), b = int(p >> 16 & 255);
                bright += r > 120 && g > 120 && b > 100 ? 1 : 0;
                sum += r + g + b;
            }
        return std::make_pair(bright, sum / (kHeight / 4 * kWidth * 3));
    };
    for (int style : {0, 7}) {
        RenderFrame(LightingAt(22), 1, true, style);
        const auto [bright, mean] = brightInSky();
        EXPECT_EQ(bright, 0) << style;
        EXPECT_LT(mean, 40) << style;
    }
    RenderFrame(LightingAt(22), 1, true, 5);
    EXPECT_EQ(CountNonFinite(), 0);
    SavePng("lot-2200.png");
    const auto [bright, mean] = brightInSky();
    EXPECT_GT(bright, 30); // the full disc
    EXPECT_LT(mean, 40);
    // The same moon is not up at noon: the day's sky (and its lit horizon) as without a moon.
    RenderFrame(LightingAt(12), 1, true, 0);
    const int noMoon = brightInSky().first;
    RenderFrame(LightingAt(12), 1, true, 5);
    EXPECT_EQ(brightInSky().first, noMoon);
}

// A room behind a window is drawn by the facade program: after dark it gives its own light,
// where the same box drawn as an ordinary mesh is left to the moon and the sky.
TEST_F(DaylightRenderTest, AFacadeRoomKeepsItsOwnLightAfterDark)
{
    const Vec3 face{0, 50, -50.5f};
    RenderFrame(LightingAt(22));
    const float plain = LightAt(face);
    App::CreateResourceManagers(); // the room's cube is the program's default one
    AppResourcesHost resources;
    ScopedHost<DesignHost> shared(resources);
    m_scene = std::make_unique<LotScene>(1200.0f);
    m_scene->opaqueShader = 7;
    m_scene->AddBox(0, 0, 50, 0.75f);
    RenderFrame(LightingAt(22));
    EXPECT_EQ(CountNonFinite(), 0);
    EXPECT_GT(LightAt(face), plain * 4 + 0.02f) << plain;
}

TEST_F(DaylightRenderTest, SunPassLightsExactlyTheDrawnPixels)
{
    auto linear = [](uint32_t c, int k) {
        const float s = float(c >> (8 * k) & 255) / 255.0f;
        return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    // Before bloom and tone mapping the light target shows what the sun pass left.
    Shader* removed[2] = {};
    std::swap(removed[0], m_device->shaders[58]);
    std::swap(removed[1], m_device->shaders[59]);
    for (bool skyOnly : {true, false}) {
        if (skyOnly)
            m_scene->boxes.clear();
        else
            m_scene = std::make_unique<LotScene>(300.0f);
        RenderFrame(LightingAt(10));
        const std::vector<uint32_t> colour = Read<uint32_t>(m_target.colour.texture);
        const std::vector<float> depth = Read<float>(m_target.linearDepth.texture);
        int copied = 0, lit = 0, wrong = 0;
        for (size_t i = 0; i < colour.size(); ++i) {
            bool same = true;
            for (int k = 0; k < 3; ++k)
                same = same && std::fabs(m_hdr[i * 4 + size_t(k)] - linear(colour[i], k)) < 0.004f;
            if (depth[i] >= 1)
                (same ? copied : wrong) += 1;
            else
                (same ? wrong : lit) += 1;
        }
        EXPECT_EQ(wrong, 0) << skyOnly;
        if (skyOnly) {
            EXPECT_EQ(copied, kWidth * kHeight);
        } else {
            EXPECT_GT(lit, kWidth * kHeight / 4);
        }
    }
    std::swap(removed[0], m_device->shaders[58]);
    std::swap(removed[1], m_device->shaders[59]);
}

TEST_F(DaylightRenderTest, SunPassesByViewKind)
{
    Shader* sun = m_device->GetShader(30);
    Shader* topDown = m_device->GetShader(31);
    const struct
    {
        int32_t kind;
        bool sun, topDown;
    } cases[] = {{2, true, false}, {1, false, true}, {0, false, false}, {-1, false, false}};
    for (const auto& c : cases) {
        RenderContext context(c.kind, 1, &m_target, nullptr, m_camera, m_projection, kPi / 3, 6, 48000, 0,
                              nullptr, true);
        RenderContext::Activate(&context);
        EXPECT_EQ(sun->IsInPass(), c.sun) << c.kind;
        EXPECT_EQ(topDown->IsInPass(), c.topDown) << c.kind;
        RenderContext::Activate(nullptr);
    }
}

TEST_F(DaylightRenderTest, BloomSpreadsLightOnlyWhenStrongAndLargeEnough)
{
    auto meanLight = [this]() {
        double sum = 0;
        for (size_t i = 0; i < m_hdr.size(); i += 4)
            sum += m_hdr[i] + m_hdr[i + 1] + m_hdr[i + 2];
        return sum / double(m_hdr.size() / 4);
    };
    LightingRecord lighting = LightingAt(10);
    const struct
    {
        int32_t width, height;
        bool blooms;
    } sizes[] = {{320, 256, true}, {255, 256, false}};
    for (const auto& size : sizes) {
        m_target.Release();
        const int32_t extent[2] = {size.width, size.height};
        m_target.Create(extent, nullptr, false);
        m_target.outputView = m_target.ldrA.target;
        lighting.colourSettings[3] = -100;
        RenderFrame(lighting, 1, false);
        const double off = meanLight();
        lighting.colourSettings[3] = 100;
        RenderFrame(lighting, 1, false);
        const double on = meanLight();
        EXPECT_EQ(CountNonFinite(), 0);
        if (size.blooms) {
            EXPECT_GT(std::fabs(on - off), off * 1e-3) << on << " " << off;
        } else {
            EXPECT_DOUBLE_EQ(on, off);
        }
    }
}

TEST_F(DaylightRenderTest, HorizonStripStandsAheadAtTheFarPlaneOverTheSkyOnly)
{
    const LightingRecord lighting = LightingAt(10);
    RenderFrame(lighting, 1, false, 0, false);
    const std::vector<uint32_t> without = m_colour;
    RenderFrame(lighting, 1, false, 0, true);

    EXPECT_EQ(m_horizonParms[0].snowLevel, 0.0f);
    EXPECT_FLOAT_EQ(m_horizonParms[1].snowLevel, 0.4f);
    // The strip's centre projects straight ahead of the camera, in front of it and inside the
    // depth range; its foot at ground level lies below the horizon line.
    Mat4 m;
    std::memcpy(m.m, m_horizonParms[0].matrix, sizeof m.m);
    Mat4Transpose(m);
    const float* r = &m.m[12]; // the quad's centre (0, 0, 0, 1) is the fourth row
    ASSERT_GT(r[3], 0.0f);
    EXPECT_NEAR(r[0] / r[3], 0.0f, 1e-3f);
    EXPECT_GT(r[2] / r[3], 0.0f);
    EXPECT_LT(r[2] / r[3], 1.0f);

    // Which pixels the strip touched: a band of whole rows across the sky at the horizon, and
    // none of the lot or the box.
    int firstRow = kHeight, lastRow = -1, changed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const size_t i = size_t(y * kWidth + x);
            if (m_colour[i] == without[i])
                continue;
            ++changed;
            firstRow = std::min(firstRow, y);
            lastRow = std::max(lastRow, y);
        }
    ASSERT_GT(changed, 0);
    EXPECT_GT(changed, kWidth);
    EXPECT_GT(firstRow, 0); // the top of the sky stays the dome's
    EXPECT_LT(lastRow - firstRow, kHeight / 4);
    for (const Vec3& world : {Vec3{0, 50, -50}, Vec3{-300, 0, -100}, Vec3{300, 0, -100}}) {
        int x, y;
        Project(world, x, y);
        EXPECT_EQ(m_colour[size_t(y * kWidth + x)], without[size_t(y * kWidth + x)]);
    }
}

TEST_F(DaylightRenderTest, PreviewBackdropAndFloorFillOnlyTheEmptyPixels)
{
    // Where the quads go: the floor level and 96,000 across, the backdrop 100 in front of the
    // camera.
    Mat4 cameraWorld = kIdentityMatrix;
    Mat4RotateY(cameraWorld, 0.5f);
    Mat4Translate(cameraWorld, 10, 20, 30);
    const Mat4 floor = BackgroundShader::QuadMatrix(true, cameraWorld);
    Vec3 corners[2] = {{1, 1, 0}, {-1, -1, 0}};
    Mat4TransformPoints(floor, corners, 2);
    for (const Vec3& c : corners) {
        EXPECT_NEAR(c.y, 0, 1e-3f);
        EXPECT_NEAR(std::fabs(c.x), 48000, 1);
        EXPECT_NEAR(std::fabs(c.z), 48000, 1);
    }
    Vec3 centre = {0, 0, 0}, ahead = {0, 0, 100};
    Mat4TransformPoints(BackgroundShader::QuadMatrix(false, cameraWorld), &centre, 1);
    Mat4TransformPoints(cameraWorld, &ahead, 1);
    EXPECT_NEAR(centre.x, ahead.x, 1e-3f);
    EXPECT_NEAR(centre.y, ahead.y, 1e-3f);
    EXPECT_NEAR(centre.z, ahead.z, 1e-3f);

    // A catalog preview with and without the pass: the box keeps its light, the empty pixels
    // above the horizon show the backdrop and those below it the lit floor.
    const LightingRecord lighting = LightingAt(10);
    Shader* background = nullptr;
    std::swap(background, m_device->shaders[60]);
    RenderFrame(lighting, 0x20, false);
    std::swap(background, m_device->shaders[60]);
    const std::vector<float> without = m_hdr;
    const float boxBefore = LightAt({0, 50, -50});
    RenderFrame(lighting, 0x20, false);
    EXPECT_EQ(CountNonFinite(), 0);
    EXPECT_FLOAT_EQ(LightAt({0, 50, -50}), boxBefore);
    const float* top = &m_hdr[size_t(kWidth / 2) * 4];
    const float* topBefore = &without[size_t(kWidth / 2) * 4];
    EXPECT_NE(top[0], topBefore[0]);
    // The studio grey: equal channels.
    EXPECT_NEAR(top[0], top[2], 0.02f);
    EXPECT_GT(top[0], 0.05f);
    int x, y;
    Project({0, 0, 6000}, x, y);
    const float* ground = &m_hdr[size_t(y * kWidth + x) * 4];
    EXPECT_GT(ground[0], 0.05f);
    EXPECT_NE(ground[0], without[size_t(y * kWidth + x) * 4]); // beyond the lot: the floor
    EXPECT_GT(std::fabs(ground[0] - top[0]), 0.05f) << ground[0] << " " << top[0];
}

TEST_F(DaylightRenderTest, ANewSkyStyleTintsTheDome)
{
    // A style whose day colour is pure red, its pictures missing (white).
    struct RedStyle : FakeRenderHost
    {
        bool SkyStyleInfo(const std::wstring& path, std::vector<std::wstring>& columns) override
        {
            columns.assign(11, L"");
            columns[8] = columns[9] = L"0,0,255";
            columns[10] = L"255,0,0";
            return path == L"data\\sky\\style\\Red.jpg";
        }
    } styles;
    {
        ScopedHost<RenderHost> guard(styles);
        m_skyStyle = L"data\\sky\\style\\Red.jpg";
        RenderFrame(LightingAt(10), 1, false, 0, false);
    }
    int red = 0;
    for (int x = 0; x < kWidth; ++x) {
        const uint32_t p = m_colour[size_t(x)];
        const int r = int(p & 255), g = int(p >> 8 & 255), b = int(p >> 16 & 255);
        red += r > 200 && g < 40 && b < 40 ? 1 : 0;
    }
    EXPECT_EQ(red, kWidth);
}

TEST_F(DaylightRenderTest, SunMarkerCountsItsPixelsThatTheDesignDoesNotHide)
{
    gpu::Query* query = nullptr;
    ASSERT_EQ(g_D3DDevice->CreateOcclusionQuery(&query), gpu::kOk);
    auto* shader = static_cast<SunQueryShader*>(m_device->shaders[42]);
    // The samples of one frame with the sun at this elevation, ahead of the camera.
    auto samplesAt = [&](float elevation) {
        LightingRecord lighting = LightingAt(10);
        lighting.sunElevation = elevation;
        // The azimuth that puts the sun most nearly straight ahead.
        float best = -2, bestAzimuth = 0;
        for (float azimuth : {0.0f, kPi / 2, kPi, kPi * 1.5f}) {
            lighting.sunAzimuth = azimuth;
            shader->AddQuery(query, 40000, 300);
            RenderFrame(lighting, 1, false);
            const float ahead = m_sunParms.position[2] / 40000;
            if (ahead > best) {
                best = ahead;
                bestAzimuth = azimuth;
            }
        }
        lighting.sunAzimuth = bestAzimuth;
        shader->AddQuery(query, 40000, 300);
        RenderFrame(lighting, 1, false);
        EXPECT_GT(m_sunParms.position[2], 30000.0f);
        EXPECT_FLOAT_EQ(m_sunParms.size, 300.0f);
        uint64_t samples = 0;
        bool done = false;
        for (int i = 0; i < 1000 && !done; ++i)
            EXPECT_NE(g_D3DContext->GetSamples(query, &samples, &done), gpu::kErrInvalidCall);
        EXPECT_TRUE(done);
        return samples;
    };
    // In the open sky the whole marker counts: a square of 600 at 40,000 covers a few pixels.
    const uint64_t open = samplesAt(0.05f);
    EXPECT_GT(open, 4u);
    EXPECT_LT(open, 200u);
    // Below the horizon the lot hides it.
    EXPECT_EQ(samplesAt(-0.35f), 0u);
    gpu::SafeRelease(query);
}

TEST_F(DaylightRenderTest, SkylineStandsAboveTheHorizonAndFollowsItsSettings)
{
    Settings settings;
    settings.AddSkyline = true;
    m_camera.SetView({0, 260, -560}, 0, 0); // level: the horizon is the middle row
    // The design's sky, with the data's dome model (its materials without textures here).
    // The sky only references its dome: the test keeps it, as the program's models would, until
    // the sky is gone.
    struct DomeModels : FakeDesignHost
    {
        Model* LoadModelCopy(const std::wstring& path) override
        {
            loaded = new Model(path);
            loaded->Load();
            return loaded;
        }
        Model* loaded = nullptr;
    } models;
    std::unique_ptr<Model> dome;
    std::unique_ptr<Sky> design;
    {
        ScopedHost<DesignHost> guard(models);
        design = std::make_unique<Sky>();
        dome.reset(std::exchange(models.loaded, nullptr));
    }
    Sky::SetDesign(design.get());
    struct Undesign
    {
        ~Undesign() { Sky::SetDesign(nullptr); }
    } undesign;
    // Pixels of the skyline's dark greens (the dome is blue, its clouds light) by row band.
    auto greenRows = [this](int top, int bottom) {
        int green = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t p = m_colour[size_t(y * kWidth + x)];
                const int g = int(p >> 8 & 255), b = int(p >> 16 & 255);
                green += g > b + 4 && g < 140 ? 1 : 0;
            }
        return green;
    };
    // Panels of 8,325 on the ring of 44,400 reach about 10 degrees above the horizon: 0.31 of
    // the half height of a 60-degree view (tan 10 / tan 30).
    const int mid = kHeight / 2, band = int(kHeight / 2 * 0.31f);
    RenderFrame(LightingAt(10), 1, true, 0, false);
    SavePng("skyline-1000.png");
    EXPECT_EQ(CountNonFinite(), 0);
    const int justAbove = greenRows(mid - band / 2, mid - 1);
    EXPECT_GT(justAbove, kWidth * (band / 2 - 1) / 2); // most of the band
    EXPECT_EQ(greenRows(0, mid - band - 3), 0);        // open sky above it

    Sky* sky = FrameSky();
    ASSERT_EQ(sky, design.get());
    // The dome drawn behind it is the data's dome model, 91,200 across.
    EXPECT_NE(sky->DomeGeometry(), nullptr);
    EXPECT_FLOAT_EQ(sky->domeScale, 45600);
    EXPECT_FALSE(sky->skylineRebuild);
    EXPECT_FLOAT_EQ(sky->skylineHeight, 8325);
    const int32_t indices[3] = {10 * 6, 70 * 6, 9 * 6};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(sky->skylineGeom[i], nullptr) << i;
        EXPECT_EQ(sky->skylineGeom[i]->indexCount, indices[i]) << i;
        EXPECT_NE(sky->skylineGeom[i]->vertexBuffer, nullptr) << i;
    }
    ASSERT_NE(sky->GetSkylineTexture(0), nullptr);
    EXPECT_EQ(sky->GetSkylineTexture(0)->name, L"data\\skyline\\Skyline1.dds");
    EXPECT_EQ(sky->GetSkylineTexture(0)->width, 128u); // the data's own picture, not white

    // The time of day alone rebuilds nothing; the size does, on the next frame.
    RenderFrame(LightingAt(15), 1, true, 0, false);
    EXPECT_FALSE(sky->SkylineSettingsChanged());
    settings.SkylineSize = 10;
    EXPECT_TRUE(sky->SkylineSettingsChanged());
    RenderFrame(LightingAt(10), 1, true, 0, false);
    EXPECT_FALSE(sky->skylineRebuild);
    EXPECT_FLOAT_EQ(sky->skylineHeight, 16650);
    EXPECT_EQ(sky->skylineGeom[0]->indexCount, 60);
    EXPECT_EQ(sky->skylineGeom[1]->indexCount, 30 * 6);
    EXPECT_GT(greenRows(mid - band - band / 2, mid - band), kWidth); // taller panels

    // Under snow the winter pictures whiten the panels.
    auto bandLight = [this](int top, int bottom) {
        double sum = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t p = m_colour[size_t(y * kWidth + x)];
                sum += int(p & 255) + int(p >> 8 & 255) + int(p >> 16 & 255);
            }
        return sum / ((bottom - top) * kWidth * 3);
    };
    const double green = bandLight(mid - band, mid - 1);
    settings.AddSnow = true;
    settings.SnowLevel = 100;
    RenderFrame(LightingAt(10), 1, true, 0, false);
    EXPECT_GT(bandLight(mid - band, mid - 1), green + 10);
    settings.AddSnow = false;

    sky->ReleaseSkyline();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sky->skylineGeom[i], nullptr);
    EXPECT_FALSE(sky->skylineTextures[0]);

    // Switched off: the sky alone.
    settings.AddSkyline = false;
    RenderFrame(LightingAt(10), 1, true, 0, false);
    EXPECT_EQ(greenRows(0, mid - 1), 0);
}

TEST_F(DaylightRenderTest, TheProgramsSharedPicturesAndModelsDrawTheSameSky)
{
    Settings settings;
    m_camera.SetView({0, 260, -560}, 0, 0);
    App::CreateResourceManagers();
    AppResourcesHost resources;
    {
        ScopedHost<DesignHost> shared(resources);
        auto design = std::make_unique<Sky>(); // the dome through the shared models
        Sky::SetDesign(design.get());
        RenderFrame(LightingAt(10), 1, true, 0, false);
        SavePng("program-sky-1000.png");
        EXPECT_NE(design->DomeGeometry(), nullptr);
        // Pictures from the shared textures: the hour's slot, the skyline's first run.
        Texture* skyline = design->GetSkylineTexture(0);
        ASSERT_NE(skyline, nullptr);
        EXPECT_TRUE(skyline->flags & kTexLoaded); // its own picture, not the default one
        int blue = 0, green = 0;
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t top = m_colour[size_t(x)];
            blue += int(top >> 16 & 255) > int(top & 255) + 40 ? 1 : 0;
            const uint32_t low = m_colour[size_t((kHeight / 2 - 8) * kWidth + x)];
            green += int(low >> 8 & 255) > int(low >> 16 & 255) + 4 ? 1 : 0;
        }
        EXPECT_EQ(blue, kWidth);
        EXPECT_GT(green, kWidth * 3 / 4);
        Sky::SetDesign(nullptr);
    }
    App::DestroyResourceManagers();
}

TEST_F(DaylightRenderTest, ASkylineWithANightLookKeepsItsWindowsLitAfterDark)
{
    Settings settings;
    settings.Skyline = L"data\\skyline\\Town.dds";
    m_camera.SetView({0, 260, -560}, 0, 0);
    // Warm, bright windows over the whole lower half of the panels.
    texkit::ScratchImage town;
    town.Initialize2D(texkit::kR8G8B8A8, 64, 16, 1, 1);
    auto* p = reinterpret_cast<uint32_t*>(town.GetPixels());
    for (int i = 0; i < 64 * 16; ++i)
        p[i] = i < 64 * 8 ? 0u : 0xFFAAF0FFu;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(texkit::SaveToDDSMemory(town, bytes));
    for (const char* name : {"Town.dds", "panels/Town_b.dds"}) {
        std::filesystem::create_directories((Home().Path() / "data/skyline" / name).parent_path());
        std::ofstream(Home().Path() / "data/skyline" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    struct Skylines : FakeRenderHost
    {
        bool SkyInfo(const std::wstring& path, std::vector<std::wstring>& names,
                     std::vector<std::wstring>& values) override
        {
            names = {L"Filename", L"Category", L"_Night"};
            values = {night ? L"1" : L"0"};
            return path == L"data\\skyline\\Town.dds";
        }
        bool night = false;
    } skylines;
    ScopedHost<RenderHost> guard(skylines);
    App::CreateResourceManagers();
    AppResourcesHost resources;
    std::optional<ScopedHost<DesignHost>> shared(std::in_place, resources);
    double light[2] = {};
    {
        auto design = std::make_unique<Sky>();
        Sky::SetDesign(design.get());
        for (int night = 0; night < 2; ++night) {
            skylines.night = night == 1;
            design->skylineRebuild = true;
            RenderFrame(LightingAt(22), 1, true, 0, false);
            EXPECT_EQ(design->skylineNight, night == 1);
            for (int y = kHeight / 2 - 10; y < kHeight / 2 - 2; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const uint32_t c = m_colour[size_t(y * kWidth + x)];
                    light[night] += int(c & 255) + int(c >> 8 & 255) + int(c >> 16 & 255);
                }
        }
        Sky::SetDesign(nullptr);
    }
    App::DestroyResourceManagers();
    shared.reset();
    EXPECT_GT(light[1], light[0] * 2);
}

// Fog pulls far ground towards its colour much more than near ground.
TEST_F(DaylightRenderTest, FogThickensTowardsTheFarGround)
{
    LightingRecord clear = LightingAt(10);
    clear.featureFlags &= ~0x400u; // no sun rays: the fog alone changes the picture
    RenderFrame(clear);
    const Vec3 nearGround = {-300, 0, -250}, farGround = {-300, 0, 700};
    auto colourAt = [&](const Vec3& world) {
        int x, y;
        Project(world, x, y);
        return m_output[size_t(y * kWidth + x)];
    };
    const uint32_t nearClear = colourAt(nearGround), farClear = colourAt(farGround);
    LightingRecord fog = clear;
    fog.fogStart = 0;
    fog.fogDensity = 1.0f / 7200;
    fog.fogAmount = 1;
    fog.fogHeight = 600;
    fog.fogColour[0] = fog.fogColour[1] = 0.1f;
    fog.fogColour[2] = 1;
    RenderFrame(fog);
    SavePng("fog.png");
    auto moved = [](uint32_t a, uint32_t b) {
        double sum = 0;
        for (int k = 0; k < 3; ++k) {
            const double d = double(a >> (8 * k) & 255) - double(b >> (8 * k) & 255);
            sum += d * d;
        }
        return std::sqrt(sum);
    };
    const double nearMove = moved(colourAt(nearGround), nearClear), farMove = moved(colourAt(farGround), farClear);
    EXPECT_GT(nearMove, 0.5);
    EXPECT_GE(farMove, 2 * nearMove);
    // Towards blue.
    EXPECT_GT(int(colourAt(farGround) >> 16 & 255), int(farClear >> 16 & 255));
}

// A lamp at night: a point light of 120 in range brightens the ground around it and leaves the
// ground beyond its range as it was, to a level.
TEST_F(DaylightRenderTest, NightPointLightBrightensOnlyWithinItsRange)
{
    LightingRecord night = LightingAt(22);
    night.featureFlags &= ~0x100u; // the moon's shadows only cost time here
    const Vec3 lamp = {-150, 30, -200};
    const Vec3 inside = {-150, 0, -180}, beyond = {-150, 0, -60}, far = {150, 0, -200};
    RenderFrame(night);
    const std::vector<uint32_t> dark = m_output;
    LightEmitter light;
    light.Position = lamp;
    light.Range = 120;
    light.Intensity = {6, 5, 4};
    light.VolumeBounds = {lamp.x - 120, lamp.y - 120, lamp.z - 120,
                          lamp.x + 120, lamp.y + 120, lamp.z + 120};
    m_scene->pointLights.push_back(light);
    RenderFrame(night);
    SavePng("point-light-2200.png");
    m_scene->pointLights.clear();
    auto level = [&](const std::vector<uint32_t>& picture, const Vec3& world) {
        int x, y;
        Project(world, x, y);
        const uint32_t c = picture[size_t(y * kWidth + x)];
        return std::max({int(c & 255), int(c >> 8 & 255), int(c >> 16 & 255)});
    };
    EXPECT_GT(level(m_output, inside), level(dark, inside) + 10) << "lit around the lamp";
    EXPECT_LE(std::abs(level(m_output, beyond) - level(dark, beyond)), 1) << "beyond its range";
    EXPECT_LE(std::abs(level(m_output, far) - level(dark, far)), 1) << "far away";
}

// Lying snow whitens what faces the sky and nothing under a roof: box tops and open ground get
// brighter, box sides and the ground below a slab stay as they were.
TEST_F(DaylightRenderTest, SnowCoversTopsAndOpenGroundOnly)
{
    LotScene::Box roof = {kIdentityMatrix, {0.6f, 0.6f, 0.6f, 1}};
    Mat4Scale(roof.world, 50, 2, 50);
    Mat4Translate(roof.world, -150, 70, -250);
    m_scene->boxes.push_back(roof);
    // The design's snow blockers, as the program hands them to the snow map: every box.
    struct SnowBlockers : FakeRenderHost
    {
        void QueueSnowDepth() override { lot->Draw(); }
        LotScene* lot = nullptr;
    } blockers;
    blockers.lot = m_scene.get();
    ScopedHost<RenderHost> guard(blockers);
    LightingRecord noon = LightingAt(12);
    const Vec3 top = {0, 100, 0}, side = {0, 50, -51}, open = {150, 0, -250},
               underRoof = {-150, 0, -250};
    Settings settings;
    settings.AddSnow = false;
    RenderFrame(noon, 1, false);
    const float bare[4] = {LightAt(top), LightAt(side), LightAt(open), LightAt(underRoof)};
    settings.AddSnow = true;
    settings.SnowLevel = 100;
    settings.Snowfall = 0;
    RenderFrame(noon, 1, false);
    SavePng("snow-cover-1200.png");
    EXPECT_EQ(CountNonFinite(), 0);
    const float snowy[4] = {LightAt(top), LightAt(side), LightAt(open), LightAt(underRoof)};
    for (float b : bare)
        ASSERT_GT(b, 0.0f);
    EXPECT_GT(snowy[0], bare[0] * 1.1f) << "box top";
    EXPECT_NEAR(snowy[1] / bare[1], 1.0f, 0.02f) << "box side";
    EXPECT_GT(snowy[2], bare[2] * 1.1f) << "open ground";
    EXPECT_NEAR(snowy[3] / bare[3], 1.0f, 0.02f) << "ground under the roof";
}

// Falling snow at night: the flakes brighten the dark view wherever they fly; none fall
// without snowfall.
TEST_F(DaylightRenderTest, SnowFallsAroundTheCameraWhileItSnows)
{
    DesignEffectsHost host;
    ScopedHost<RenderHost> guard(host);
    std::vector<Control*>& effects = host.made;
    // Without the moon's shadows, which only cost time here.
    LightingRecord night = LightingAt(22);
    night.featureFlags &= ~0x100u;
    Settings settings;
    settings.AddSnow = true;
    settings.SnowLevel = 100;
    settings.Snowfall = 0;
    RenderFrame(night, 1, false, 0, false);
    EXPECT_TRUE(effects.empty());
    const std::vector<float> calm = m_hdr;
    settings.Snowfall = 3;
    RenderFrame(night, 1, false, 0, false);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(CountNonFinite(), 0);
    SavePng("snowfall-2200.png");
    int brighter = 0;
    for (size_t i = 0; i < calm.size(); i += 4)
        brighter += m_hdr[i + 1] > calm[i + 1] + 0.05f ? 1 : 0;
    // Some flakes are near enough to show, most of the view stays as it was.
    EXPECT_GT(brighter, 50);
    EXPECT_LT(brighter, kWidth * kHeight / 2);
    for (Control* c : effects)
        App::DestroyControl(c);
    effects.clear();
}

// Glass: a blue pane of opacity 0.5 in front of a red box shows colours between the box's and the
// pane's. Three red boxes in a row, seen on their shaded fronts: one bare, one behind an opaque
// blue pane, one behind the same pane at half opacity.
TEST_F(DaylightRenderTest, HalfOpaquePaneShowsTheBoxBehindItHalfCovered)
{
    m_scene->boxes.resize(1); // the lot alone
    const float red[4] = {0.7f, 0.08f, 0.06f, 1}, pane[4] = {0.08f, 0.2f, 0.8f, 1},
                glass[4] = {0.08f, 0.2f, 0.8f, 0.5f};
    const float xs[3] = {-220, 0, 220};
    for (float x : xs)
        m_scene->AddSlab(x, 0, 0, {50, 50, 50}, red);
    m_scene->AddSlab(xs[1], 5, -80, {70, 65, 1}, pane);
    m_scene->AddSlab(xs[2], 5, -80, {70, 65, 1}, glass);
    LightingRecord noon = LightingAt(12);
    noon.featureFlags &= ~0x100u; // shadows only cost time here
    RenderFrame(noon);
    SavePng("glass-pane-1200.png");
    // Mean 8-bit channels of a 5 x 5 patch of the output about each box front's centre.
    auto channels = [&](float x) {
        int cx, cy;
        Project({x, 50, -50}, cx, cy);
        std::array<double, 3> sum = {};
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int px = cx - 2; px <= cx + 2; ++px)
                for (int k = 0; k < 3; ++k)
                    sum[size_t(k)] += double(m_output[size_t(y * kWidth + px)] >> (8 * k) & 255) / 25;
        return sum;
    };
    const auto bare = channels(xs[0]), covered = channels(xs[1]), behindGlass = channels(xs[2]);
    const std::string seen = "bare " + std::to_string(bare[0]) + "," + std::to_string(bare[2]) + " opaque pane " +
                             std::to_string(covered[0]) + "," + std::to_string(covered[2]) + " glass " +
                             std::to_string(behindGlass[0]) + "," + std::to_string(behindGlass[2]);
    ASSERT_GT(bare[0], covered[0] + 30) << seen; // the box is red, the pane blue
    ASSERT_GT(covered[2], bare[2] + 30) << seen;
    // Half the box's red shows through, and the pane's blue lies over it.
    EXPECT_GT(behindGlass[0], covered[0] + (bare[0] - covered[0]) * 0.25) << seen;
    EXPECT_LT(behindGlass[0], bare[0] - (bare[0] - covered[0]) * 0.25) << seen;
    EXPECT_GT(behindGlass[2], bare[2] + (covered[2] - bare[2]) * 0.25) << seen;
}

// Anti-aliasing on the lot: a box turned on its foot shows slanted edges, which the pass softens
// with in-between steps; flat areas of the picture stay within a level of what they were.
TEST_F(DaylightRenderTest, AntiAliasingSoftensTheSlantedEdgesOfATurnedBoxOnly)
{
    m_scene->boxes.resize(1);
    LotScene::Box turned = {kIdentityMatrix, {0.85f, 0.85f, 0.85f, 1}};
    Mat4Scale(turned.world, 80, 80, 80);
    Mat4RotateY(turned.world, 0.35f);
    Mat4Translate(turned.world, 0, 80, 0);
    m_scene->boxes.push_back(turned);
    LightingRecord noon = LightingAt(12);
    noon.featureFlags &= ~0x100u; // shadows only cost time here
    RenderFrame(noon);
    const std::vector<uint32_t> aliased = m_output;
    m_device->shaders[70] = CreateTableShader(70);
    ASSERT_NE(m_device->shaders[70], nullptr);
    RenderFrame(noon);
    SavePng("anti-aliased-1200.png");
    auto channel = [](uint32_t c, int k) { return int(c >> (8 * k) & 255); };
    // Flat: every pixel within three of it within two levels of it, in every channel.
    auto flat = [&](int cx, int cy) {
        for (int y = cy - 3; y <= cy + 3; ++y)
            for (int x = cx - 3; x <= cx + 3; ++x)
                for (int k = 0; k < 3; ++k)
                    if (std::abs(channel(aliased[size_t(y * kWidth + x)], k) -
                                 channel(aliased[size_t(cy * kWidth + cx)], k)) > 2)
                        return false;
        return true;
    };
    int flatPixels = 0, flatMoved = 0, softened = 0;
    for (int y = 3; y < kHeight - 3; ++y)
        for (int x = 3; x < kWidth - 3; ++x) {
            const size_t i = size_t(y * kWidth + x);
            int moved = 0;
            for (int k = 0; k < 3; ++k)
                moved = std::max(moved, std::abs(channel(m_output[i], k) - channel(aliased[i], k)));
            if (flat(x, y)) {
                ++flatPixels;
                flatMoved += moved > 1 ? 1 : 0;
            }
            softened += moved >= 8 ? 1 : 0;
        }
    EXPECT_GT(flatPixels, kWidth * kHeight / 3);
    EXPECT_EQ(flatMoved, 0);
    EXPECT_GT(softened, 40) << "the turned box's edges";
}
