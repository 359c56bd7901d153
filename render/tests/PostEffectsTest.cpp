// The screen effects of the daylight picture: fog, depth of field, sun rays, vignette and the
// anti-aliasing that ends the frame, on small pictures of known light and depth.
#include "core/MathConst.h"
#include "core/Mat4.h"
#include "platform/gpu/GpuDevice.h"
#include "render/Camera.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/DofShader.h"
#include "render/shaders/FogShader.h"
#include "render/shaders/SmaaShader.h"
#include "render/shaders/SunrayShader.h"
#include "render/shaders/VignetteShader.h"
#include "render/tests/FloatPicture.h"
#include "render/tests/HalfFloat.h"
#include "render/tests/ViewFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int kPostEffectsWidth = 64, kPostEffectsHeight = 48;

class PostEffectsTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        SetUpView(kPostEffectsWidth, kPostEffectsHeight);
        m_lighting.featureFlags = 0xFFFFFFFFu;
        m_lighting.sunColour[0] = m_lighting.sunColour[1] = m_lighting.sunColour[2] = 1;
        m_lighting.ambientColour[0] = m_lighting.ambientColour[1] = m_lighting.ambientColour[2] = 0.5f;
    }
    void TearDown() override
    {
        m_device->headsetInUse = false;
        m_device->offlineRender = false;
        ViewFixture::TearDown();
    }
    void Fill(gpu::TextureView* target, const std::function<std::array<float, 4>(int x, int y)>& pixel)
    {
        std::vector<float> pixels(size_t(kPostEffectsWidth) * kPostEffectsHeight * 4);
        for (int y = 0; y < kPostEffectsHeight; ++y)
            for (int x = 0; x < kPostEffectsWidth; ++x) {
                const std::array<float, 4> p = pixel(x, y);
                for (int k = 0; k < 4; ++k)
                    pixels[(size_t(y) * kPostEffectsWidth + x) * 4 + size_t(k)] = p[size_t(k)];
            }
        DrawFloatPicture(target, m_target.size, pixels);
    }
    void FillGrey(float v)
    {
        Fill(m_target.hdr.target, [v](int, int) { return std::array<float, 4>{v, v, v, 1}; });
    }
    void FillDepth(const std::function<float(int x, int y)>& depth)
    {
        Fill(m_target.linearDepth.target, [&](int x, int y) { return std::array<float, 4>{depth(x, y), 0, 0, 1}; });
    }
    std::vector<float> Light() { return HalfTexelsToFloats(Read<Half4>(m_target.hdr.texture)); }
    static float At(const std::vector<float>& p, int x, int y, int channel = 0)
    {
        return p[(size_t(y) * kPostEffectsWidth + size_t(x)) * 4 + size_t(channel)];
    }
    template <class T> T* Slot(int slot) { return static_cast<T*>(m_device->GetShader(slot)); }

};
} // namespace

// Each effect asks the context's kind, purpose, feature bit and its own amount.
TEST_F(PostEffectsTest, EffectsRunOnlyWhereTheirSettingsAllow)
{
    struct Case
    {
        const char* name;
        int32_t kind;
        uint32_t purpose, features;
        float fogAmount;
        bool fog, dof, vignette;
    };
    const Case cases[] = {
        {"everything", 2, 1, 0xFFFFFFFFu, 0.2f, true, true, true},
        {"plan view", 0, 1, 0xFFFFFFFFu, 0.2f, false, false, false},
        {"no fog amount", 2, 1, 0xFFFFFFFFu, 0.0f, false, true, true},
        {"fog amount at its floor", 2, 1, 0xFFFFFFFFu, 1e-5f, true, true, true},
        {"fog amount below its floor", 2, 1, 0xFFFFFFFFu, 0.9e-5f, false, true, true},
        {"fog feature off", 2, 1, ~0x40u, 0.2f, false, true, true},
        {"depth of field feature off", 2, 1, ~0x10u, 0.2f, true, false, true},
        {"vignette feature off", 2, 1, ~0x800u, 0.2f, true, true, false},
        {"reflection render", 2, 8, 0xFFFFFFFFu, 0.2f, false, false, false},
        {"fog purpose 0x80", 2, 0x80, 0xFFFFFFFFu, 0.2f, true, false, false},
        {"purpose 0x200", 2, 0x200, 0xFFFFFFFFu, 0.2f, true, true, true},
        {"purpose 0x2", 2, 0x2, 0xFFFFFFFFu, 0.2f, true, true, true},
        {"purpose 0x40", 2, 0x40, 0xFFFFFFFFu, 0.2f, false, false, false},
    };
    for (const Case& c : cases) {
        m_lighting.featureFlags = c.features;
        m_lighting.fogAmount = c.fogAmount;
        Begin(c.kind, c.purpose);
        EXPECT_EQ(Slot<FogShader>(45)->IsInPass(), c.fog) << c.name;
        EXPECT_EQ(Slot<DofShader>(56)->IsInPass(), c.dof) << c.name;
        EXPECT_EQ(Slot<VignetteShader>(61)->IsInPass(), c.vignette) << c.name;
    }
    for (const auto& [hour, rays] : {std::pair{6.99f, false}, std::pair{7.0f, true}, std::pair{12.0f, true},
                                     std::pair{17.0f, true}, std::pair{17.01f, false}, std::pair{0.0f, false}})
        EXPECT_EQ(SunrayShader::IsRayHour(hour), rays) << hour;
}

TEST_F(PostEffectsTest, DepthOfFieldParametersCentreTheBand)
{
    struct Case
    {
        float start, range, blur;
        DofShaderParms want;
    };
    const Case cases[] = {
        {0, 240, 0.5f, {-120, 240, 120, 0.5f}},
        {100, 60, 0.5f, {52, 60, 48, 0.5f}},   // a narrow band keeps a half band of 48
        {0, 96, 1.0f, {-48, 96, 48, 1.0f}},
    };
    for (const Case& c : cases) {
        LightingRecord l;
        l.focusStart = c.start;
        l.focusRange = c.range;
        l.focusBlur = c.blur;
        const DofShaderParms p = DofShaderParms::From(l);
        EXPECT_FLOAT_EQ(p.focusStart, c.want.focusStart) << c.range;
        EXPECT_FLOAT_EQ(p.focusRange, c.want.focusRange) << c.range;
        EXPECT_FLOAT_EQ(p.h, c.want.h) << c.range;
        EXPECT_FLOAT_EQ(p.blurAmount, c.want.blurAmount) << c.range;
    }
}

// Far ground moves towards the fog colour much more than near ground.
TEST_F(PostEffectsTest, FogThickensWithDistance)
{
    m_lighting.fogStart = 0;
    m_lighting.fogDensity = 1.0f / 7200;
    m_lighting.fogAmount = 1.0f;
    m_lighting.fogHeight = 600;
    m_lighting.fogColour[0] = 1;
    m_lighting.fogColour[1] = m_lighting.fogColour[2] = 0;
    Begin();
    FillGrey(0.3f);
    // Left half near (960 in), right half far (9600 in), on the horizon row.
    FillDepth([](int x, int) { return x < kPostEffectsWidth / 2 ? 0.02f : 0.2f; });
    Slot<FogShader>(45)->Draw();
    const std::vector<float> light = Light();
    const int y = kPostEffectsHeight / 2;
    const float nearMove = 0.3f - At(light, 8, y, 1), farMove = 0.3f - At(light, kPostEffectsWidth - 8, y, 1);
    EXPECT_GT(nearMove, 0.0f);
    EXPECT_GE(farMove, 2 * nearMove);
    EXPECT_GT(At(light, kPostEffectsWidth - 8, y, 0), At(light, kPostEffectsWidth - 8, y, 1)); // reddened

    // Without fog amount the pass does not run: the picture stays.
    m_lighting.fogAmount = 0;
    Begin();
    FillGrey(0.3f);
    Slot<FogShader>(45)->Draw();
    EXPECT_NEAR(At(Light(), kPostEffectsWidth - 8, y, 1), 0.3f, 1e-3f);
}

// Out of focus the picture softens; in focus, or without blur, it stays sharp.
TEST_F(PostEffectsTest, DepthOfFieldBlursOutsideTheFocusBand)
{
    auto stripes = [](int x, int) {
        const float v = (x / 2) % 2 ? 0.9f : 0.1f;
        return std::array<float, 4>{v, v, v, 1};
    };
    auto contrast = [&](const std::vector<float>& light) {
        float lo = 1, hi = 0;
        for (int x = 20; x < 44; ++x) {
            lo = std::min(lo, At(light, x, kPostEffectsHeight / 2));
            hi = std::max(hi, At(light, x, kPostEffectsHeight / 2));
        }
        return hi - lo;
    };
    struct Case
    {
        const char* name;
        float blur, depth;
        bool soft;
    };
    const Case cases[] = {
        {"far outside the band", 0.5f, 0.5f, true},
        {"inside the band", 0.5f, 200.0f / 48000, false},
        {"no blur", 0.0f, 0.5f, false},
    };
    for (const Case& c : cases) {
        m_lighting.focusStart = 100;
        m_lighting.focusRange = 240;
        m_lighting.focusBlur = c.blur;
        Begin();
        Fill(m_target.hdr.target, stripes);
        FillDepth([&](int, int) { return c.depth; });
        Slot<DofShader>(56)->Draw();
        if (c.soft)
            EXPECT_LT(contrast(Light()), 0.4f) << c.name;
        else
            EXPECT_GT(contrast(Light()), 0.75f) << c.name;
    }
}

// Out of focus, flat light stays as it was and a step between two levels spreads over a few
// pixels on each side of it, no further: the blurred copy is soft, and no coarser for being made
// at a smaller size.
TEST_F(PostEffectsTest, DepthOfFieldKeepsFlatLightAndSpreadsAStepAFewPixels)
{
    m_lighting.focusStart = 100;
    m_lighting.focusRange = 240;
    m_lighting.focusBlur = 0.5f;
    struct Case
    {
        const char* name;
        float left, right;
    };
    for (const Case& c : {Case{"flat", 0.5f, 0.5f}, Case{"step", 0.1f, 0.9f}}) {
        Begin();
        Fill(m_target.hdr.target, [&](int x, int) {
            const float v = x < kPostEffectsWidth / 2 ? c.left : c.right;
            return std::array<float, 4>{v, v, v, 1};
        });
        FillDepth([](int, int) { return 0.5f; });
        Slot<DofShader>(56)->Draw();
        const std::vector<float> light = Light();
        const int y = kPostEffectsHeight / 2;
        // Far from the step (and from the picture's edges) each side keeps its level.
        for (int x : {4, 12})
            EXPECT_NEAR(At(light, x, y), c.left, 0.02f) << c.name << " " << x;
        for (int x : {kPostEffectsWidth - 13, kPostEffectsWidth - 5})
            EXPECT_NEAR(At(light, x, y), c.right, 0.02f) << c.name << " " << x;
        if (c.left == c.right)
            continue;
        // Beside the step the two levels mix.
        for (int x : {kPostEffectsWidth / 2 - 2, kPostEffectsWidth / 2 + 1}) {
            EXPECT_GT(At(light, x, y), c.left + 0.15f) << c.name << " " << x;
            EXPECT_LT(At(light, x, y), c.right - 0.15f) << c.name << " " << x;
        }
    }
}

// Rays brighten the picture towards a sun in view from hour 7 to 17 only.
TEST_F(PostEffectsTest, SunRaysDrawInTheDaytimeHours)
{
    m_lighting.sunElevation = 0.2f;
    m_lighting.sunAzimuth = 0.4f;
    Begin();
    // Face the sun.
    LookAlong({m_view->ConstantAt(432), m_view->ConstantAt(436), m_view->ConstantAt(440)});
    auto brightened = [&](float hour) {
        m_lighting.hour = hour;
        Begin();
        FillGrey(0.5f);
        // Open sky above, ground below.
        FillDepth([](int, int y) { return y < kPostEffectsHeight / 2 ? 1.0f : 0.01f; });
        Slot<SunrayShader>(57)->Draw();
        double sum = 0;
        const std::vector<float> light = Light();
        for (int y = 0; y < kPostEffectsHeight; ++y)
            for (int x = 0; x < kPostEffectsWidth; ++x)
                sum += At(light, x, y) - 0.5;
        return sum / (kPostEffectsWidth * kPostEffectsHeight);
    };
    for (const auto& [hour, rays] : {std::pair{6.99f, false}, std::pair{7.0f, true}, std::pair{17.0f, true},
                                     std::pair{17.01f, false}}) {
        if (rays)
            EXPECT_GT(brightened(hour), 0.02) << hour;
        else
            EXPECT_NEAR(brightened(hour), 0.0, 1e-3) << hour;
    }
    m_lighting.featureFlags = ~0x400u;
    EXPECT_NEAR(brightened(12), 0.0, 1e-3);
}

// The rays are added to the light as a finished picture holds it: light beyond 1 comes out at 1,
// and with no open sky in view nothing is added.
TEST_F(PostEffectsTest, SunRaysAddToTheLightClampedToAPicture)
{
    m_lighting.sunElevation = 0.2f;
    m_lighting.sunAzimuth = 0.4f;
    m_lighting.hour = 12;
    Begin();
    LookAlong({m_view->ConstantAt(432), m_view->ConstantAt(436), m_view->ConstantAt(440)});
    for (const float level : {0.25f, 3.0f}) {
        Begin();
        FillGrey(level);
        FillDepth([](int, int) { return 0.01f; });
        Slot<SunrayShader>(57)->Draw();
        const std::vector<float> light = Light();
        const float want = std::min(level, 1.0f);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{kPostEffectsWidth / 2, kPostEffectsHeight / 2},
                                   std::pair{kPostEffectsWidth - 1, kPostEffectsHeight - 1}})
            EXPECT_NEAR(At(light, x, y), want, 0.01f) << level << " at " << x << "," << y;
    }
}

// The vignette darkens the corners by its colour and leaves the middle; size 0 skips it.
TEST_F(PostEffectsTest, VignetteDarkensTheCornersOnly)
{
    m_lighting.vignetteIntensity = 1;
    for (const auto& [size, darkens] : {std::pair{0.5f, true}, std::pair{0.9e-5f, false}}) {
        m_lighting.vignetteSize = size;
        Begin();
        FillGrey(0.8f);
        Slot<VignetteShader>(61)->Draw();
        const std::vector<float> light = Light();
        EXPECT_NEAR(At(light, kPostEffectsWidth / 2, kPostEffectsHeight / 2), 0.8f, 0.01f) << size;
        if (darkens)
            EXPECT_LT(At(light, 0, 0), 0.4f) << size;
        else
            EXPECT_NEAR(At(light, 0, 0), 0.8f, 1e-3f) << size;
    }
}

TEST_F(PostEffectsTest, AntiAliasingRunsWithItsSettingOutsideHighQualityRenders)
{
    auto* smaa = Slot<SmaaShader>(70);
    ASSERT_NE(smaa, nullptr);
    EXPECT_NE(smaa->areaTexture, nullptr);
    EXPECT_NE(smaa->searchTexture, nullptr);
    EXPECT_NE(smaa->weightPixelProgram, nullptr);
    EXPECT_NE(smaa->blendPixelProgram, nullptr);
    for (const auto& [purpose, runs] : {std::pair{1u, true}, std::pair{0x2u, true}, std::pair{0x20u, true},
                                        std::pair{0x200u, true}, std::pair{0x8u, false}, std::pair{0x4u, false},
                                        std::pair{0x40u, false}, std::pair{0x80u, false}}) {
        Begin(0, purpose);
        EXPECT_EQ(smaa->IsInPass(), runs) << purpose;
    }
    Begin();
    m_device->offlineRender = true;
    EXPECT_FALSE(smaa->IsInPass());
}

// Flat areas keep their colour; a slanted edge gets in-between steps.
TEST_F(PostEffectsTest, AntiAliasingSoftensASlantedEdgeOnly)
{
    // A line rising one pixel every four columns: white above, black below.
    auto edge = [](int x, int y) {
        const float v = y < 12 + x / 4 ? 1.0f : 0.0f;
        return std::array<float, 4>{v, v, v, 1};
    };
    auto picture = [&](bool headset) {
        m_device->headsetInUse = headset;
        Begin();
        Fill(m_target.hdr.target, edge);
        m_context->ClearDepthStencil(m_target.depthStencil, true, true, 1.0f, 0);
        Slot<SmaaShader>(70)->Draw();
        return Light();
    };
    const std::vector<float> light = picture(true);
    int between = 0, flatOff = 0;
    for (int y = 0; y < kPostEffectsHeight; ++y)
        for (int x = 0; x < kPostEffectsWidth; ++x) {
            const float v = At(light, x, y), want = edge(x, y)[0];
            const bool nearEdge = std::abs(y - (12 + x / 4)) <= 2;
            if (v > 0.08f && v < 0.92f)
                ++between;
            if (!nearEdge && std::abs(v - want) > 1.0f / 255)
                ++flatOff;
        }
    EXPECT_GT(between, 20);
    EXPECT_EQ(flatOff, 0);

    // With the headset the picture is not sharpened: it is the one drawn with no sharpen pass at
    // all, while without it the sharpen pass changes the softened steps.
    Shader* sharpen = nullptr;
    std::swap(sharpen, m_device->shaders[124]);
    const std::vector<float> unsharpened = picture(false);
    std::swap(sharpen, m_device->shaders[124]);
    EXPECT_EQ(light, unsharpened);
    EXPECT_NE(picture(false), unsharpened);
}
