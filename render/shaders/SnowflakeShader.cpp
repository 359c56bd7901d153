/*
 * Draws the falling flakes as one indexed batch of quads. Draw asks the current SnowMap for its
 * SnowEffect, has that build the corners for this camera, copies them into one of two vertex
 * buffers and draws into the hdr target. The snow map also supplies the matrix and the picture
 * given to the flake programs, so without a map or an effect nothing is drawn. Moving the flakes
 * is not done here: the quads show them as the effect's last Step left them.
 */
#include "render/shaders/SnowflakeShader.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/DdsPicture.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/SnowMap.h"
#include "render/shaders/SnowEffect.h"
#include "render/shaders/SnowParms.h"
#include "settings/Settings.h"

#include <cstring>

SnowflakeShader::SnowflakeShader(const ShaderSlot& row) : SlotShader(row)
{
    if (!g_D3DDevice)
        return;
    // Both geometries hold a full set of flakes, but Draw takes the index buffer from the first
    // alone.
    m_geoms[0] = std::make_unique<SnowflakeGeom>(SnowEffect::kFlakes, true);
    m_geoms[1] = std::make_unique<SnowflakeGeom>(SnowEffect::kFlakes, false);
}

SnowflakeShader::~SnowflakeShader()
{
    gpu::SafeRelease(m_flake);
}

int SnowflakeShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSA", 0, gpu::Format::R32G32B32A32_Float, 0, 0};
    // Starts at byte 16, after x, y, z and alpha of SnowflakeVertex.
    elements[1] = {"UV", 0, gpu::Format::R32G32_Float, 0, 16};
    return 2;
}

bool SnowflakeShader::IsInPass() const
{
    const RenderContext* c = RenderContext::Current();
    const SettingsValues& s = DesignSettings();
    // Asks for more than the lying snow does: AddSnow with a Snowfall of 0 gives a snow cover but
    // no flakes.
    return c && c->viewKind == 2 && (c->purpose & purposeMask) && s.AddSnow && s.Snowfall > 0;
}

void SnowflakeShader::Draw()
{
    SnowMap* map = SnowMap::Current();
    SnowEffect* effect = map ? map->ResolveEffect() : nullptr;
    RenderContext* context = RenderContext::Current();
    if (!effect || !IsInPass() || !context || !context->target || !m_geoms[0] || !m_geoms[1])
        return;
    CheckReload();
    const std::vector<SnowflakeVertex>& vertices = effect->BuildVertices(*context, DesignSettings().Snowfall);
    gpu::Context* c = g_D3DContext;
    SnowflakeGeom& geom = *m_geoms[turn];
    // Goes from 0 to 1 and back, ahead of the mapping, so the turn passes on even when Map fails.
    turn ^= 1;
    gpu::Mapped mapped{};
    if (gpu::Failed(c->Map(geom.vertexBuffer, gpu::MapKind::WriteDiscard, &mapped)))
        return;
    // BuildVertices returns four corners per flake even when the flakes are not yet made, so this
    // is 10000 vertices of 24 bytes, 240000 bytes in all.
    std::memcpy(mapped.data, vertices.data(), vertices.size() * sizeof(SnowflakeVertex));
    c->Unmap(geom.vertexBuffer);

    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    c->SetDepthStencilState(depthStencilState, 0);
    c->SetBlendState(blendState);
    c->SetRasterizerState(g_Device->rasterStates[1]);
    SnowflakeParms parms;
    parms.Fill(map->worldToMap);
    UploadConstants(&parms, sizeof parms);
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    gpu::SamplerState* samplers[3] = {Sampler(0), Sampler(2), Sampler(8)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 3, samplers);
    RenderTarget* t = context->target;
    c->SetRenderTargets(1, &t->hdr.target, t->depthStencil);
    if (!m_flake) {
        DdsPicture picture;
        if (!ReadDdsPicture(L"data\\effect\\snowflake.dds", picture))
            picture = {1, 1, 1, {0xFFFFFFFFu}};
        m_flake = CreatePictureView(picture, false);
    }
    gpu::TextureView* sources[2] = {m_flake, map->resourceView};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, sources);
    const uint32_t stride = sizeof(SnowflakeVertex), offset = 0;
    c->SetVertexBuffers(0, 1, &geom.vertexBuffer, &stride, &offset);
    c->SetIndexBuffer(m_geoms[0]->indexBuffer, gpu::Format::R32_Uint, 0);
    // Six indices per flake, for two triangles: 15000.
    c->DrawIndexed(uint32_t(SnowEffect::kFlakes) * 6, 0, 0);
    gpu::TextureView* none[2] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, none);
    c->SetRenderTargets(0, nullptr, nullptr);
}
