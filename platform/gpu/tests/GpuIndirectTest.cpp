// Structured buffers with hidden counters filled by pixel programs without a render target, the
// count copied out, turned into draw arguments by a compute program and drawn indirectly, with
// the vertex program reading the records: the path the generated grass takes.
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

#include <memory>
#include <string>
#include <vector>

namespace {

// Appends one record per pixel of the scissor rectangle, at most 100: (x, y) of the pixel.
const char* const kAppend = R"(
struct Record { float2 at; float2 pad; };
RWStructuredBuffer<Record> records : register(u0);
RWStructuredBuffer<uint> tally : register(u1);
float4 VS(uint id : SV_VertexID) : SV_Position
{
    const float2 uv = float2((id << 1) & 2, id & 2);
    return float4(uv * float2(2, -2) + float2(-1, 1), 0, 1);
}
void PS(float4 pos : SV_Position)
{
    InterlockedAdd(tally[0], 1);
    const uint n = records.IncrementCounter();
    if (n < 100)
    {
        Record r;
        r.at = pos.xy;
        r.pad = float2(0, 0);
        records[n] = r;
    }
}
)";

// The count (copied into the constants) into indexed indirect arguments: six indices a quad.
const char* const kCount = R"(
RWStructuredBuffer<uint> arguments : register(u0);
cbuffer Count : register(b1) { uint gCount; uint gSpare0; uint gSpare1; uint gSpare2; };
[numthreads(1, 1, 1)]
void CS(uint3 id : SV_DispatchThreadID)
{
    arguments[0] = 6;
    arguments[1] = min(gCount, 100);
    arguments[2] = 0;
    arguments[3] = 0;
    arguments[4] = 0;
}
)";

// One 1 x 1 pixel quad per record, at the record's pixel of a 16 x 16 target.
const char* const kDraw = R"(
struct Record { float2 at; float2 pad; };
StructuredBuffer<Record> records : register(t0);
float4 VS(uint vertex : SV_VertexID, uint instance : SV_InstanceID) : SV_Position
{
    const float2 corner = float2(vertex & 1, vertex >> 1) - 0.5;
    const float2 p = records[instance].at + corner;
    return float4(p.x / 8 - 1, 1 - p.y / 8, 0, 1);
}
float4 PS() : SV_Target { return float4(0, 1, 0, 1); }
)";

// Owns what a test creates: the helpers pass their results to Keep, and m_made holds the reference
// that TearDown gives back, so the tests work with plain pointers and don't release anything
// themselves.
class GpuIndirectTest : public GpuTestDevice
{
protected:
    // The order matters: bindings are cleared first, then the objects are released, and only then
    // does the base destroy the device they came from.
    void TearDown() override
    {
        if (m_context)
            m_context->ClearState();
        for (gpu::Resource* r : m_made)
            r->Release();
        m_made.clear();
        GpuTestDevice::TearDown();
    }
    // Hands the pointer back so that creating and keeping fit in one expression. A null from a
    // failed creation is not recorded, because TearDown calls Release on every entry.
    template <class T> T* Keep(T* object)
    {
        if (object)
            m_made.push_back(object);
        return object;
    }
    // Goes from HLSL text through SPIR-V to a shader the fixture owns. Failures are EXPECTs, since
    // gtest's fatal ASSERTs need a function returning void; the test therefore runs on, and the
    // result may be null.
    gpu::Shader* Compile(const char* text, const char* entry, const char* target, gpu::ShaderStage stage)
    {
        gpu::HlslSource source;
        source.path = "indirect.s";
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
        // The blob is needed only for CreateShader, so its reference is given back here instead of
        // going into m_made.
        spirv->Release();
        return Keep(shader);
    }
    // A failed creation is recorded and gives null. Without data no contents are supplied, so a
    // caller has to clear or write the buffer before relying on them.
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
    // Fills the records over a scissor rectangle of a viewport without any target; returns
    // the count the program kept in its own tally.
    uint32_t Append(gpu::Buffer* records, gpu::Buffer* tally, const int rect[4], uint32_t initialCount)
    {
        // Compiled anew on each call and kept until TearDown, so a test that calls this five times
        // holds five pairs.
        gpu::Shader* vs = Compile(kAppend, "VS", "vs_5_0", gpu::ShaderStage::Vertex);
        gpu::Shader* ps = Compile(kAppend, "PS", "ps_5_0", gpu::ShaderStage::Pixel);
        gpu::RasterizerDesc rd;
        // The three vertices form one triangle, (-1, 1), (3, 1), (-1, -3), which covers the whole
        // viewport. Without culling its winding doesn't matter, and the scissor rectangle alone
        // decides which pixels run the program, each of them once.
        rd.cull = gpu::CullMode::None;
        rd.scissor = true;
        gpu::RasterizerState* raster = nullptr;
        EXPECT_EQ(m_device->CreateRasterizerState(rd, &raster), gpu::kOk);
        Keep(raster);
        // The tally restarts at 0 on each call, but the records are not cleared: entries past the
        // new count still hold what older draws wrote.
        m_context->ClearBufferUint(tally, 0);
        m_context->SetRenderTargets(0, nullptr, nullptr);
        m_context->SetViewport({0, 0, 16, 16, 0, 1});
        m_context->SetRasterizerState(raster);
        m_context->SetScissor(rect[0], rect[1], rect[2], rect[3]);
        m_context->SetShader(gpu::ShaderStage::Vertex, vs);
        m_context->SetShader(gpu::ShaderStage::Pixel, ps);
        // The array positions match registers u0 and u1 in kAppend. The hidden counter of the
        // records gets its start value here: with initialCount 7, four pixels take the indices 7
        // to 10 and leave the counter at 11.
        gpu::Buffer* views[2] = {records, tally};
        const uint32_t counts[2] = {initialCount, gpu::kKeepCount};
        m_context->SetUnorderedAccessBuffers(0, 2, views, counts);
        m_context->SetTopology(gpu::Topology::TriangleList);
        m_context->Draw(3, 0);
        // Both slots are emptied so that the caller can bind the records for reading, or another
        // buffer at u0.
        m_context->SetUnorderedAccessBuffers(0, 2, nullptr, nullptr);
        uint32_t kept = 0;
        m_context->ReadBuffer(tally, 0, 4, &kept);
        return kept;
    }

    std::vector<gpu::Resource*> m_made;
};

TEST_F(GpuIndirectTest, PixelProgramsCountWhatTheyAppend)
{
    // Room for 100 records of 16 bytes, two float2 each. The size, the stride and the limit of 100
    // inside kAppend have to change together.
    gpu::Buffer* records = MakeBuffer(100 * 16, gpu::kBindShaderResource | gpu::kBindUnorderedAccess,
                                      gpu::kMiscBufferStructured, 16);
    gpu::Buffer* tally = MakeBuffer(4, gpu::kBindUnorderedAccess, gpu::kMiscBufferStructured, 4);
    gpu::Buffer* copied = MakeBuffer(16, gpu::kBindConstantBuffer, 0, 0);
    ASSERT_TRUE(records->HasCounter());
    // The rectangle is left, top, right, bottom, with right and bottom outside it: {4, 5, 7, 7}
    // covers columns 4 to 6 and rows 5 to 6.
    struct Case
    {
        int rect[4];
        uint32_t initial, pixels;
    };
    // 3 x 2 pixels; 5 x 4; the whole 16 x 16 (past the 100 records, the counter still counts);
    // a start of 7 adds on to it.
    const Case cases[] = {{{4, 5, 7, 7}, 0, 6}, {{0, 0, 5, 4}, 0, 20}, {{0, 0, 16, 16}, 0, 256}, {{2, 2, 4, 4}, 7, 4}};
    for (const Case& c : cases) {
        const uint32_t pixels = Append(records, tally, c.rect, c.initial);
        EXPECT_EQ(pixels, c.pixels);
        // The tally and the hidden counter are raised by separate operations, so checking both
        // tells a wrong counter from a wrong number of fragments.
        m_context->CopyStructureCount(copied, 0, records);
        uint32_t hidden = 0;
        m_context->ReadBuffer(copied, 0, 4, &hidden);
        EXPECT_EQ(hidden, c.initial + c.pixels);
    }
    // The first case's records lie on its pixels' centres.
    const int first[4] = {4, 5, 7, 7};
    // Drawn again because the later cases wrote over the first slots of the records.
    Append(records, tally, first, 0);
    std::vector<float> at(6 * 4);
    m_context->ReadBuffer(records, 0, uint32_t(at.size() * 4), at.data());
    int inside = 0;
    // A record is four floats: x at 4 * i, y at 4 * i + 1, then padding. Pixels may append in any
    // order, so a record is tested for lying inside the rectangle, not for one given position; x
    // has to be 4.5, 5.5 or 6.5.
    for (int i = 0; i < 6; ++i) {
        const float x = at[size_t(i) * 4], y = at[size_t(i) * 4 + 1];
        inside += x > 4 && x < 7 && y > 5 && y < 7 && x - int(x) == 0.5f ? 1 : 0;
    }
    EXPECT_EQ(inside, 6);
}

TEST_F(GpuIndirectTest, ComputeWrittenArgumentsDrawOneQuadPerRecord)
{
    gpu::Buffer* records = MakeBuffer(100 * 16, gpu::kBindShaderResource | gpu::kBindUnorderedAccess,
                                      gpu::kMiscBufferStructured, 16);
    gpu::Buffer* tally = MakeBuffer(4, gpu::kBindUnorderedAccess, gpu::kMiscBufferStructured, 4);
    gpu::Buffer* copied = MakeBuffer(16, gpu::kBindConstantBuffer, 0, 0);
    // Five uints in the order the indirect draw reads them: index count, instance count, first
    // index, base vertex, first instance. Zeros mean that nothing is drawn until the compute
    // program has filled them.
    const uint32_t none[5] = {0, 0, 0, 0, 0};
    gpu::Buffer* arguments = MakeBuffer(20, gpu::kBindUnorderedAccess, gpu::kMiscDrawIndirectArgs, 0, none);
    std::vector<uint32_t> quads;
    // Corners 0, 2, 3 and 0, 3, 1 make two triangles sharing the diagonal from 0 to 3. With six
    // indices from index 0, every instance sees vertex numbers 0 to 3, the range the corner
    // arithmetic in kDraw expects.
    for (uint32_t k = 0; k < 100; ++k)
        for (uint32_t i : {0u, 2u, 3u, 0u, 3u, 1u})
            quads.push_back(4 * k + i);
    // Created directly because MakeBuffer sets no usage; an immutable buffer has to receive its
    // contents at creation.
    gpu::BufferDesc indexDesc;
    indexDesc.byteWidth = uint32_t(quads.size() * 4);
    indexDesc.usage = gpu::Usage::Immutable;
    indexDesc.bindFlags = gpu::kBindIndexBuffer;
    gpu::Buffer* indices = nullptr;
    ASSERT_EQ(m_device->CreateBuffer(indexDesc, quads.data(), &indices), gpu::kOk);
    Keep(indices);
    gpu::Shader* count = Compile(kCount, "CS", "cs_5_0", gpu::ShaderStage::Compute);
    gpu::Shader* vs = Compile(kDraw, "VS", "vs_5_0", gpu::ShaderStage::Vertex);
    gpu::Shader* ps = Compile(kDraw, "PS", "ps_5_0", gpu::ShaderStage::Pixel);
    gpu::TextureDesc td;
    td.width = td.height = 16;
    td.format = gpu::Format::R8G8B8A8_Unorm;
    td.bindFlags = gpu::kBindRenderTarget | gpu::kBindShaderResource;
    gpu::Texture2D* target = nullptr;
    ASSERT_EQ(m_device->CreateTexture2D(td, nullptr, 0, &target), gpu::kOk);
    Keep(target);
    gpu::TextureView* targetView = nullptr;
    ASSERT_EQ(m_device->CreateRenderTargetView(target, td.format, &targetView), gpu::kOk);
    Keep(targetView);

    gpu::RasterizerDesc rd;
    rd.cull = gpu::CullMode::None;
    gpu::RasterizerState* twoSided = nullptr;
    ASSERT_EQ(m_device->CreateRasterizerState(rd, &twoSided), gpu::kOk);
    Keep(twoSided);
    struct Case
    {
        int rect[4];
        uint32_t instances;
    };
    // 12 pixels; then 256 appended of which the arguments keep the 100 the buffer holds.
    for (const Case& c : {Case{{3, 3, 7, 6}, 12}, Case{{0, 0, 16, 16}, 100}}) {
        // Append leaves its own shaders and rasterizer state bound and no render target, so each
        // round sets all of these again before its draw.
        Append(records, tally, c.rect, 0);
        // Has to come between the append and the dispatch: the compute program learns the count
        // only from this buffer at b1. A count of 256 becomes min(256, 100) = 100 instances.
        m_context->CopyStructureCount(copied, 0, records);
        m_context->SetShader(gpu::ShaderStage::Compute, count);
        m_context->SetConstantBuffers(gpu::ShaderStage::Compute, 1, 1, &copied);
        m_context->SetUnorderedAccessBuffers(0, 1, &arguments, nullptr);
        m_context->Dispatch(1, 1, 1);
        m_context->SetUnorderedAccessBuffers(0, 1, nullptr, nullptr);
        uint32_t written[5] = {};
        m_context->ReadBuffer(arguments, 0, 20, written);
        EXPECT_EQ(written[0], 6u);
        EXPECT_EQ(written[1], c.instances);
        EXPECT_EQ(written[2] + written[3] + written[4], 0u);

        const float black[4] = {0, 0, 0, 0};
        // Clearing in each round keeps the first round's 12 green pixels out of the second round's
        // count.
        m_context->ClearRenderTarget(targetView, black);
        m_context->SetRenderTargets(1, &targetView, nullptr);
        m_context->SetViewport({0, 0, 16, 16, 0, 1});
        m_context->SetRasterizerState(twoSided);
        // No vertex data is fed in: the program builds positions from the vertex and instance
        // numbers and the records at t0. The record (3.5, 3.5) with corner (-0.5, -0.5) gives p =
        // (3, 3) and the clip position (-0.625, 0.625), the top left of pixel (3, 3).
        m_context->SetInputLayout(nullptr);
        m_context->SetShader(gpu::ShaderStage::Vertex, vs);
        m_context->SetShader(gpu::ShaderStage::Pixel, ps);
        m_context->SetShaderResourceBuffers(gpu::ShaderStage::Vertex, 0, 1, &records);
        m_context->SetIndexBuffer(indices, gpu::Format::R32_Uint, 0);
        m_context->SetTopology(gpu::Topology::TriangleList);
        m_context->DrawIndexedInstancedIndirect(arguments, 0);
        // Taken off t0 because the next round's Append binds the same buffer for writing.
        m_context->SetShaderResourceBuffers(gpu::ShaderStage::Vertex, 0, 1, nullptr);
        m_context->SetRenderTargets(0, nullptr, nullptr);
        std::vector<uint32_t> pixels(256);
        // A row is 64 bytes: 16 texels of four bytes.
        ASSERT_EQ(m_context->ReadTexture(target, pixels.data(), 64), gpu::kOk);
        uint32_t green = 0;
        for (uint32_t p : pixels)
            green += (p & 0x00FF00u) == 0x00FF00u ? 1 : 0;
        // Each record's quad covers exactly its own pixel.
        EXPECT_EQ(green, c.instances);
    }
}

} // namespace
