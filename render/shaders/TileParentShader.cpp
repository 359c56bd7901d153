/*
 * Sorts queued items into one linked chain per terrain tile and draws the chains in tile order.
 * Children enter items through QueueChildItem, which notes the owning child, and QueueTileItem
 * links them. DrawFrame then binds the frame's state and walks the chains, handing each item back
 * to its child. The last bound buffers and pictures are remembered between items, so that
 * BindStreams and BindTextures can skip repeats.
 */
#include "render/shaders/TileParentShader.h"

#include "render/shaders/ChildShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"

#include <algorithm>

void TileParentShader::PrepareFrame()
{
    Shader::PrepareFrame();
    // The chains hold bare pointers to queued items, so they are emptied along with the frame's
    // queue; the vectors keep their size.
    std::fill(m_heads.begin(), m_heads.end(), nullptr);
    std::fill(m_tails.begin(), m_tails.end(), nullptr);
}

void TileParentShader::Flush()
{
    Shader::Flush();
    std::fill(m_heads.begin(), m_heads.end(), nullptr);
    std::fill(m_tails.begin(), m_tails.end(), nullptr);
}

void TileParentShader::QueueTileItem(int tile, TileItem* item, bool restart)
{
    // A negative tile means no chain: the item goes back to the free list undrawn, and the caller
    // must not use it afterwards.
    if (tile < 0) {
        item->Reset();
        freeItems.InsertBefore(item, nullptr);
        return;
    }
    // The tile count follows the terrain; a larger grid grows the chains before its first item.
    if (static_cast<size_t>(tile) >= m_heads.size()) {
        // Heads and tails grow together: tile 9 with 4 chains makes both 10 long, the new ones
        // empty.
        m_heads.resize(static_cast<size_t>(tile) + 1, nullptr);
        m_tails.resize(static_cast<size_t>(tile) + 1, nullptr);
    }
    Shader::QueueItem(item);
    item->nextInTile = nullptr;
    // With A and B chained, a restarting C becomes both head and tail; A and B stay in the queue
    // but are no longer reached by DrawChains. The firstOfTile mark makes a region draw opaque.
    if (!m_heads[tile] || (restart && tile != 0)) {
        item->firstOfTile = true;
        m_heads[tile] = m_tails[tile] = item;
        return;
    }
    item->firstOfTile = false;
    m_tails[tile]->nextInTile = item;
    m_tails[tile] = item;
}

void TileParentShader::ForgetBindings()
{
    m_stream0 = m_stream1 = m_indices = nullptr;
    std::fill(std::begin(m_textures), std::end(m_textures), nullptr);
}

void TileParentShader::BindStreams(gpu::Buffer* stream0, uint32_t stride0, gpu::Buffer* stream1, uint32_t stride1,
                             gpu::Buffer* indices)
{
    gpu::Context* c = g_D3DContext;
    const uint32_t offsets[2] = {0, 0};
    if (stream1) {
        // Only pointers are compared, so a given buffer has to come with the same stride each
        // time.
        if (stream0 != m_stream0 && stream1 != m_stream1) {
            gpu::Buffer* both[2] = {stream0, stream1};
            const uint32_t strides[2] = {stride0, stride1};
            c->SetVertexBuffers(0, 2, both, strides, offsets);
        } else if (stream0 != m_stream0) {
            c->SetVertexBuffers(0, 1, &stream0, &stride0, offsets);
        } else if (stream1 != m_stream1) {
            c->SetVertexBuffers(1, 1, &stream1, &stride1, offsets);
        }
        m_stream1 = stream1;
    } else {
        c->SetVertexBuffers(0, 1, &stream0, &stride0, offsets);
        // Forgetting stream 1 makes the next two-stream item bind it again.
        m_stream1 = nullptr;
    }
    m_stream0 = stream0;
    if (indices != m_indices) {
        c->SetIndexBuffer(indices, gpu::Format::R32_Uint, 0);
        m_indices = indices;
    }
}

void TileParentShader::BindTextures(gpu::TextureView* t0, gpu::TextureView* t1, gpu::TextureView* t2, gpu::TextureView* t3)
{
    gpu::Context* c = g_D3DContext;
    // The first three pictures are bound as a group: a change in t1 alone rebinds resources 3 to
    // 5, a change in t3 alone only resource 6.
    const bool firstThree = t0 != m_textures[0] || t1 != m_textures[1] || t2 != m_textures[2];
    const bool fourth = t3 != m_textures[3];
    if (!firstThree && !fourth)
        return;
    if (!firstThree) {
        c->SetShaderResources(gpu::ShaderStage::Pixel, 6, 1, &t3);
    } else {
        gpu::TextureView* views[4] = {t0, t1, t2, t3};
        c->SetShaderResources(gpu::ShaderStage::Pixel, 3, fourth ? 4 : 3, views);
    }
    m_textures[0] = t0;
    m_textures[1] = t1;
    m_textures[2] = t2;
    m_textures[3] = t3;
}

void TileParentShader::DrawChains()
{
    // No child has index -1, so the first item gets its Begin. The value carries over from tile to
    // tile: if tile 0 ends with a region and tile 1 starts with one, Begin is not repeated.
    int previous = -1;
    for (TileItem* head : m_heads) {
        for (TileItem* item = head; item; item = static_cast<TileItem*>(item->nextInTile)) {
            if (item->childIndex < 0 || static_cast<size_t>(item->childIndex) >= children.size())
                continue;
            auto* child = static_cast<ChildShader*>(children[static_cast<size_t>(item->childIndex)]);
            if (child->GetIndex() != previous) {
                child->Begin();
                previous = child->GetIndex();
            }
            child->DrawItem(item);
        }
    }
}

void TileParentShader::QueueChildItem(Shader& child, int tile, TileItem* item, bool restart)
{
    // This is the child's position in the parent's list: with a first child index of 40, child 41
    // gets 1. DrawChains looks the child up by it, so children must be adopted in slot order.
    item->childIndex = child.parent ? child.GetIndex() - child.parent->GetFirstChildIndex() : 0;
    if (auto* tiles = dynamic_cast<TileParentShader*>(child.parent))
        tiles->QueueTileItem(tile, item, restart);
    else
        child.Shader::QueueItem(item);
}

void TileParentShader::BindChildProgram(const Shader& child)
{
    gpu::Context* c = g_D3DContext;
    const RenderContext* context = RenderContext::Current();
    c->SetInputLayout(child.inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, child.vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, child.pixelProgram);
    // Back faces culled; a mirrored view turns faces over.
    c->SetRasterizerState(g_Device->rasterStates[context && context->mirrored ? 2 : 0]);
}

void TileParentShader::DrawFrame()
{
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    BeginFrame();
    gpu::SamplerState* samplers[2] = {Sampler(0), Sampler(2)};
    g_D3DContext->SetSamplers(gpu::ShaderStage::Pixel, 0, 2, samplers);
    // BeginFrame and earlier passes may have bound other things, so nothing remembered can be
    // relied on here.
    ForgetBindings();
    DrawChains();
    // Clearing resources 0 to 7 covers the ground's 0 to 2 and the items' 3 to 6, so none stays
    // bound for reading when a later pass renders into it.
    gpu::TextureView* none[8] = {};
    g_D3DContext->SetShaderResources(gpu::ShaderStage::Pixel, 0, 8, none);
}
