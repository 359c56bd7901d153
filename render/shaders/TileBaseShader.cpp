/*
 * Queues visible ground tiles and draws each from two constant blocks: the texture transforms
 * shared by the frame in slot 1, the tile's own origin in slot 2. SetGround stores the pictures
 * and transforms, AddTile fills an item and passes it to the parent's chain, and the parent later
 * calls Begin ahead of a run of items and DrawItem for each one. BindFrame uploads whatever
 * SetGround stored last, so that call has to come before the drawing.
 */
#include "render/shaders/TileBaseShader.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuResource.h"
#include "render/Device.h"
#include "render/RenderContext.h"

#include <cstring>

TileBaseShader::~TileBaseShader() { gpu::SafeRelease(m_tileBuffer); }

void TileBaseShader::Load()
{
    SlotShader::Load();
    // A second load keeps the tile buffer that exists, so it is neither leaked nor replaced.
    if (!g_D3DDevice || m_tileBuffer)
        return;
    gpu::BufferDesc desc;
    desc.byteWidth = 16;
    desc.bindFlags = gpu::kBindConstantBuffer;
    CheckDx(g_D3DDevice->CreateBuffer(desc, nullptr, &m_tileBuffer), __FILE__, __LINE__);
}

int TileBaseShader::TileInputLayout(gpu::InputElement* elements)
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32_Float, 0, 0};
    elements[1] = {"HEIGHT", 0, gpu::Format::R32_Float, 1, 0};
    // The Uint format hands the program raw integers from 0 to 255, not fractions, so the normal
    // has to be unpacked there.
    elements[2] = {"TNORMAL", 0, gpu::Format::R8G8B8A8_Uint, 1, 4};
    return 3;
}

void TileBaseShader::SetGround(gpu::TextureView* base, gpu::TextureView* detail, gpu::TextureView* farDetail,
                               const Mat4& large, const Mat4& small)
{
    // The views are kept as bare pointers without a reference, so the caller must keep them alive
    // until the tiles are drawn.
    m_textures[0] = base;
    m_textures[1] = detail;
    m_textures[2] = farDetail;
    // Columns 0 and 1 of each transform: u and v as dot products with (x, y, z, 1).
    for (int k = 0; k < 4; ++k) {
        // The fourth element of each group is the offset: k = 3 puts large[12] into m_frame[3] and
        // large[13] into m_frame[7].
        m_frame[k] = large[k * 4 + 0];
        m_frame[4 + k] = large[k * 4 + 1];
        m_frame[8 + k] = small[k * 4 + 0];
        m_frame[12 + k] = small[k * 4 + 1];
    }
}

void TileBaseShader::AddTile(int tile, gpu::Buffer* stream0, gpu::Buffer* stream1, gpu::Buffer* indices,
                             uint32_t indexCount, const float origin[3])
{
    auto* item = static_cast<TileBaseItem*>(TakeItem());
    item->Reset();
    item->streams.Set(stream0, stream1, indices, indexCount);
    // The item's Reset releases the streams only and leaves the block as it was, so all four
    // floats are written here.
    std::memcpy(item->parms.block, origin, 12);
    item->parms.block[3] = 0;
    TileParentShader::QueueChildItem(*this, tile, item);
}

void TileBaseShader::Begin()
{
    TileParentShader::BindChildProgram(*this);
    gpu::Context* c = g_D3DContext;
    RenderContext* context = RenderContext::Current();
    // Ground pixels carry stencil 2, as highlighted meshes do, so that accents draw over them.
    c->SetDepthStencilState(depthStencilState, context && context->purpose == 0x20 ? 0 : 2);
    c->SetBlendState(blendState);
    // Another child may have bound its own constants to slot 1 since the frame began.
    BindFrame();
    if (auto* tiles = dynamic_cast<TileParentShader*>(parent))
        tiles->ForgetBindings();
}

void TileBaseShader::BindFrame()
{
    gpu::Context* c = g_D3DContext;
    if (constantBuffer) {
        c->UpdateBuffer(constantBuffer, m_frame, 0, sizeof m_frame);
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    }
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 3, m_textures);
}

void TileBaseShader::DrawItem(ShaderItem* it)
{
    auto* item = static_cast<TileBaseItem*>(it);
    // An incomplete tile is skipped before anything is bound, which leaves the parent's remembered
    // bindings true.
    if (!item->streams.stream0 || !item->streams.stream1 || !item->streams.indices || item->streams.indexCount == 0)
        return;
    gpu::Context* c = g_D3DContext;
    if (auto* tiles = dynamic_cast<TileParentShader*>(parent)) {
        tiles->BindStreams(item->streams.stream0, 8, item->streams.stream1, 8, item->streams.indices);
    } else {
        gpu::Buffer* streams[2] = {item->streams.stream0, item->streams.stream1};
        const uint32_t strides[2] = {8, 8}, offsets[2] = {0, 0};
        c->SetVertexBuffers(0, 2, streams, strides, offsets);
        c->SetIndexBuffer(item->streams.indices, gpu::Format::R32_Uint, 0);
    }
    if (m_tileBuffer) {
        // One buffer serves all tiles, so it must be refilled right before each draw.
        c->UpdateBuffer(m_tileBuffer, item->parms.block, 0, 16);
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 2, 1, &m_tileBuffer);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 2, 1, &m_tileBuffer);
    }
    c->DrawIndexed(item->streams.indexCount, 0, 0);
}
