/*
 * Paints lying snow over the drawn geometry in a single full-screen draw. PrepareFrame brings the
 * current SnowMap up to date for the view; Draw then reads that map, its matrix, the normals, the
 * depth and gbufferB, and blends into the colour and gbufferA targets. The map is shared through
 * SnowMap::Current, and both steps test IsInPass, so neither does its work while the design has no
 * snow.
 */
#include "render/shaders/SnowShader.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDepthStencilState.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/DdsPicture.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/SnowMap.h"
#include "render/shaders/SnowParms.h"
#include "settings/Settings.h"

SnowShader::SnowShader(const ShaderSlot& row) : SlotShader(row)
{
    // A map that is already current is used as it is; otherwise this shader makes one and owns it
    // through m_ownMap.
    if (!SnowMap::Current()) {
        m_ownMap = std::make_unique<SnowMap>();
        SnowMap::SetCurrent(m_ownMap.get());
    }
    if (!g_D3DDevice)
        return;
    // Only over drawn geometry: stencil 1 or more.
    gpu::DepthStencilDesc d = {false, false, gpu::Comparison::Always, true};
    // The reference is the left side of the comparison: with reference 1, a pixel passes at
    // stencil 1, 2 or more and fails at 0.
    d.stencilFunc = gpu::Comparison::LessEqual;
    d.stencilWriteMask = 0;
    CheckDx(g_D3DDevice->CreateDepthStencilState(d, &depthStencilState), __FILE__, __LINE__);
    gpu::BlendDesc b;
    b.enable = true;
    b.src = b.srcAlpha = gpu::Blend::SrcAlpha;
    b.dest = b.destAlpha = gpu::Blend::InvSrcAlpha;
    if (gpu::Failed(g_D3DDevice->CreateBlendState(b, &blendState)))
        blendState = nullptr;
}

SnowShader::~SnowShader()
{
    gpu::SafeRelease(m_noise);
}

bool SnowShader::IsInPass() const
{
    const RenderContext* c = RenderContext::Current();
    return c && c->viewKind == 2 && (c->purpose & purposeMask) && DesignSettings().AddSnow;
}

void SnowShader::PrepareFrame()
{
    SlotShader::PrepareFrame();
    if (!IsInPass())
        return;
    if (SnowMap* map = SnowMap::Current())
        map->Update(*RenderContext::Current(), DesignSettings().SnowLevel, DesignSettings().Snowfall);
}

void SnowShader::Draw()
{
    SnowMap* map = SnowMap::Current();
    if (!IsInPass() || !map || !map->resourceView)
        return;
    RenderContext* context = RenderContext::Current();
    RenderTarget* t = context->target;
    if (!t)
        return;
    CheckReload();
    // Loaded on the first draw and kept; if the file cannot be read, a single mid-grey texel takes
    // its place and the noise is even.
    if (!m_noise) {
        DdsPicture picture;
        if (!ReadDdsPicture(L"data\\default\\noise.dds", picture))
            picture = {1, 1, 1, {0xFF808080u}};
        m_noise = CreatePictureView(picture, false);
    }
    gpu::Context* c = g_D3DContext;
    // There is no vertex buffer or layout: the vertex program has to make the three corners from
    // their index alone.
    c->SetInputLayout(nullptr);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    c->SetDepthStencilState(depthStencilState, 1);
    c->SetBlendState(blendState);
    c->SetRasterizerState(g_Device->rasterStates[1]);
    gpu::SamplerState* samplers[3] = {Sampler(0), Sampler(2), Sampler(8)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 3, samplers);
    gpu::TextureView* targets[2] = {t->colour.target, t->gbufferA.target};
    c->SetRenderTargets(2, targets, t->depthStencil);
    const SettingsValues& s = DesignSettings();
    SnowParms parms;
    parms.Fill(map->worldToMap, s.SnowLevel, s.SnowPatchSize, s.SnowPatchDensity);
    UploadConstants(&parms, sizeof parms);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    // None of these is among the two targets, as Direct3D cannot read a texture while it is bound
    // for writing.
    gpu::TextureView* sources[5] = {t->normals.resource, t->gbufferB.resource, t->linearDepth.resource,
                                    map->resourceView, m_noise};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 5, sources);
    c->Draw(3, 0);
    gpu::TextureView* none[5] = {};
    // Lets later passes bind these pictures as targets.
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 5, none);
    c->SetRenderTargets(0, nullptr, nullptr);
}
