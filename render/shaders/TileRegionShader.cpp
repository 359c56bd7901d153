#include "render/shaders/TileRegionShader.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuBlendState.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDepthStencilState.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuResource.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/shaders/TileBaseShader.h"

#include <cstring>

TileRegionShader::~TileRegionShader()
{
    gpu::SafeRelease(m_overlayDepth);
    gpu::SafeRelease(m_opaqueDepth);
    gpu::SafeRelease(m_overlayBlend);
    gpu::SafeRelease(m_opaqueBlend);
}

void TileRegionShader::Load()
{
    SlotShader::Load();
    if (!g_D3DDevice || m_overlayDepth)
        return;
    using C = gpu::Comparison;
    CheckDx(g_D3DDevice->CreateDepthStencilState({true, false, C::Equal, false}, &m_overlayDepth), __FILE__, __LINE__);
    // Opening its tile's chain the region stands for the ground there: its pixels take the
    // ground's stencil reference as the base tile's would, or the lighting and sky passes, which
    // test it, take them for sky.
    gpu::DepthStencilDesc opaque{true, true, C::LessEqual, true};
    opaque.stencilReadMask = 0;
    opaque.stencilPass = gpu::StencilOp::Replace;
    CheckDx(g_D3DDevice->CreateDepthStencilState(opaque, &m_opaqueDepth), __FILE__, __LINE__);
    // Over the ground: the depth, colour and normal targets blend by the region's coverage, the
    // material targets 3 and 4 are written as they are.
    gpu::BlendDesc overlay;
    overlay.enable = true;
    overlay.src = overlay.srcAlpha = gpu::Blend::SrcAlpha;
    overlay.dest = overlay.destAlpha = gpu::Blend::InvSrcAlpha;
    overlay.blendTargets = 0x07;
    CheckDx(g_D3DDevice->CreateBlendState(overlay, &m_overlayBlend), __FILE__, __LINE__);
    CheckDx(g_D3DDevice->CreateBlendState(gpu::BlendDesc{}, &m_opaqueBlend), __FILE__, __LINE__);
}

int TileRegionShader::GetInputLayout(gpu::InputElement* elements) const
{
    return TileBaseShader::TileInputLayout(elements);
}

void TileRegionShader::AddRegion(int tile, gpu::Buffer* stream0, gpu::Buffer* stream1, gpu::Buffer* indices,
                                 uint32_t indexCount, const float record[3], const float second[3], float value,
                                 const float first[3], const Mat4& firstMatrix, const Mat4& secondMatrix,
                                 gpu::TextureView* const textures[4], bool restart)
{
    auto* item = static_cast<TileRegionItem*>(TakeItem());
    item->Reset();
    item->streams.Set(stream0, stream1, indices, indexCount);
    float* b = item->parms.block;
    std::memcpy(b, record, 12);
    b[3] = value;
    for (int k = 0; k < 4; ++k) {
        b[4 + k] = firstMatrix[k * 4 + 0];
        b[8 + k] = firstMatrix[k * 4 + 1];
        b[12 + k] = secondMatrix[k * 4 + 0];
        b[16 + k] = secondMatrix[k * 4 + 1];
    }
    std::memcpy(b + 20, first, 12);
    b[23] = 0.0f;  // dimmed drawing: the device keeps no such counter yet
    std::memcpy(b + 24, second, 12);
    b[27] = 0;
    item->parms.SetTextures(textures);
    TileParentShader::QueueChildItem(*this, tile, item, restart);
}

void TileRegionShader::Begin()
{
    CheckReload();
    TileParentShader::BindChildProgram(*this);
}

void TileRegionShader::DrawItem(ShaderItem* it)
{
    auto* item = static_cast<TileRegionItem*>(it);
    if (!item->streams.stream0 || !item->streams.stream1 || !item->streams.indices || item->streams.indexCount == 0)
        return;
    gpu::Context* c = g_D3DContext;
    const RenderContext* context = RenderContext::Current();
    // A region that opens its tile's chain has no ground under it to blend over.
    const bool opaque = item->firstOfTile || (context && context->purpose == 0x20);
    c->SetDepthStencilState(opaque ? m_opaqueDepth : m_overlayDepth, 2);
    c->SetBlendState(opaque ? m_opaqueBlend : m_overlayBlend);
    if (auto* tiles = dynamic_cast<TileParentShader*>(parent)) {
        tiles->BindStreams(item->streams.stream0, 8, item->streams.stream1, 8, item->streams.indices);
        tiles->BindTextures(item->parms.textures[0], item->parms.textures[1], item->parms.textures[2], item->parms.textures[3]);
    }
    if (constantBuffer) {
        c->UpdateBuffer(constantBuffer, item->parms.block, 0, sizeof item->parms.block);
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 2, 1, &constantBuffer);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 2, 1, &constantBuffer);
    }
    c->DrawIndexed(item->streams.indexCount, 0, 0);
}
