// Part views of cubes (one face at one level), mip generation, integer clears of written views,
// pixel programs filling per-texel lists on a 1024 x 1024 pass without any target, and the
// barrier that lets a later program read what a draw wrote.
#include "platform/gpu/GpuBlob.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuHlslCompiler.h"
#include "platform/gpu/GpuRasterizerState.h"
#include "platform/gpu/GpuShader.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "platform/gpu/tests/GpuTestDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Per pixel: one node from the hidden counter, kept only below the capacity; the texel's list
// head takes the node and the node links the previous head. The head texel also counts its
// fragments in the low bits of a second image.
const char* const kLists = R"(
struct Node { uint colour; float depth; uint next; uint spare; };
RWStructuredBuffer<uint> counter : register(u0);
RWTexture2D<uint> heads : register(u1);
RWStructuredBuffer<Node> nodes : register(u2);
RWTexture2D<uint> visits : register(u3);
cbuffer Limits : register(b1) { uint gCapacity; uint gPad0; uint gPad1; uint gPad2; };
float4 VS(uint id : SV_VertexID) : SV_Position
{
    const float2 uv = float2((id << 1) & 2, id & 2);
    return float4(uv * float2(2, -2) + float2(-1, 1), 0.5, 1);
}
void PS(float4 pos : SV_Position)
{
    const uint2 at = uint2(pos.xy);
    visits[at] = visits[at] + 1;
    const uint n = counter.IncrementCounter();
    // The buffer itself must stay in the program for its counter to keep its register.
    if (n == 0xFFFFFFFF)
        counter[0] = n;
    if (n >= gCapacity)
        return;
    uint previous;
    InterlockedExchange(heads[at], n + 1, previous);
    Node node;
    node.colour = at.x + at.y * 1024;
    node.depth = pos.z;
    node.next = previous;
    node.spare = 0;
    nodes[n] = node;
}
)";

// Counts the texels of a uint texture that hold a value, read after the draw that wrote it.
const char* const kCountValue = R"(
Texture2D<uint> input : register(t0);
RWStructuredBuffer<uint> tally : register(u0);
cbuffer Wanted : register(b1) { uint gValue; uint gQ0; uint gQ1; uint gQ2; };
[numthreads(8, 8, 1)]
void CS(uint3 id : SV_DispatchThreadID)
{
    if (input.Load(int3(id.xy, 0)) == gValue)
        InterlockedAdd(tally[0], 1);
}
)";

// The texel (0, 0) of six single-face views.
const char* const kFaces = R"(
Texture2D<float4> face0 : register(t0);
Texture2D<float4> face1 : register(t1);
Texture2D<float4> face2 : register(t2);
Texture2D<float4> face3 : register(t3);
Texture2D<float4> face4 : register(t4);
Texture2D<float4> face5 : register(t5);
RWStructuredBuffer<float4> result : register(u0);
[numthreads(1, 1, 1)]
void CS(uint3 id : SV_DispatchThreadID)
{
    result[0] = face0.Load(int3(0, 0, 0));
    result[1] = face1.Load(int3(0, 0, 0));
    result[2] = face2.Load(int3(0, 0, 0));
    result[3] = face3.Load(int3(0, 0, 0));
    result[4] = face4.Load(int3(0, 0, 0));
    result[5] = face5.Load(int3(0, 0, 0));
}
)";

class GpuViewsTest : public GpuTestDevice
{
protected:
    void TearDown() override
    {
        for (gpu::Resource* r : m_made)
            r->Release();
        m_made.clear();
        GpuTestDevice::TearDown();
    }
    template <class T> T* Keep(T* r)
    {
        if (r)
            m_made.push_back(r);
        return r;
    }
    gpu::Shader* Compile(const char* text, const char* entry, const char* target, gpu::ShaderStage stage)
    {
        gpu::HlslSource source;
        source.path = "views.s";
        source.text = text;
        source.entryPoint = entry;
        source.target = target;
        gpu::Blob* spirv = nullptr;
        std::string messages;
        EXPECT_EQ(gpu::CompileHlsl(source, &spirv, &messages), gpu::kOk) << messages;
        if (!spirv)
            return nullptr;
        gpu::Shader* shader = nullptr;
        EXPECT_EQ(m_device->CreateShader(stage, spirv->Data(), spirv->Size(), entry, &shader), gpu::kOk);
        spirv->Release();
        return Keep(shader);
    }
    gpu::Buffer* MakeBuffer(uint32_t bytes, uint32_t bind, uint32_t misc, uint32_t stride, const void* data = nullptr)
    {
        gpu::BufferDesc desc;
        desc.byteWidth = bytes;
        desc.bindFlags = bind;
        desc.miscFlags = misc;
        desc.structureStride = stride;
        gpu::Buffer* b = nullptr;
        EXPECT_EQ(m_device->CreateBuffer(desc, data, &b), gpu::kOk);
        return Keep(b);
    }
    gpu::Texture2D* MakeTexture(gpu::Format format, uint32_t size, uint32_t bind, uint32_t mips = 1, bool cube = false)
    {
        gpu::TextureDesc desc;
        desc.width = desc.height = size;
        desc.mipLevels = mips;
        desc.arraySize = cube ? 6 : 1;
        desc.format = format;
        desc.bindFlags = bind;
        desc.miscFlags = cube ? gpu::kMiscTextureCube : 0;
        gpu::Texture2D* t = nullptr;
        EXPECT_EQ(m_device->CreateTexture2D(desc, nullptr, 0, &t), gpu::kOk);
        return Keep(t);
    }
    uint32_t CountValue(gpu::TextureView* view, uint32_t size, uint32_t value)
    {
        gpu::Shader* cs = Compile(kCountValue, "CS", "cs_5_0", gpu::ShaderStage::Compute);
        gpu::Buffer* tally = MakeBuffer(4, gpu::kBindUnorderedAccess, gpu::kMiscBufferStructured, 4);
        const uint32_t wanted[4] = {value, 0, 0, 0};
        gpu::Buffer* constants = MakeBuffer(16, gpu::kBindConstantBuffer, 0, 0, wanted);
        m_context->ClearBufferUint(tally, 0);
        m_context->SetShader(gpu::ShaderStage::Compute, cs);
        m_context->SetShaderResources(gpu::ShaderStage::Compute, 0, 1, &view);
        m_context->SetConstantBuffers(gpu::ShaderStage::Compute, 1, 1, &constants);
        m_context->SetUnorderedAccessBuffers(0, 1, &tally);
        m_context->Dispatch(size / 8, size / 8, 1);
        m_context->SetUnorderedAccessBuffers(0, 1, nullptr);
        m_context->SetShaderResources(gpu::ShaderStage::Compute, 0, 1, nullptr);
        uint32_t count = 0;
        m_context->ReadBuffer(tally, 0, 4, &count);
        return count;
    }
    std::vector<gpu::Resource*> m_made;
};

// A 1024 x 1024 pass with no target: every texel of the list heads and of the visit image is
// reached once; the counter counts every fragment while the nodes past the capacity are
// dropped, and the guard node behind the capacity stays as it was.
TEST_F(GpuViewsTest, ListsFillTheWholeSquareWithoutTargetsAndStopAtTheirCapacity)
{
    constexpr uint32_t kSize = 1024, kCapacity = 4096;
    const uint32_t uavTexture = gpu::kBindShaderResource | gpu::kBindUnorderedAccess;
    gpu::Texture2D* heads = MakeTexture(gpu::Format::R32_Uint, kSize, uavTexture);
    gpu::Texture2D* visits = MakeTexture(gpu::Format::R32_Uint, kSize, uavTexture);
    gpu::TextureView *headsUav = nullptr, *visitsUav = nullptr, *headsView = nullptr, *visitsView = nullptr;
    ASSERT_EQ(m_device->CreateUnorderedAccessView(heads, gpu::Format::R32_Uint, &headsUav), gpu::kOk);
    ASSERT_EQ(m_device->CreateUnorderedAccessView(visits, gpu::Format::R32_Uint, &visitsUav), gpu::kOk);
    ASSERT_EQ(m_device->CreateShaderResourceView(heads, gpu::Format::R32_Uint, &headsView), gpu::kOk);
    ASSERT_EQ(m_device->CreateShaderResourceView(visits, gpu::Format::R32_Uint, &visitsView), gpu::kOk);
    Keep(headsUav), Keep(visitsUav), Keep(headsView), Keep(visitsView);
    gpu::Buffer* counter = MakeBuffer(4, gpu::kBindShaderResource | gpu::kBindUnorderedAccess,
                                      gpu::kMiscBufferStructured, 4);
    // One node more than the capacity: the guard.
    std::vector<uint32_t> guard((kCapacity + 1) * 4, 0xA5A5A5A5u);
    gpu::Buffer* nodes = MakeBuffer((kCapacity + 1) * 16, gpu::kBindShaderResource | gpu::kBindUnorderedAccess,
                                    gpu::kMiscBufferStructured, 16, guard.data());
    const uint32_t limits[4] = {kCapacity, 0, 0, 0};
    gpu::Buffer* constants = MakeBuffer(16, gpu::kBindConstantBuffer, 0, 0, limits);
    gpu::Shader* vs = Compile(kLists, "VS", "vs_5_0", gpu::ShaderStage::Vertex);
    gpu::Shader* ps = Compile(kLists, "PS", "ps_5_0", gpu::ShaderStage::Pixel);
    ASSERT_TRUE(vs && ps);
    gpu::RasterizerDesc rd;
    rd.cull = gpu::CullMode::None;
    gpu::RasterizerState* raster = nullptr;
    ASSERT_EQ(m_device->CreateRasterizerState(rd, &raster), gpu::kOk);
    Keep(raster);

    // Integer clears: the heads to 0, the visit image to 5 (every fragment then makes it 6).
    const uint32_t zero[4] = {0, 0, 0, 0}, five[4] = {5, 5, 5, 5};
    m_context->ClearUnorderedAccessViewUint(headsUav, zero);
    m_context->ClearUnorderedAccessViewUint(visitsUav, five);
    EXPECT_EQ(CountValue(visitsView, kSize, 5), kSize * kSize);

    m_context->SetRenderTargets(0, nullptr, nullptr);
    m_context->SetViewport({0, 0, float(kSize), float(kSize), 0, 1});
    m_context->SetRasterizerState(raster);
    m_context->SetShader(gpu::ShaderStage::Vertex, vs);
    m_context->SetShader(gpu::ShaderStage::Pixel, ps);
    m_context->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constants);
    gpu::Buffer* buffers[3] = {counter, nullptr, nodes};
    const uint32_t counts[3] = {0, gpu::kKeepCount, gpu::kKeepCount};
    m_context->SetUnorderedAccessBuffers(0, 3, buffers, counts);
    gpu::TextureView* images[4] = {nullptr, headsUav, nullptr, visitsUav};
    m_context->SetUnorderedAccessViews(0, 4, images);
    m_context->SetTopology(gpu::Topology::TriangleList);
    m_context->Draw(3, 0);
    m_context->SetUnorderedAccessBuffers(0, 3, nullptr, nullptr);
    m_context->SetUnorderedAccessViews(0, 4, nullptr);
    m_context->SetShader(gpu::ShaderStage::Vertex, nullptr);
    m_context->SetShader(gpu::ShaderStage::Pixel, nullptr);

    // Read by the next program without any wait of ours: the draw's barrier.
    EXPECT_EQ(CountValue(visitsView, kSize, 6), kSize * kSize);
    // Heads that got a node: exactly the capacity; the rest stay 0.
    EXPECT_EQ(CountValue(headsView, kSize, 0), kSize * kSize - kCapacity);
    gpu::Buffer* copied = MakeBuffer(16, gpu::kBindConstantBuffer, 0, 0);
    m_context->CopyStructureCount(copied, 0, counter);
    uint32_t hidden = 0;
    m_context->ReadBuffer(copied, 0, 4, &hidden);
    EXPECT_EQ(hidden, kSize * kSize);
    uint32_t after[4] = {};
    m_context->ReadBuffer(nodes, kCapacity * 16, 16, after);
    for (uint32_t word : after)
        EXPECT_EQ(word, 0xA5A5A5A5u);
    uint32_t firstNode[4] = {};
    m_context->ReadBuffer(nodes, 0, 16, firstNode);
    EXPECT_LT(firstNode[0], kSize * kSize);
    EXPECT_EQ(firstNode[2], 0u); // each texel has one fragment: no previous head
    EXPECT_EQ(m_context->WaitForIdle(5000), gpu::kOk);
}

// Each face of a cube drawn at its top level through its own target view, the lower levels
// generated, then each face's smallest level read through its own sampled view; a face and
// level drawn alone leaves the others as they were.
TEST_F(GpuViewsTest, CubeFacesAndLevelsHaveTheirOwnViews)
{
    constexpr uint32_t kEdge = 16, kMips = 5;
    gpu::Texture2D* cube = MakeTexture(gpu::Format::R8G8B8A8_Unorm, kEdge,
                                       gpu::kBindShaderResource | gpu::kBindRenderTarget, kMips, true);
    const float colours[6][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    for (uint32_t face = 0; face < 6; ++face) {
        gpu::TextureView* target = nullptr;
        ASSERT_EQ(m_device->CreateRenderTargetView(cube, gpu::Format::R8G8B8A8_Unorm, {face, 1, 0, 1}, &target),
                  gpu::kOk);
        m_context->ClearRenderTarget(target, colours[face]);
        target->Release();
    }
    gpu::TextureView* whole = nullptr;
    ASSERT_EQ(m_device->CreateShaderResourceView(cube, gpu::Format::R8G8B8A8_Unorm, &whole), gpu::kOk);
    Keep(whole);
    m_context->GenerateMips(whole);
    // Face 3 at level 2 alone becomes grey.
    gpu::TextureView* level2 = nullptr;
    ASSERT_EQ(m_device->CreateRenderTargetView(cube, gpu::Format::R8G8B8A8_Unorm, {3, 1, 2, 1}, &level2), gpu::kOk);
    Keep(level2);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1};
    m_context->ClearRenderTarget(level2, grey);

    gpu::TextureView* smallest[6] = {};
    for (uint32_t face = 0; face < 6; ++face) {
        ASSERT_EQ(m_device->CreateShaderResourceView(cube, gpu::Format::R8G8B8A8_Unorm, {face, 1, kMips - 1, 1},
                                                     &smallest[face]),
                  gpu::kOk);
        Keep(smallest[face]);
        EXPECT_EQ(smallest[face]->FirstSlice(), face);
        EXPECT_EQ(smallest[face]->MipLevel(), kMips - 1);
    }
    gpu::Shader* cs = Compile(kFaces, "CS", "cs_5_0", gpu::ShaderStage::Compute);
    ASSERT_NE(cs, nullptr);
    gpu::Buffer* result = MakeBuffer(6 * 16, gpu::kBindUnorderedAccess, gpu::kMiscBufferStructured, 16);
    m_context->SetShader(gpu::ShaderStage::Compute, cs);
    m_context->SetShaderResources(gpu::ShaderStage::Compute, 0, 6, smallest);
    m_context->SetUnorderedAccessBuffers(0, 1, &result);
    m_context->Dispatch(1, 1, 1);
    m_context->SetUnorderedAccessBuffers(0, 1, nullptr);
    float read[6][4] = {};
    m_context->ReadBuffer(result, 0, sizeof read, read);
    for (uint32_t face = 0; face < 6; ++face)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(read[face][c], colours[face][c], 1.5 / 255) << "face " << face << " channel " << c;

    // Level 2 of face 3 (4 x 4) is grey, level 2 of face 2 still blue.
    gpu::TextureDesc plain;
    plain.width = plain.height = 4;
    plain.format = gpu::Format::R8G8B8A8_Unorm;
    plain.bindFlags = gpu::kBindShaderResource;
    gpu::Texture2D* copy = nullptr;
    ASSERT_EQ(m_device->CreateTexture2D(plain, nullptr, 0, &copy), gpu::kOk);
    Keep(copy);
    const struct
    {
        uint32_t face;
        uint8_t rgba[4];
    } expected[] = {{3, {128, 128, 128, 255}}, {2, {0, 0, 255, 255}}};
    for (const auto& e : expected) {
        ASSERT_TRUE(m_context->CopySubresource(copy, 0, cube, e.face * kMips + 2));
        std::vector<uint8_t> pixels(4 * 4 * 4);
        ASSERT_EQ(m_context->ReadTexture(copy, pixels.data(), 16), gpu::kOk);
        for (size_t i = 0; i < pixels.size(); ++i)
            EXPECT_NEAR(pixels[i], e.rgba[i % 4], 1) << "face " << e.face << " byte " << i;
    }
    // Outside the texture: refused.
    gpu::TextureView* none = nullptr;
    EXPECT_EQ(m_device->CreateRenderTargetView(cube, gpu::Format::R8G8B8A8_Unorm, {6, 1, 0, 1}, &none),
              gpu::kErrInvalidArg);
    EXPECT_EQ(m_device->CreateShaderResourceView(cube, gpu::Format::R8G8B8A8_Unorm, {0, 1, kMips, 1}, &none),
              gpu::kErrInvalidArg);
    EXPECT_EQ(m_device->CreateRenderTargetView(cube, gpu::Format::R8G8B8A8_Unorm, {0, 2, 0, 1}, &none),
              gpu::kErrInvalidArg);
    EXPECT_EQ(none, nullptr);
}

} // namespace
