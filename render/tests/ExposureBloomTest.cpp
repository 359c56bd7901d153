// Metering, adaptation and the bloom chain on small pictures of known light.
#include "core/MathConst.h"
#include "core/Mat4.h"
#include "platform/gpu/GpuDevice.h"
#include "render/Camera.h"
#include "render/RenderTarget.h"
#include "render/TextureViews.h"
#include "render/shaders/BloomDownShader.h"
#include "render/shaders/BloomShader.h"
#include "render/shaders/BloomUpShader.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/LumPixelShader.h"
#include "render/shaders/LumSceneShader.h"
#include "render/tests/FloatPicture.h"
#include "render/tests/HalfFloat.h"
#include "render/tests/ProgramFolderFixture.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {
// The expected values below rest on this size: 256 rows enter the log mean, x = 160 splits the
// picture into halves, and (160, 128) is its centre. Changing either number means working them out
// again.
constexpr int kMeterWidth = 320, kMeterHeight = 256;

// One texel of the block texture as raw 16-bit halves: c[0] is the log of the block's mean
// luminance, c[1] the block's maximum. Both need HalfToFloat before use.
struct Half2
{
    uint16_t c[2];
};

class ExposureBloomTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
        const int32_t size[2] = {kMeterWidth, kMeterHeight};
        m_target.Create(size, nullptr, false);
        Mat4PerspectiveFov(m_projection, kPi / 3, float(kMeterWidth) / kMeterHeight, 6, 48000);
        m_lighting.featureFlags = 0xFFFFFFFFu;
    }
    // The context is deactivated before it is destroyed, so the active pointer never refers to a
    // dead one, and the target goes while the base fixture's device still exists.
    void TearDown() override
    {
        RenderContext::Activate(nullptr);
        m_view.reset();
        m_target.Release();
        ProgramFolderFixture::TearDown();
    }
    // The first argument makes a view of kind 2, the perspective kind that is metered. The old
    // context is deactivated first because the assignment to m_view destroys it.
    void Begin(uint32_t purpose)
    {
        RenderContext::Activate(nullptr);
        m_view = std::make_unique<RenderContext>(2, purpose, &m_target, nullptr, m_camera, m_projection, kPi / 3, 6,
                                                 48000, 0, &m_lighting, true);
        RenderContext::Activate(m_view.get());
    }
    // Fills the light target with a grey of the luminance each pixel's function gives.
    void FillLight(const std::function<float(int x, int y)>& light)
    {
        // Three equal colour channels make the luminance equal to the value itself. The function
        // is called once per channel, so it must give the same answer each time for a pixel.
        std::vector<float> pixels(size_t(kMeterWidth) * kMeterHeight * 4);
        for (int y = 0; y < kMeterHeight; ++y)
            for (int x = 0; x < kMeterWidth; ++x)
                for (int k = 0; k < 4; ++k)
                    pixels[(size_t(y) * kMeterWidth + x) * 4 + k] = k == 3 ? 1.0f : light(x, y);
        DrawFloatPicture(m_target.hdr.target, m_target.size, pixels);
    }
    std::vector<float> ReadHalf4(gpu::Texture2D* t) { return HalfTexelsToFloats(Read<Half4>(t)); }
    float Measured()
    {
        auto* scene = static_cast<LumSceneShader*>(m_device->GetShader(43));
        return HalfToFloat(Read<uint16_t>(scene->AverageTexture())[0]);
    }
    // Unlike the measurement, which is a half, the adapted value is read as a full 32-bit float
    // and needs no conversion.
    float Adapted()
    {
        auto* lum = static_cast<LumPixelShader*>(m_device->GetShader(44));
        return Read<float>(lum->CurrentView()->GetTexture())[0];
    }

    RenderTarget m_target;
    Camera m_camera;
    Mat4 m_projection;
    LightingRecord m_lighting;
    // Declared last and so destroyed first: the context is given pointers to the target and the
    // lighting record above.
    std::unique_ptr<RenderContext> m_view;
};
} // namespace

// The metering keeps the log mean and the maximum of each block; the one texel is the mean
// luminance of the picture (geometric).
TEST_F(ExposureBloomTest, MeteringReducesToTheMeanAndMaximumLuminance)
{
    auto* scene = static_cast<LumSceneShader*>(m_device->GetShader(43));
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->AverageView(), nullptr);
    Begin(1);
    struct Case
    {
        const char* name;
        std::function<float(int, int)> light;
        // A mean of 0 marks a case whose mean is worked out in the loop. The two maxima are those
        // expected in the first and the last column of blocks.
        float mean, leftMax, rightMax;
    };
    // The halves case tells a geometric mean from an arithmetic one: ln 0.25 and ln 4 cancel,
    // which gives exp(0) = 1, while the plain average would be 2.125.
    const Case cases[] = {
        {"uniform", [](int, int) { return 0.5f; }, 0.5f, 0.5f, 0.5f},
        {"halves", [](int x, int) { return x < kMeterWidth / 2 ? 0.25f : 4.0f; }, 1.0f, 0.25f, 4.0f},
        {"one bright row", [](int, int y) { return y == 100 ? 1000.0f : 0.125f; }, 0.0f, 1000.0f, 1000.0f},
    };
    for (const Case& c : cases) {
        FillLight(c.light);
        scene->Draw();
        float mean = c.mean;
        // This comes to about 0.129, hardly above the 0.125 ground, where an arithmetic mean would
        // be about 4.03.
        if (mean == 0) // the bright row is one texel row in 256: exp of the log mean
            mean = std::exp((std::log(0.125f) * 255 + std::log(1000.0f)) / 256);
        EXPECT_NEAR(Measured(), mean, mean * 0.01f) << c.name;
        const std::vector<Half2> blocks = Read<Half2>(scene->BlockTexture());
        float leftMax = 0, rightMax = 0;
        // The blocks lie 32 to a row, so y * 32 is the left column and y * 32 + 31 the right one.
        // All 32 rows are scanned because the bright picture row falls in just one of them: with 8
        // pixels to a block, row 100 is in block row 12.
        for (int y = 0; y < 32; ++y) {
            leftMax = std::max(leftMax, HalfToFloat(blocks[size_t(y * 32)].c[1]));
            rightMax = std::max(rightMax, HalfToFloat(blocks[size_t(y * 32 + 31)].c[1]));
        }
        EXPECT_NEAR(leftMax, c.leftMax, c.leftMax * 0.01f) << c.name;
        EXPECT_NEAR(rightMax, c.rightMax, c.rightMax * 0.01f) << c.name;
        // In each case the first block is evenly lit, so its log mean is simply the log of its
        // corner pixel, for example ln 0.5 = -0.693. An absolute error of 0.01 in the log is about
        // 1% in luminance.
        EXPECT_NEAR(HalfToFloat(blocks[0].c[0]), std::log(c.light(0, 0)), 0.01f) << c.name;
    }
    // A NaN in the light counts as black, never as the frame's exposure.
    FillLight([](int x, int) { return x == 3 ? NAN : 0.5f; });
    scene->Draw();
    EXPECT_TRUE(std::isfinite(Measured()));
    // The NaN column is 1 of 320, so a small positive floor for black barely lowers the log mean
    // of 0.5. An unbounded log of zero would pull the result down to 0 and fail here.
    EXPECT_GT(Measured(), 0.4f);
}

// On screen the adapted luminance moves from its start towards the measurement; offline it
// takes the measurement at once.
TEST_F(ExposureBloomTest, ExposureAdaptsFromTheMeasuredLuminance)
{
    auto* scene = static_cast<LumSceneShader*>(m_device->GetShader(43));
    auto* lum = static_cast<LumPixelShader*>(m_device->GetShader(44));
    ASSERT_NE(lum->CurrentView(), nullptr);
    // The start value must be readable before any frame has been drawn.
    EXPECT_FLOAT_EQ(Adapted(), kAdaptedLuminanceStart);
    Begin(1);
    FillLight([](int, int) { return 2.0f; });
    scene->Draw();
    lum->Draw();
    // Each on-screen frame closes 5% of the gap.
    EXPECT_NEAR(Adapted(), kAdaptedLuminanceStart + 0.05f * (2.0f - kAdaptedLuminanceStart), 0.005f);
    // With the frame above these make ten, so 0.95^10, about 60%, of the first gap is left.
    for (int frame = 0; frame < 9; ++frame) {
        scene->Draw();
        lum->Draw();
    }
    EXPECT_NEAR(Adapted(), 2.0f - (2.0f - kAdaptedLuminanceStart) * std::pow(0.95f, 10.0f), 0.01f);

    // A dark on-screen spell, then an offline picture: no dark adaptation is inherited.
    FillLight([](int, int) { return 0.01f; });
    for (int frame = 0; frame < 10; ++frame) {
        scene->Draw();
        lum->Draw();
    }
    // Ten bright frames bring the value to at least 0.8 from any start that is not negative. Ten
    // dark ones keep about 60% of its distance to 0.01, so roughly 0.48 or more remains.
    EXPECT_GT(Adapted(), 0.3f);
    // Purpose 2 is the offline picture, purpose 1 the on-screen one. The adapted value belongs to
    // the shader and outlives the change of context, so the offline draw has to replace it
    // outright.
    Begin(2);
    FillLight([](int, int) { return 3.0f; });
    scene->Draw();
    lum->Draw();
    EXPECT_NEAR(Adapted(), 3.0f, 0.03f);
    // Views other than perspective ones meter nothing.
    m_view->viewKind = 1;
    FillLight([](int, int) { return 0.5f; });
    scene->Draw();
    // The light is now 0.5, but the texel still holds the 3.0 of the last metered view.
    EXPECT_NEAR(Measured(), 3.0f, 0.03f);
}

// The bright pass keeps what exceeds the threshold; the chain spreads it down and back up.
TEST_F(ExposureBloomTest, BrightPassThresholdAndTheDownAndUpChain)
{
    auto* bloom = static_cast<BloomShader*>(m_device->GetShader(58));
    auto* down = static_cast<BloomDownShader*>(m_device->GetShader(160));
    auto* up = static_cast<BloomUpShader*>(m_device->GetShader(161));
    ASSERT_NE(down, nullptr);
    ASSERT_NE(up, nullptr);
    Begin(1);
    FillLight([](int x, int y) { return std::abs(x - 160) < 24 && std::abs(y - 128) < 24 ? 1.0f : 0.1f; });
    const int32_t size[2] = {kMeterWidth, kMeterHeight};
    // At 100 the threshold lies between the 0.1 ground and the square's 1.0, so the centre keeps
    // the difference. At -50 not even 1.0 passes.
    for (const auto& [setting, passes] : {std::pair{100, true}, std::pair{-50, false}}) {
        const BloomStrength s = BloomShader::Strength(setting, size);
        bloom->BrightPass(s.threshold);
        const std::vector<float> level0 = ReadHalf4(m_target.bloomResources[0]->GetTexture());
        const int w = m_target.bloomSizes[0][0];
        // Level 0 has half the picture's size, so texel (80, 64) is the centre (160, 128) and lies
        // inside the bright square, while (4, 4) is on the ground. Each texel takes four floats.
        const float centre = level0[size_t((64 * w + 80) * 4)];
        const float corner = level0[size_t((4 * w + 4) * 4)];
        EXPECT_EQ(corner, 0.0f) << setting;
        if (passes)
            EXPECT_NEAR(centre, 1.0f - s.threshold, 0.02f) << setting;
        else
            EXPECT_EQ(centre, 0.0f) << setting;
    }

    // A step down averages; a step up replaces the weight's share of the destination.
    struct Level
    {
        gpu::Texture2D* texture = nullptr;
        gpu::TextureView* target = nullptr;
        gpu::TextureView* resource = nullptr;
        // A destructor does the release because a failing ASSERT returns from the test at once.
        ~Level()
        {
            gpu::SafeRelease(target);
            gpu::SafeRelease(resource);
            gpu::SafeRelease(texture);
        }
    } big, small;
    ASSERT_EQ(CreateTextureWithViews(gpu::Format::R16G16B16A16_Float, 8, 8, &big.texture, &big.target, &big.resource,
                                     nullptr),
              gpu::kOk);
    ASSERT_EQ(CreateTextureWithViews(gpu::Format::R16G16B16A16_Float, 4, 4, &small.texture, &small.target,
                                     &small.resource, nullptr),
              gpu::kOk);
    const float one[4] = {1, 1, 1, 1}, zero[4] = {0, 0, 0, 0};
    // Source and destination start out different, so ones in the small level can only come from
    // the pass.
    m_context->ClearRenderTarget(big.target, one);
    m_context->ClearRenderTarget(small.target, zero);
    const int32_t bigSize[2] = {8, 8}, smallSize[2] = {4, 4};
    // An arbitrary mark: the parameter block is shared between the passes, and Downsample may set
    // the step but must leave this value alone.
    bloom->parms.value = 0.7f;
    down->Downsample(small.target, big.resource, bloom->constantBuffer, &bloom->parms, smallSize, bigSize);
    EXPECT_EQ(bloom->parms.value, 0.7f);
    // The step is one texel of the source, 1/8, not one of the destination, 1/4.
    EXPECT_FLOAT_EQ(bloom->parms.step[0], 1.0f / 8);
    for (float v : ReadHalf4(small.texture))
        EXPECT_NEAR(v, 1.0f, 0.002f);
    m_context->ClearRenderTarget(big.target, zero);
    // Uses the ones the step down left in the small level: 0.25 * 1 + 0.75 * 0 = 0.25.
    up->Upsample(big.target, small.resource, bloom->constantBuffer, &bloom->parms, bigSize, smallSize, 0.25f);
    const std::vector<float> blended = ReadHalf4(big.texture);
    // Looks at the first channel of each texel; i / 4 names the texel on failure.
    for (size_t i = 0; i < blended.size(); i += 4)
        EXPECT_NEAR(blended[i], 0.25f, 0.002f) << i / 4;
}
