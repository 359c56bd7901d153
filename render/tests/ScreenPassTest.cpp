/*
 * Runs the screen passes (copies, blur, mask clear, resolve, median, render style) on small
 * textures, reads the texels back and compares them with values worked out by the test. The tests
 * share a fixture that creates the shaders and keeps a 64 by 64 render context current while
 * passes draw. Shaders are fetched by slot number and cast to their type, so the slots named here
 * must agree with what CreateAllShaders put there. The two reload tests draw nothing: they move a
 * source file's write time and an activation stamp, then count load lines in the log.
 */
#include "platform/gpu/GpuResource.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/tests/FakeRenderHost.h"
#include "render/TextureViews.h"
#include "render/tests/HalfFloat.h"
#include "platform/gpu/GpuDrawCount.h"
#include "render/shaders/BlurRows.h"
#include "render/shaders/BlurShader.h"
#include "render/shaders/ClearMaskShader.h"
#include "render/shaders/CopyRectShader.h"
#include "render/shaders/CopySampleShader.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/MedianShader.h"
#include "render/shaders/RenderStyleShader.h"
#include "render/shaders/ResolveShader.h"
#include "render/tests/ProgramFolderFixture.h"

#include <chrono>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {
// The patterns and fixed texel indices rely on 64: x * 4 ends at 252 and still fits a byte, and
// index 4095 is the last texel. At a larger size the channels of Pattern would spill into each
// other.
constexpr int kPassSize = 64;

// Packs red into the lowest byte, the order in which an R8G8B8A8 texel reads as a little-endian
// word: (200, 100, 50, 255) gives 0xFF3264C8. Nothing is masked, so each value must lie in 0..255.
uint32_t Rgba(int r, int g, int b, int a)
{
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

// An 8-bit RGBA texture with render-target and shader-resource views.
struct TestTexture
{
    // The struct owns these three references and gives them up in its destructor. It is passed
    // about by unique_ptr, since a plain copy would release the same pointers twice.
    gpu::Texture2D* texture = nullptr;
    gpu::TextureView* target = nullptr;
    gpu::TextureView* resource = nullptr;
    ~TestTexture()
    {
        gpu::SafeRelease(target);
        gpu::SafeRelease(resource);
        gpu::SafeRelease(texture);
    }
};

class ScreenPassTest : public ProgramFolderFixture
{
protected:
    // The base fixture sets up first, then the shaders, then the context is made and activated.
    // Tests later compare RenderContext::Current() with m_view to see that a pass put it back.
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
        const int32_t size[2] = {kPassSize, kPassSize};
        m_view = std::make_unique<RenderContext>(2, size);
        RenderContext::Activate(m_view.get());
    }
    // Makes a texture with both views and, when pixels are given, their content. The pixels must
    // be width * height texels of four bytes; for a wider format pass none and fill the texture
    // separately. Failures are noted with EXPECT because ASSERT can't be used in a function that
    // returns a value, so the test runs on after one.
    std::unique_ptr<TestTexture> Make(int width, int height,
                                      const std::vector<uint32_t>& pixels = {},
                                      gpu::Format format = gpu::Format::R8G8B8A8_Unorm)
    {
        auto t = std::make_unique<TestTexture>();
        EXPECT_EQ(CreateTextureWithViews(format, width, height, &t->texture,
                                         &t->target, &t->resource, nullptr, true, 4),
                  gpu::kOk);
        if (!pixels.empty()) {
            // Fill through a copy from a texture made with the pixels.
            gpu::TextureDesc desc = t->texture->Desc();
            // The rest of the description stays that of the destination, because CopyResource
            // needs both textures alike in size, format and levels.
            desc.bindFlags = gpu::kBindShaderResource;
            gpu::Texture2D* initial = nullptr;
            EXPECT_EQ(
                g_D3DDevice->CreateTexture2D(desc, pixels.data(), uint32_t(width) * 4, &initial),
                gpu::kOk);
            m_context->CopyResource(t->texture, initial);
            gpu::SafeRelease(initial);
        }
        return t;
    }
    // Gives a target a known colour, in 0..1 floats, so that texels a pass left alone can be told
    // from those it wrote.
    void Fill(TestTexture& t, float r, float g, float b, float a)
    {
        const float rgba[4] = {r, g, b, a};
        m_context->ClearRenderTarget(t.target, rgba);
    }
    // The cast is unchecked: T must be the class that really sits in the slot.
    template <class T> T* Slot(int slot) { return static_cast<T*>(m_device->GetShader(slot)); }

    std::unique_ptr<RenderContext> m_view;
};

// Red tells the column, green the row and blue their sum, so a shifted, flipped or transposed copy
// shows up in the values. The texel at (5, 7) is (20, 28, 24, 255).
std::vector<uint32_t> Pattern()
{
    std::vector<uint32_t> p(kPassSize * kPassSize);
    for (int y = 0; y < kPassSize; ++y)
        for (int x = 0; x < kPassSize; ++x)
            p[size_t(y * kPassSize + x)] = Rgba(x * 4, y * 4, (x + y) * 2, 255);
    return p;
}
} // namespace

TEST_F(ScreenPassTest, CopyKeepsEveryPixel)
{
    // The comparison steps by 5 columns and 7 rows, which samples the picture throughout without
    // testing all 4096 texels.
    auto source = Make(kPassSize, kPassSize, Pattern());
    auto dest = Make(kPassSize, kPassSize);
    const int32_t size[2] = {kPassSize, kPassSize};
    m_device->GetShader(128)->DrawScreenQuad(dest->target, source->resource, size);
    EXPECT_EQ(RenderContext::Current(), m_view.get());
    const auto got = Read<uint32_t>(dest->texture);
    for (int y = 0; y < kPassSize; y += 7)
        for (int x = 0; x < kPassSize; x += 5)
            EXPECT_TRUE(NearRgba(got[size_t(y * kPassSize + x)], x * 4, y * 4, (x + y) * 2, 255))
                << x << "," << y;

    // At another size the pass runs in a temporary context and restores this one.
    auto half = Make(32, 32);
    const int32_t halfSize[2] = {32, 32};
    Slot<CopySampleShader>(129)->Copy(half->target, source->resource, halfSize);
    EXPECT_EQ(RenderContext::Current(), m_view.get());
    const auto small = Read<uint32_t>(half->texture);
    // The first small texel covers source texels (0,0) to (1,1). Taking one of them gives 0, and
    // averaging the four gives 2 in each colour (red: 0, 4, 0, 4), so either way of sampling
    // passes.
    EXPECT_TRUE(NearRgba(small[0], 0, 0, 0, 255) || NearRgba(small[0], 2, 2, 2, 255));
    // The last small texel comes from source columns 62 and 63, whose red is 248 and 252. A copy
    // that cropped instead of shrinking would show column 31, red 124.
    EXPECT_GT(int(small[size_t(31 * 32 + 31)] & 255), 200);
}

// A copy of a whole picture into another of its size and format takes the device's texture
// copy: every texel as it was, and no pass drawn. An sRGB picture, one of another format, or a
// view drawing into part of the target still draws the pass.
TEST_F(ScreenPassTest, WholeCopyOfALikePictureIsATextureCopy)
{
    using F = gpu::Format;
    struct Case
    {
        const char* name;
        F from, to;
        bool part; // the view draws into part of the target
        // Whether the draw-call count is expected to change, which is how the test tells the pass
        // from the texture copy.
        bool draws;
    };
    const Case cases[] = {
        {"16-bit float light", F::R16G16B16A16_Float, F::R16G16B16A16_Float, false, false},
        {"8-bit picture", F::R8G8B8A8_Unorm, F::R8G8B8A8_Unorm, false, false},
        {"sRGB picture", F::R8G8B8A8_Unorm_Srgb, F::R8G8B8A8_Unorm_Srgb, false, true},
        {"light into a picture", F::R16G16B16A16_Float, F::R8G8B8A8_Unorm, false, true},
        {"into part of the target", F::R8G8B8A8_Unorm, F::R8G8B8A8_Unorm, true, true},
    };
    const int32_t size[2] = {kPassSize, kPassSize};
    for (const Case& c : cases) {
        // Texels with every bit of each channel in use: a filtered or re-encoded copy moves some.
        std::vector<uint32_t> pixels(size_t(kPassSize) * kPassSize * (c.from == F::R16G16B16A16_Float ? 2 : 1));
        // Half-float channels run from 0x3000 to 0x3FFE, finite values from 0.125 to just under 2,
        // and the multiplication by 0x10001 repeats each in both halves of the word. The 8-bit
        // texels scatter the index over their bits and keep alpha at 255, so none of them is zero.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = c.from == F::R16G16B16A16_Float ? uint32_t(0x3000 + i % 0x0FFF) * 0x10001u
                                                        : uint32_t(i * 2654435761u) | 0xFF000000u;
        // Made empty and filled below, as Make assumes four bytes a texel and the float format has
        // eight.
        auto source = Make(kPassSize, kPassSize, {}, c.from);
        {
            gpu::TextureDesc desc = source->texture->Desc();
            // Data is given for one level, so the upload texture has just that level and is copied
            // into subresource 0 of the source.
            desc.mipLevels = 1;
            desc.bindFlags = gpu::kBindShaderResource;
            gpu::Texture2D* initial = nullptr;
            // Bytes in a row: 64 * 8 = 512 for the float format, 64 * 4 = 256 for the 8-bit ones.
            const uint32_t pitch = uint32_t(kPassSize) * (c.from == F::R16G16B16A16_Float ? 8 : 4);
            ASSERT_EQ(g_D3DDevice->CreateTexture2D(desc, pixels.data(), pitch, &initial), gpu::kOk) << c.name;
            ASSERT_TRUE(m_context->CopySubresource(source->texture, 0, initial, 0)) << c.name;
            gpu::SafeRelease(initial);
        }
        auto dest = Make(kPassSize, kPassSize, {}, c.to);
        // Cleared to zero so that texels outside a partial draw can be recognised afterwards.
        Fill(*dest, 0, 0, 0, 0);
        const int32_t whole[4] = {0, 0, kPassSize, kPassSize}, part[4] = {16, 16, 48, 48};
        // Edits the shared context's rectangle in place. It must be put back after the draw,
        // before the loop can continue, or the next case would inherit the part.
        std::copy(c.part ? part : whole, (c.part ? part : whole) + 4, m_view->rect);
        const uint64_t before = gpu::DrawCallCount();
        m_device->GetShader(128)->DrawScreenQuad(dest->target, source->resource, size);
        EXPECT_EQ(gpu::DrawCallCount() != before, c.draws) << c.name;
        std::copy(whole, whole + 4, m_view->rect);
        // A full draw may filter or re-encode, so its texels are not held to the exact bits; for
        // these cases the draw count is the whole check.
        if (c.draws && !c.part)
            continue;
        if (c.part) {
            const auto got = Read<uint32_t>(dest->texture);
            // (10, 10) lies outside the 16..48 rectangle and keeps the clear's zero, while (32,
            // 32) lies inside and must hold a source texel, nonzero by its alpha.
            EXPECT_EQ(got[size_t(10 * kPassSize + 10)], 0u) << c.name;
            EXPECT_NE(got[size_t(32 * kPassSize + 32)], 0u) << c.name;
        } else if (c.from == F::R16G16B16A16_Float) {
            const auto got = Read<Half4>(dest->texture);
            ASSERT_EQ(got.size() * 2, pixels.size()) << c.name;
            // Compared as bytes, since the claim is that the bits are unchanged, not that the
            // values are close.
            EXPECT_EQ(std::memcmp(got.data(), pixels.data(), got.size() * sizeof(Half4)), 0) << c.name;
        } else {
            EXPECT_EQ(Read<uint32_t>(dest->texture), pixels) << c.name;
        }
    }
}

TEST_F(ScreenPassTest, RectCopyPlacesTheRectangle)
{
    auto source = Make(kPassSize, kPassSize, Pattern());
    auto dest = Make(kPassSize, kPassSize);
    Fill(*dest, 0, 0, 0, 0);
    // Both rectangles are 32 by 32, so texels map one to one without scaling. The source offsets
    // differ in x and y, which would expose swapped axes: for i = 3, j = 5 the target's (19, 21)
    // shows the source's (11, 9), that is (44, 36, 40).
    const int32_t destRect[4] = {16, 16, 48, 48};
    const int32_t sourceRect[4] = {8, 4, 40, 36};
    const int32_t sourceSize[2] = {kPassSize, kPassSize};
    Slot<CopyRectShader>(130)->CopyRect(dest->target, source->resource, destRect, sourceRect,
                                        sourceSize);
    auto got = Read<uint32_t>(dest->texture);
    for (int j = 0; j < 32; j += 5)
        for (int i = 0; i < 32; i += 3) {
            const int sx = 8 + i, sy = 4 + j;
            EXPECT_TRUE(NearRgba(got[size_t((16 + j) * kPassSize + 16 + i)], sx * 4, sy * 4,
                                 (sx + sy) * 2, 255))
                << i << "," << j;
        }
    // One texel before the rectangle and one after it, both still at the clear's zero.
    EXPECT_EQ(got[size_t(10 * kPassSize + 10)], 0u);
    EXPECT_EQ(got[size_t(50 * kPassSize + 50)], 0u);

    // Without a source rectangle the whole source fills the destination.
    Fill(*dest, 0, 0, 0, 0);
    Slot<CopyRectShader>(130)->CopyRect(dest->target, source->resource, destRect, nullptr,
                                        sourceSize);
    got = Read<uint32_t>(dest->texture);
    // Now 64 source texels shrink into 32: the rectangle's first texel comes from columns 0 and 1
    // (red 0 to 4), its last from 62 and 63 (248 to 252). The limits leave room for how the pass
    // filters.
    EXPECT_LE(int(got[size_t(16 * kPassSize + 16)] & 255), 8);
    EXPECT_GE(int(got[size_t(47 * kPassSize + 47)] & 255), 244);
}

TEST_F(ScreenPassTest, BlurSpreadsByItsTapCount)
{
    // A white column one pixel wide on black. Blurring down the column changes nothing, so a row
    // of the result shows the horizontal weights themselves, times 255.
    std::vector<uint32_t> line(kPassSize * kPassSize, Rgba(0, 0, 0, 255));
    for (int y = 0; y < kPassSize; ++y)
        line[size_t(y * kPassSize + 32)] = Rgba(255, 255, 255, 255);
    auto source = Make(kPassSize, kPassSize, line);
    auto a = Make(kPassSize, kPassSize);
    auto b = Make(kPassSize, kPassSize);
    const int32_t size[2] = {kPassSize, kPassSize};
    // Each slot holds the blur of one tap count; half widths 2, 4 and 7 give sigmas 1, 2 and 3.5.
    for (const auto& [slot, taps] : {std::pair{132, 5}, std::pair{133, 9}, std::pair{134, 15}}) {
        Slot<BlurShader>(slot)->Blur(a->target, a->resource, source->resource, b->target,
                                     b->resource, size, 1);
        const auto got = Read<uint32_t>(a->texture);
        const int half = taps / 2;
        const float sigma = std::max(1.0f, half * 0.5f);
        // The weights are divided by their total so that they add up to 1 and flat areas keep
        // their brightness. For 5 taps the total is about 2.484, so the row reads 14, 62, 103, 62,
        // 14.
        float total = 0;
        for (int t = -half; t <= half; ++t)
            total += std::exp(-float(t * t) / (2 * sigma * sigma));
        // The first and last rows are included because there the vertical taps run off the
        // picture; were the edge not repeated, these rows would come out darker.
        for (int row : {0, 20, 63}) {
            // Goes two pixels beyond the outermost tap on each side, where the weight is 0 and the
            // pixel must still be black.
            for (int x = 32 - half - 2; x <= 32 + half + 2; ++x) {
                const int t = x - 32;
                const float w =
                    std::abs(t) <= half ? std::exp(-float(t * t) / (2 * sigma * sigma)) / total : 0;
                const int want = int(std::lround(w * 255));
                const uint32_t pixel = got[size_t(row * kPassSize + x)];
                EXPECT_TRUE(NearRgba(pixel, want, want, want, 255))
                    << taps << " taps, x " << x << " row " << row;
            }
        }
    }
}

namespace {
// The blur worked out in doubles from its definition: Gaussian taps (sigma half the half width,
// at least 1) divided by their total, the picture's edge texels repeated, each step stored as an
// 8-bit code of its target (sRGB for colour when the target is sRGB).
double Decoded(int code, bool srgb)
{
    // Turns a stored code into the linear value that is averaged. In sRGB, codes 0 to 10 take the
    // straight segment and the rest the power curve: 128 becomes about 0.216, against 0.502 for a
    // plain target.
    const double c = code / 255.0;
    return !srgb ? c : c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The inverse of Decoded, rounded to the nearest code. The clamp comes first so that a sum a hair
// over 1 can't give a code beyond 255.
int Encoded(double x, bool srgb)
{
    x = std::clamp(x, 0.0, 1.0);
    const double c = !srgb ? x : x <= 0.0031308 ? x * 12.92 : 1.055 * std::pow(x, 1 / 2.4) - 0.055;
    return int(std::lround(c * 255));
}
// Blurs along one axis and returns 8-bit codes, so the rounding of one step feeds the next as it
// does with real targets. The input must hold w * h * 4 bytes. Alpha is averaged without the sRGB
// curve in every case.
std::vector<uint8_t> ReferenceStep(const std::vector<uint8_t>& from, int w, int h, int taps, bool vertical,
                                   bool srgbIn, bool srgbOut)
{
    const int half = taps / 2;
    const double sigma = std::max(1.0, half * 0.5);
    double total = 0;
    for (int t = -half; t <= half; ++t)
        total += std::exp(-double(t * t) / (2 * sigma * sigma));
    std::vector<uint8_t> out(from.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                double sum = 0;
                for (int t = -half; t <= half; ++t) {
                    // Clamping the coordinate repeats the edge texel: at column 0 with 15 taps,
                    // the eight taps from -7 to 0 all read column 0.
                    const int px = vertical ? x : std::clamp(x + t, 0, w - 1);
                    const int py = vertical ? std::clamp(y + t, 0, h - 1) : y;
                    sum += std::exp(-double(t * t) / (2 * sigma * sigma)) / total *
                           Decoded(from[size_t(py * w + px) * 4 + size_t(c)], srgbIn && c < 3);
                }
                out[size_t(y * w + x) * 4 + size_t(c)] = uint8_t(Encoded(sum, srgbOut && c < 3));
            }
    return out;
}
} // namespace

// The processor's blur of a software rasteriser gives the texels the blur program gives, and
// both are the blur's definition, for plain and sRGB targets and two rounds (within one code,
// the rounding of the steps).
TEST_F(ScreenPassTest, TheProcessorsBlurIsTheProgramsBlur)
{
    // Height differs from width so that a mix-up of the two would show.
    constexpr int w = kPassSize, h = 48;
    std::vector<uint32_t> noise(size_t(w * h));
    // A fixed seed and wrapping 32-bit arithmetic give the same noise on each run, in alpha as
    // well as colour.
    uint32_t seed = 12345;
    for (uint32_t& p : noise) {
        seed = seed * 1664525u + 1013904223u;
        p = seed;
    }
    const int32_t size[2] = {w, h};
    for (const gpu::Format format : {gpu::Format::R8G8B8A8_Unorm, gpu::Format::R8G8B8A8_Unorm_Srgb}) {
        const bool srgb = format == gpu::Format::R8G8B8A8_Unorm_Srgb;
        auto source = Make(w, h, noise, format);
        auto a = Make(w, h, {}, format);
        auto b = Make(w, h, {}, format);
        auto* blur = Slot<BlurShader>(134);
        // With the flag off the program does the drawing even on a software rasteriser. Left on,
        // the test could end up comparing the processor's blur with itself. It is set to true
        // again right after the draw.
        blur->processorOnSoftware = false;
        blur->Blur(a->target, a->resource, source->resource, b->target, b->resource, size, 2);
        blur->processorOnSoftware = true;
        // After the rounds the first target holds the finished blur and the second the last
        // vertical step, so both stages can be compared.
        const auto drawnA = Read<uint32_t>(a->texture), drawnB = Read<uint32_t>(b->texture);

        BlurPicture picture, scratch;
        picture.width = w;
        picture.height = h;
        picture.srgb = srgb;
        // Scratch gets just its colour flag here; its texels come from BlurRows and are read below
        // as the last vertical step.
        scratch.srgb = srgb;
        picture.texels.resize(size_t(w * h) * 4);
        std::memcpy(picture.texels.data(), noise.data(), picture.texels.size());
        // The 15 taps must match slot 134, and the 2 rounds must match the Blur call above.
        BlurRows(picture, scratch, srgb, 15, 2);

        std::vector<uint8_t> reference(picture.texels.size());
        std::memcpy(reference.data(), noise.data(), reference.size());
        std::vector<uint8_t> lastVertical;
        for (int round = 0; round < 2; ++round) {
            // Vertical first, then horizontal, in each round: since every step is rounded to
            // bytes, the intermediate result would not match in the other order.
            lastVertical = ReferenceStep(reference, w, h, 15, true, srgb, srgb);
            reference = ReferenceStep(lastVertical, w, h, 15, false, srgb, srgb);
        }
        int worst = 0, worstB = 0, worstProgram = 0, worstProgramB = 0;
        // Runs over bytes, taking the matching channel out of the packed texels: byte 6 is texel 1
        // shifted by 16, its blue.
        for (size_t i = 0; i < reference.size(); ++i) {
            const int drawn = int(drawnA[i / 4] >> (8 * (i % 4)) & 255);
            const int drawnStep = int(drawnB[i / 4] >> (8 * (i % 4)) & 255);
            worst = std::max(worst, std::abs(int(picture.texels[i]) - int(reference[i])));
            worstB = std::max(worstB, std::abs(int(scratch.texels[i]) - int(lastVertical[i])));
            worstProgram = std::max(worstProgram, std::abs(int(picture.texels[i]) - drawn));
            worstProgramB = std::max(worstProgramB, std::abs(int(scratch.texels[i]) - drawnStep));
        }
        EXPECT_LE(worst, 1) << "sRGB " << srgb;
        EXPECT_LE(worstB, 1) << "sRGB " << srgb;
        EXPECT_LE(worstProgram, 1) << "sRGB " << srgb;
        EXPECT_LE(worstProgramB, 1) << "sRGB " << srgb;
        // The noise was blurred: the result is no copy of it.
        EXPECT_NE(std::memcmp(picture.texels.data(), noise.data(), picture.texels.size()), 0);
    }
}

TEST_F(ScreenPassTest, MaskClearAndResolve)
{
    auto target = Make(kPassSize, kPassSize);
    // Fractions of 255 make the clear land on exact codes, so the channels a mask leaves alone can
    // be checked by value.
    Fill(*target, 128 / 255.0f, 64 / 255.0f, 32 / 255.0f, 200 / 255.0f);
    const float alphaOnly[4] = {0, 0, 0, 1};
    // A 1 in the mask zeroes that channel and a 0 keeps it: alpha goes from 200 to 0 while the
    // colour stands.
    Slot<ClearMaskShader>(136)->Clear(target->target, alphaOnly);
    EXPECT_TRUE(NearRgba(Read<uint32_t>(target->texture)[100], 128, 64, 32, 0));
    const float redOnly[4] = {1, 0, 0, 0};
    // Works on the result of the first clear, so alpha is expected to be still 0 when red goes
    // too.
    Slot<ClearMaskShader>(136)->Clear(target->target, redOnly);
    EXPECT_TRUE(NearRgba(Read<uint32_t>(target->texture)[4000], 0, 64, 32, 0));

    auto source = Make(kPassSize, kPassSize, std::vector<uint32_t>(kPassSize * kPassSize, Rgba(200, 100, 50, 255)));
    // Multiplies the source channel by channel: (200, 100, 50, 255) becomes (100, 50, 25, 255).
    // The target held (0, 64, 32, 0), so the old content must be fully replaced.
    const float scale[4] = {0.5f, 0.5f, 0.5f, 1};
    Slot<ResolveShader>(147)->Resolve(target->target, source->resource, scale);
    const auto got = Read<uint32_t>(target->texture);
    // The first texel, the one at (32, 32) and the last.
    for (size_t i : {size_t(0), size_t(2080), size_t(4095)})
        EXPECT_TRUE(NearRgba(got[i], 100, 50, 25, 255)) << i;
}

namespace {
// Read through SourceActivations at each call, so a test starts a new activation just by changing
// this number.
float g_stamp = 0;

// Source mode, activated at the test's stamp.
struct SourceActivations : FakeRenderHost
{
    bool SourceMode() override { return true; }
    float ActivationStamp() override { return g_stamp; }
};

// Counts the line over the whole log, which already holds earlier loads. Callers therefore take a
// count beforehand and look at the difference.
size_t LoadLines(const wchar_t* line = L"Loading data\\shader\\copy.s")
{
    const std::wstring log = ReadLogText();
    size_t n = 0;
    for (size_t at = 0; (at = log.find(line, at)) != std::wstring::npos; ++at)
        ++n;
    return n;
}
} // namespace

// A compute pass reloads when its compute source changes, releasing the program it had.
TEST_F(ScreenPassTest, ChangedComputeSourceReloadsTheComputeProgram)
{
    SourceActivations host;
    // Declared after the host, so it is destroyed first, while the host it refers to still exists.
    ScopedHost<RenderHost> guard(host);
    Shader* prefilter = m_device->GetShader(141);
    // Must be there at the start, or finding a program after the reload would prove little.
    ASSERT_NE(prefilter->computeProgram, nullptr);
    const wchar_t* line = L"Loading data\\shader\\calcspecular.s";
    const size_t loads = LoadLines(line);
    const std::filesystem::path source = "data/shader/calcspecular.s";
    // Moves the write time on from the file's own, by enough to differ even where file times are
    // coarse. The text is unchanged, so the reload builds the same program again.
    std::filesystem::last_write_time(source, std::filesystem::last_write_time(source) + std::chrono::seconds(5));
    // Adding, rather than setting a value, makes the stamp differ from whatever it was before.
    g_stamp += 10;
    prefilter->CheckReload();
    EXPECT_EQ(LoadLines(line), loads + 1);
    EXPECT_NE(prefilter->computeProgram, nullptr);
}

TEST_F(ScreenPassTest, ChangedSourceReloadsOncePerActivation)
{
    SourceActivations host;
    ScopedHost<RenderHost> guard(host);
    Shader* copy = m_device->GetShader(128);
    ASSERT_EQ(copy->dependencies.size(), 4u); // the source and the three shared includes
    const size_t loads = LoadLines();
    const auto touch = [] {
        const std::filesystem::path source = "data/shader/copy.s";
        std::filesystem::last_write_time(source, std::filesystem::last_write_time(source) + std::chrono::seconds(5));
    };

    touch();
    copy->CheckReload(); // the same activation: the files are not looked at
    EXPECT_EQ(LoadLines(), loads);
    // The file was touched before the previous check and not since. A reload now shows that the
    // skipped check did not lose the change.
    g_stamp = 1;
    copy->CheckReload();
    EXPECT_EQ(LoadLines(), loads + 1);
    EXPECT_NE(copy->vertexProgram, nullptr);
    // Still four: a reload builds the dependency list anew and does not append to the old one.
    EXPECT_EQ(copy->dependencies.size(), 4u);
    g_stamp = 2;
    copy->CheckReload(); // activated again, nothing changed
    EXPECT_EQ(LoadLines(), loads + 1);
}

namespace {

// A grey field, darker on the left half, sprinkled with single white and black pixels.
std::vector<uint32_t> SpeckledStep()
{
    // Specks fall where 7x + 13y divides by 23, which spaces them so that a 3 by 3 square holds at
    // most one and a 5 by 5 square at most two, far too few to become the median. They are white
    // where x + y is odd and black where it is even.
    std::vector<uint32_t> p(kPassSize * kPassSize);
    for (int y = 0; y < kPassSize; ++y)
        for (int x = 0; x < kPassSize; ++x) {
            const int v = x < kPassSize / 2 ? 60 : 180;
            const bool speck = (x * 7 + y * 13) % 23 == 0;
            const int s = speck ? ((x + y) % 2 ? 255 : 0) : v;
            p[size_t(y * kPassSize + x)] = Rgba(s, s, s, 255);
        }
    return p;
}

// Reads red alone, which is enough because the pictures measured with it start out grey.
int GreyLevel(uint32_t p) { return int(p & 255); }

} // namespace

TEST_F(ScreenPassTest, MedianRemovesSpecksAndKeepsEdges)
{
    auto source = Make(kPassSize, kPassSize, SpeckledStep());
    for (float radius : {1.0f, 2.0f}) {
        auto dest = Make(kPassSize, kPassSize);
        Slot<MedianShader>(153)->Apply(dest->target, source->resource, radius);
        const auto got = Read<uint32_t>(dest->texture);
        // Counts pixels more than 2 codes off their side's grey. Columns 29 to 34, around the
        // step, are left out here; the step has its own check below.
        int specks = 0;
        for (int y = 0; y < kPassSize; ++y)
            for (int x = 0; x < kPassSize; ++x) {
                const int want = x < kPassSize / 2 ? 60 : 180;
                // Away from the step every pixel is its side's grey again.
                if (x < kPassSize / 2 - 3 || x > kPassSize / 2 + 2)
                    specks += std::abs(GreyLevel(got[size_t(y * kPassSize + x)]) - want) > 2;
            }
        EXPECT_EQ(specks, 0) << radius;
        // The step stays one pixel wide: no grey between the two sides.
        for (int y = 4; y < kPassSize - 4; y += 9) {
            // Columns 31 and 32 are the last dark and the first bright one. An averaging filter
            // would pull both towards 120, while a median keeps each on its own side.
            EXPECT_NEAR(GreyLevel(got[size_t(y * kPassSize + kPassSize / 2 - 1)]), 60, 2) << y;
            EXPECT_NEAR(GreyLevel(got[size_t(y * kPassSize + kPassSize / 2)]), 180, 2) << y;
        }
        EXPECT_EQ(got[0] >> 24, 255u); // alpha kept
    }
}

TEST_F(ScreenPassTest, RenderStyleLaysThePaperAndDrawsEdges)
{
    // A clean step without any noise, so grain found in the result must come from the style.
    std::vector<uint32_t> step(kPassSize * kPassSize);
    for (int y = 0; y < kPassSize; ++y)
        for (int x = 0; x < kPassSize; ++x)
            step[size_t(y * kPassSize + x)] = x < kPassSize / 2 ? Rgba(60, 60, 60, 255) : Rgba(180, 180, 180, 255);
    auto source = Make(kPassSize, kPassSize, step);
    auto* style = Slot<RenderStyleShader>(152);
    EXPECT_EQ(RenderStyleShader::PaperPath(2), L"data\\default\\renderstyle_painting.dds");
    EXPECT_EQ(RenderStyleShader::PaperPath(7), L"data\\default\\renderstyle_pencil.dds");

    // Strength 0 leaves the picture.
    auto same = Make(kPassSize, kPassSize);
    style->Apply(1, same->target, source->resource, 0);
    const auto kept = Read<uint32_t>(same->texture);
    EXPECT_NEAR(GreyLevel(kept[size_t(10 * kPassSize + 5)]), 60, 1);
    EXPECT_NEAR(GreyLevel(kept[size_t(10 * kPassSize + 50)]), 180, 1);

    for (int s : {1, 2, 3}) {
        auto dest = Make(kPassSize, kPassSize);
        // A fill whose red is 255: if a style drew nothing, the mean below would be 255 and miss
        // the 150 to 210 range.
        Fill(*dest, 1, 0, 1, 1);
        style->Apply(s, dest->target, source->resource, 1);
        const auto got = Read<uint32_t>(dest->texture);
        // The bright side keeps its brightness on average but gains the paper's grain.
        double sum = 0, sumSq = 0;
        int n = 0;
        // Starts three columns past the step, so that the dark line drawn along the edge does not
        // weigh on the average.
        for (int y = 0; y < kPassSize; ++y)
            for (int x = kPassSize / 2 + 3; x < kPassSize; ++x) {
                const double v = GreyLevel(got[size_t(y * kPassSize + x)]);
                sum += v;
                sumSq += v * v;
                ++n;
            }
        // Variance as the mean of the squares less the square of the mean. The flat source would
        // give 0; above 4 means a spread of more than 2 codes, beyond mere rounding.
        const double mean = sum / n, variance = sumSq / n - mean * mean;
        EXPECT_NEAR(mean, 180, 30) << s;
        EXPECT_GT(variance, 4) << s;
        // The edge is drawn darker than either side.
        EXPECT_LT(GreyLevel(got[size_t(20 * kPassSize + kPassSize / 2)]), 60) << s;
    }

    // No style, or one outside 1..3: nothing drawn.
    auto untouched = Make(kPassSize, kPassSize);
    // Both calls go to the same target, so one look at the fill colour afterwards covers the
    // number below the range and the one above it.
    Fill(*untouched, 1, 0, 1, 1);
    style->Apply(0, untouched->target, source->resource, 1);
    style->Apply(4, untouched->target, source->resource, 1);
    EXPECT_TRUE(NearRgba(Read<uint32_t>(untouched->texture)[0], 255, 0, 255, 255));
}
