/*
 * Queues terrain tiles with their grass kind and paints them into the map in queue order. AddTile
 * packs a tile's constants into 96 bytes and stores its buffers and pictures in an item; DrawTiles
 * later walks the queue and rebinds streams, indices and pictures only when they differ from the
 * previous tile's. DrawTiles does not take items off the queue.
 */
#include "render/shaders/GrassMapTileShader.h"

#include "core/CheckDx.h"
#include "core/Log.h"
#include "core/Mat4.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDepthStencilState.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuRasterizerState.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/DdsPicture.h"
#include "render/Device.h"
#include "render/shaders/GrassMapTileItem.h"
#include "render/shaders/TileBaseShader.h"

#include <cstring>

namespace {
const wchar_t* const kDitherNoise = L"data\\default\\dithernoise.dds";
}

GrassMapTileShader::~GrassMapTileShader()
{
    gpu::SafeRelease(m_depth);
    gpu::SafeRelease(m_twoSided);
    gpu::SafeRelease(m_ditherNoise);
}

void GrassMapTileShader::Load()
{
    SlotShader::Load();
    // m_depth doubles as the sign that both states exist, so a reload of the programs does not
    // create them again.
    if (!g_D3DDevice || m_depth)
        return;
    // Later tiles paint over earlier ones wherever they cover: the last region queued wins.
    gpu::DepthStencilDesc depth;
    depth.depthFunc = gpu::Comparison::Always;
    CheckDx(g_D3DDevice->CreateDepthStencilState(depth, &m_depth), __FILE__, __LINE__);
    gpu::RasterizerDesc raster;
    raster.cull = gpu::CullMode::None;
    CheckDx(g_D3DDevice->CreateRasterizerState(raster, &m_twoSided), __FILE__, __LINE__);
}

ShaderItem* GrassMapTileShader::CreateItem() { return new GrassMapTileItem(); }

int GrassMapTileShader::GetInputLayout(gpu::InputElement* elements) const
{
    // The layout is shared with the terrain's own shader because the tiles bring the terrain's
    // vertex buffers.
    return TileBaseShader::TileInputLayout(elements);
}

void GrassMapTileShader::AddTile(const void* region, gpu::Buffer* positions, gpu::Buffer* heights,
                                 gpu::Buffer* indices, uint32_t indexCount, const float record[3], int32_t kind,
                                 const Mat4& regionTransform, const Mat4& cellTransform,
                                 gpu::TextureView* regionTexture, gpu::TextureView* cellTexture)
{
    auto* item = static_cast<GrassMapTileItem*>(TakeItem());
    if (!item)
        return;
    // A reused item may still hold an earlier tile's references; they are dropped before new ones
    // are set.
    item->Reset();
    item->region = region;
    item->streams.Set(positions, heights, indices, indexCount);
    // Byte layout: origin at 0, kind at 12, sixteen floats of transform columns at 16, dim value
    // at 80. Bytes 84 to 95 stay zero from the memset.
    uint8_t* b = item->parms.bytes;
    std::memset(b, 0, sizeof item->parms.bytes);
    std::memcpy(b, record, 12);
    std::memcpy(b + 12, &kind, 4);
    float columns[16];
    // Gathers the first two columns of each matrix, so that each lands in one four-float register.
    // For the region's first column, elements 0, 4, 8 and 12 go to columns[0] to columns[3].
    for (int k = 0; k < 4; ++k) {
        columns[k] = regionTransform[k * 4 + 0];
        columns[4 + k] = regionTransform[k * 4 + 1];
        columns[8 + k] = cellTransform[k * 4 + 0];
        columns[12 + k] = cellTransform[k * 4 + 1];
    }
    std::memcpy(b + 16, columns, sizeof columns);
    // Dimmed drawing passes 16/255, about 0.063; otherwise the value is zero.
    const float dim = g_Device && g_Device->dimmedDrawing > 0 ? 16.0f / 255.0f : 0.0f;
    std::memcpy(b + 80, &dim, 4);
    item->parms.SetTextures(regionTexture, cellTexture);
    QueueItem(item);
}

void GrassMapTileShader::DrawTiles(gpu::TextureView* mapTarget, gpu::TextureView* mapDepth)
{
    // Cleared ahead of the early return, so a call that draws nothing reports zero and not the
    // previous figure.
    tilesDrawn = 0;
    if (queued.Empty() || !g_Device || !vertexProgram || !pixelProgram)
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    c->SetDepthStencilState(m_depth, 0);
    c->SetBlendState(blendState);
    c->SetRasterizerState(m_twoSided);
    // The flag is set before the attempt, so a missing file is read and logged once and not on
    // every call.
    if (!m_triedDitherNoise) {
        m_triedDitherNoise = true;
        DdsPicture picture;
        if (ReadDdsPicture(kDitherNoise, picture))
            m_ditherNoise = CreatePictureView(picture, false);
        else
            Log("Cannot read data\\default\\dithernoise.dds");
    }
    // Slot 2 lies beyond the two pictures the loop changes, so one binding serves all tiles. If
    // the file could not be read, a null view is bound.
    c->SetShaderResources(gpu::ShaderStage::Pixel, 2, 1, &m_ditherNoise);
    gpu::SamplerState* samplers[3] = {Sampler(0), Sampler(2), Sampler(4)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 3, samplers);
    c->SetRenderTargets(1, &mapTarget, mapDepth);
    gpu::Buffer *stream0 = nullptr, *stream1 = nullptr, *indexBuffer = nullptr;
    gpu::TextureView* cached[2] = {nullptr, nullptr};
    bool first = true;
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<GrassMapTileItem*>(it);
        const TileStreamRefs& s = item->streams;
        if (!s.stream0 || !s.indices || s.indexCount == 0)
            continue;
        // All tiles share one constant buffer, so it has to be refilled before each draw.
        UploadConstants(item->parms.bytes, sizeof item->parms.bytes);
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
        // The first drawn tile binds everything regardless of the comparison. Its pictures may be
        // null like the cached values, and without the flag the slots would then keep what an
        // earlier pass left there.
        if (first || s.stream0 != stream0 || s.stream1 != stream1) {
            gpu::Buffer* buffers[2] = {s.stream0, s.stream1};
            const uint32_t strides[2] = {8, 8}, offsets[2] = {0, 0};
            // A tile without a second stream binds only the first buffer.
            c->SetVertexBuffers(0, s.stream1 ? 2 : 1, buffers, strides, offsets);
            stream0 = s.stream0;
            stream1 = s.stream1;
        }
        if (first || s.indices != indexBuffer) {
            c->SetIndexBuffer(s.indices, gpu::Format::R32_Uint, 0);
            indexBuffer = s.indices;
        }
        if (first || item->parms.textures[0] != cached[0] || item->parms.textures[1] != cached[1]) {
            c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, item->parms.textures);
            cached[0] = item->parms.textures[0];
            cached[1] = item->parms.textures[1];
        }
        first = false;
        c->DrawIndexed(s.indexCount, 0, 0);
        ++tilesDrawn;
    }
    // Detaches the depth view but leaves the map target bound.
    c->SetRenderTargets(1, &mapTarget, nullptr);
    gpu::TextureView* none[4] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, none);
}
