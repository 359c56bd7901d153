// Compute programs of the GPU layer writing textures and storage buffers, read back on the CPU.
#include "platform/gpu/GpuBlob.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuHlslCompiler.h"
#include "platform/gpu/GpuShader.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/tests/GpuTestDevice.h"
#include "platform/gpu/GpuTextureView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Decodes an IEEE half by its bit fields: 1 sign bit, 5 exponent bits, 10 mantissa bits. For
// example 0x4200 has exponent 16 and mantissa 512, so the result is (512 + 1024) * 2^(16 - 25) =
// 3.0.
float HalfToFloat(uint16_t h)
{
    const int exponent = (h >> 10) & 31, mantissa = h & 1023;
    const float sign = (h & 0x8000) ? -1.0f : 1.0f;
    // Zero and subnormals have no implicit leading bit, so the mantissa counts steps of 2^-24:
    // 0x0001 gives 2^-24 and 0x0000 gives 0.
    if (exponent == 0)
        return sign * std::ldexp(float(mantissa), -24);
    // A NaN compares unequal to everything, so a NaN texel fails the EXPECT_EQ checks below.
    if (exponent == 31)
        return mantissa ? NAN : sign * INFINITY;
    // 1024 restores the implicit leading bit; 25 is the exponent bias of 15 plus the 10 mantissa
    // bits that ldexp has to shift back out.
    return sign * std::ldexp(float(mantissa + 1024), exponent - 25);
}

// The helpers return objects, so they can only use EXPECT: gtest's ASSERT macros need a function
// returning void. A failed creation is recorded and the test goes on, which is why callers check
// for null before using the result. Whatever a helper returns is the test's to release.
class GpuComputeTest : public GpuTestDevice
{
protected:
    // Takes HLSL with the entry point CS through SPIR-V to a compute shader. Compiler messages are
    // attached to the failure, and null comes back when there is no SPIR-V to build from.
    gpu::Shader* Compile(const std::string& text)
    {
        gpu::HlslSource source;
        source.path = "compute.s";
        source.text = text;
        source.entryPoint = "CS";
        source.target = "cs_5_0";
        gpu::Blob* spirv = nullptr;
        std::string messages;
        EXPECT_EQ(gpu::CompileHlsl(source, &spirv, &messages), gpu::kOk) << messages;
        if (!spirv)
            return nullptr;
        gpu::Shader* shader = nullptr;
        EXPECT_EQ(m_device->CreateShader(gpu::ShaderStage::Compute, spirv->Data(), spirv->Size(), "compute", &shader),
                  gpu::kOk);
        spirv->Release();
        return shader;
    }

    // Makes a square texture that compute can write and shaders can sample.
    gpu::Texture2D* Texture(gpu::Format format, uint32_t size, uint32_t mips = 1, uint32_t items = 1,
                            const void* data = nullptr)
    {
        gpu::TextureDesc desc;
        desc.width = desc.height = size;
        desc.mipLevels = mips;
        desc.arraySize = items;
        desc.format = format;
        desc.bindFlags = gpu::kBindShaderResource | gpu::kBindUnorderedAccess;
        gpu::Texture2D* t = nullptr;
        EXPECT_EQ(m_device->CreateTexture2D(desc, data, 0, &t), gpu::kOk);
        return t;
    }

};

// A two-channel half-float target written through a float2 image (declared 32-bit by the
// compiler), a storage buffer and a sampled input in one dispatch.
TEST_F(GpuComputeTest, WritesAHalfFloatTextureAndAStorageBuffer)
{
    gpu::Shader* cs = Compile(R"(
Texture2D<float4> input : register(t0);
RWTexture2D<float2> result : register(u0);
RWStructuredBuffer<uint> counts : register(u1);
[numthreads(4, 4, 1)]
void CS(uint3 id : SV_DispatchThreadID)
{
    const float v = input.Load(int3(id.xy, 0)).r;
    result[id.xy] = float2(id.x + id.y * 8, v * 2);
    InterlockedAdd(counts[0], 1);
    if (v > 0.5)
        InterlockedAdd(counts[1], 1);
}
)");
    ASSERT_NE(cs, nullptr);
    ASSERT_EQ(cs->Images().size(), 1u);
    // formatAt and formatLength locate the image's format qualifier inside the GLSL text, so these
    // offsets must stay in step with that text. It reads rg32f here although the target bound
    // below is R16G16_Float.
    EXPECT_EQ(cs->Glsl().substr(cs->Images()[0].formatAt, cs->Images()[0].formatLength), "rg32f");
    std::vector<float> pixels(64 * 4, 0.0f);
    // Ten texels lie above the shader's 0.5 threshold and 54 below it, which makes the expected
    // second counter 10.
    for (int i = 0; i < 64; ++i)
        pixels[size_t(i) * 4] = i < 10 ? 1.0f : 0.25f;
    gpu::TextureDesc inputDesc;
    inputDesc.width = inputDesc.height = 8;
    inputDesc.format = gpu::Format::R32G32B32A32_Float;
    inputDesc.bindFlags = gpu::kBindShaderResource;
    gpu::Texture2D* input = nullptr;
    ASSERT_EQ(m_device->CreateTexture2D(inputDesc, pixels.data(), 0, &input), gpu::kOk);
    gpu::TextureView* inputView = nullptr;
    ASSERT_EQ(m_device->CreateShaderResourceView(input, inputDesc.format, &inputView), gpu::kOk);
    gpu::Texture2D* target = Texture(gpu::Format::R16G16_Float, 8);
    gpu::TextureView* targetView = nullptr;
    ASSERT_EQ(m_device->CreateUnorderedAccessView(target, gpu::Format::R16G16_Float, &targetView), gpu::kOk);
    gpu::BufferDesc bufferDesc;
    // Two 32-bit counters, counts[0] and counts[1].
    bufferDesc.byteWidth = 8;
    bufferDesc.bindFlags = gpu::kBindUnorderedAccess;
    const uint32_t zero[2] = {0, 0};
    gpu::Buffer* counts = nullptr;
    ASSERT_EQ(m_device->CreateBuffer(bufferDesc, zero, &counts), gpu::kOk);

    m_context->SetShader(gpu::ShaderStage::Compute, cs);
    m_context->SetShaderResources(gpu::ShaderStage::Compute, 0, 1, &inputView);
    // The first argument is the slot, matching the shader's registers: the texture at u0, the
    // counters at u1.
    m_context->SetUnorderedAccessViews(0, 1, &targetView);
    m_context->SetUnorderedAccessBuffers(1, 1, &counts);
    // 2 x 2 groups of 4 x 4 threads run once for each of the 64 texels.
    m_context->Dispatch(2, 2, 1);

    std::vector<uint16_t> out(64 * 2);
    ASSERT_EQ(m_context->ReadTexture(target, out.data(), 8 * 4), gpu::kOk);
    for (int i = 0; i < 64; ++i) {
        // Whole numbers up to 2048 are exact in a half, as are 2.0 and 0.5, so exact comparison
        // works.
        EXPECT_EQ(HalfToFloat(out[size_t(i) * 2]), float(i)) << i;
        EXPECT_EQ(HalfToFloat(out[size_t(i) * 2 + 1]), i < 10 ? 2.0f : 0.5f) << i;
    }
    uint32_t read[2] = {};
    // Read before the second dispatch, whose program adds to its counters again.
    m_context->ReadBuffer(counts, 0, 8, read);
    EXPECT_EQ(read[0], 64u);
    EXPECT_EQ(read[1], 10u);

    // The same program over a one-channel target: a second rewrite of the image format.
    gpu::Texture2D* single = Texture(gpu::Format::R32_Float, 8);
    gpu::TextureView* singleView = nullptr;
    ASSERT_EQ(m_device->CreateUnorderedAccessView(single, gpu::Format::R32_Float, &singleView), gpu::kOk);
    m_context->SetUnorderedAccessViews(0, 1, &singleView);
    m_context->Dispatch(2, 2, 1);
    std::vector<float> values(64);
    ASSERT_EQ(m_context->ReadTexture(single, values.data(), 8 * 4), gpu::kOk);
    // Texel 9 is x = 1, y = 1, so the shader writes 1 + 1 * 8 = 9; the second component has no
    // channel to land in.
    EXPECT_EQ(values[9], 9.0f);
    EXPECT_EQ(values[63], 63.0f);

    // A view keeps its texture alive, so a texture may be released ahead of its view.
    for (gpu::Resource* r : std::initializer_list<gpu::Resource*>{cs, input, inputView, target, targetView, counts,
                                                                   single, singleView})
        r->Release();
}

// One mip level of every item of a texture array, then copied item by item into a cube.
TEST_F(GpuComputeTest, WritesOneMipOfEveryArrayItem)
{
    gpu::Shader* cs = Compile(R"(
RWTexture2DArray<float4> level : register(u0);
[numthreads(2, 2, 1)]
void CS(uint3 id : SV_DispatchThreadID)
{
    level[id] = float4(id.z + 1, id.x, id.y, 1);
}
)");
    ASSERT_NE(cs, nullptr);
    gpu::Texture2D* array = Texture(gpu::Format::R16G16B16A16_Float, 8, 3, 6);
    ASSERT_NE(array, nullptr);
    gpu::TextureView* mip1 = nullptr;
    ASSERT_EQ(m_device->CreateUnorderedAccessView(array, gpu::Format::R16G16B16A16_Float, 1, &mip1), gpu::kOk);
    m_context->SetShader(gpu::ShaderStage::Compute, cs);
    m_context->SetUnorderedAccessViews(0, 1, &mip1);
    // Mip 1 of an 8 x 8 texture is 4 x 4, covered by 2 x 2 groups of 2 x 2 threads; the six groups
    // in z each write one array item.
    m_context->Dispatch(2, 2, 6);

    gpu::TextureDesc cubeDesc;
    cubeDesc.width = cubeDesc.height = 8;
    cubeDesc.mipLevels = 3;
    cubeDesc.arraySize = 6;
    cubeDesc.format = gpu::Format::R16G16B16A16_Float;
    cubeDesc.bindFlags = gpu::kBindShaderResource;
    cubeDesc.miscFlags = gpu::kMiscTextureCube;
    gpu::Texture2D* cube = nullptr;
    ASSERT_EQ(m_device->CreateTexture2D(cubeDesc, nullptr, 0, &cube), gpu::kOk);
    // A subresource index is item * mipLevels + mip: face 2 at mip 1 is 2 * 3 + 1 = 7.
    for (uint32_t face = 0; face < 6; ++face)
        EXPECT_TRUE(m_context->CopySubresource(cube, face * 3 + 1, array, face * 3 + 1));
    // Sizes that differ are refused.
    EXPECT_FALSE(m_context->CopySubresource(cube, 0, array, 1));
    // Six faces of three levels end at index 17, so 18 is one past the last.
    EXPECT_FALSE(m_context->CopySubresource(cube, 18, array, 1));

    gpu::TextureDesc flatDesc;
    flatDesc.width = flatDesc.height = 4;
    flatDesc.format = gpu::Format::R16G16B16A16_Float;
    flatDesc.bindFlags = gpu::kBindShaderResource;
    gpu::Texture2D* flat = nullptr;
    ASSERT_EQ(m_device->CreateTexture2D(flatDesc, nullptr, 0, &flat), gpu::kOk);
    for (uint32_t face = 0; face < 6; ++face) {
        // The flat texture has a single subresource, so each face passes through it to be read
        // back.
        ASSERT_TRUE(m_context->CopySubresource(flat, 0, cube, face * 3 + 1));
        std::vector<uint16_t> texels(16 * 4);
        ASSERT_EQ(m_context->ReadTexture(flat, texels.data(), 4 * 8), gpu::kOk);
        // Red holds the item number plus one, so swapped faces or an unwritten zero would show.
        EXPECT_EQ(HalfToFloat(texels[0]), float(face + 1));
        EXPECT_EQ(HalfToFloat(texels[(2 * 4 + 3) * 4 + 1]), 3.0f); // x of the texel (3, 2)
        EXPECT_EQ(HalfToFloat(texels[(2 * 4 + 3) * 4 + 2]), 2.0f);
    }
    for (gpu::Resource* r : std::initializer_list<gpu::Resource*>{cs, array, mip1, cube, flat})
        r->Release();
}

TEST_F(GpuComputeTest, RefusesViewsComputeCannotWrite)
{
    gpu::Texture2D* t = Texture(gpu::Format::R8G8B8A8_Unorm_Srgb, 4, 2);
    gpu::TextureView* view = nullptr;
    // OpenGL image units have no sRGB formats; the same texture is accepted further down through
    // the plain format.
    EXPECT_EQ(m_device->CreateUnorderedAccessView(t, gpu::Format::R8G8B8A8_Unorm_Srgb, &view), gpu::kErrInvalidArg);
    // The texture has two levels, so mip 2 is out of range.
    EXPECT_EQ(m_device->CreateUnorderedAccessView(t, gpu::Format::R8G8B8A8_Unorm, 2, &view), gpu::kErrInvalidArg);
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(m_device->CreateUnorderedAccessView(t, gpu::Format::R8G8B8A8_Unorm, 1, &view), gpu::kOk);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->MipLevel(), 1u);
    // Arrays start empty: initial data is refused.
    gpu::TextureDesc desc;
    desc.width = desc.height = 4;
    desc.arraySize = 2;
    desc.format = gpu::Format::R8G8B8A8_Unorm;
    // Enough pixels for both 4 x 4 items, so the refusal isn't down to short data.
    const uint32_t pixels[32] = {};
    gpu::Texture2D* array = nullptr;
    EXPECT_EQ(m_device->CreateTexture2D(desc, pixels, 0, &array), gpu::kErrInvalidArg);
    view->Release();
    t->Release();
}

} // namespace
