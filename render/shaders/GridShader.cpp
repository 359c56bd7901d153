#include "render/shaders/GridShader.h"

#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTypes.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/GridMaskShader.h"
#include "render/shaders/GridParms.h"
#include "render/shaders/GridPlaneShader.h"
#include "render/shaders/WaterDraw.h"
#include "render/shaders/WaterPoolItem.h"
#include "settings/Settings.h"

namespace {
constexpr int kAnisotropicClampSampler = 2;
constexpr int kWalkthroughMode = 1;
constexpr int kNoGridMode = 4;
constexpr int kPoolWaterSlot = 48, kPoolMaskSlot = 140;
constexpr int kTwoSidedRaster = 1;

void BindFullScreenPass(Shader& shader, gpu::Topology topology)
{
    shader.BindScreenPass(topology);
    gpu::SamplerState* sampler = Shader::Sampler(kAnisotropicClampSampler);
    g_D3DContext->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
}

// A pond's basin is ground, drawn before the grid, and its water comes only in the water block,
// where it refracts the lit ground, lines and all: the pond showed the grid through its water
// while a pool's basin, a mesh drawn after the grid, hides it. The water surfaces queued for this
// frame clear the coverage where they lie in front of the ground drawn so far, so any standing
// water hides the grid as the pool's does. The pools' mask program writes (0, value, 0, 1); with
// the value 0 and all channels written it leaves no line.
void ClearCoverageUnderWater(RenderTarget& set, gpu::BlendState* allChannels)
{
    Shader* pools = g_Device->GetShader(kPoolWaterSlot);
    Shader* masks = g_Device->GetShader(kPoolMaskSlot);
    if (!pools || pools->queued.Empty() || !pools->IsInPass() || !masks || !masks->vertexProgram ||
        !masks->constantBuffer || !set.depthStencil)
        return;
    gpu::Context* c = g_D3DContext;
    c->SetRenderTargets(1, &set.ldrScratch.target, set.depthStencil);
    BindWaterPass(*masks, kTwoSidedRaster);
    c->SetBlendState(allChannels);
    const float none[4] = {0, 0, 0, 0};
    masks->UploadConstants(none, sizeof none);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &masks->constantBuffer);
    for (ShaderItem* it = pools->queued.head; it; it = it->next)
        DrawWaterSurface(static_cast<WaterPoolItem*>(it)->geometry, 20);
    c->SetRenderTargets(0, nullptr, nullptr);
}

void UnbindResources(int count)
{
    gpu::TextureView* none[2] = {};
    g_D3DContext->SetShaderResources(gpu::ShaderStage::Pixel, 0, uint32_t(count), none);
}
} // namespace

bool GridShader::IsInPass() const
{
    const RenderContext* context = RenderContext::Current();
    if (!context || context->lighting.mode == kNoGridMode)
        return false;
    const SettingsValues& settings = DesignSettings();
    // On paper (a print or the plan's export) the page set-up alone decides.
    if (g_Device && g_Device->printing && !g_Device->screenLook)
        return settings.PrintGrid && Shader::IsInPass();
    if (g_Device && g_Device->offlineRender && !g_Device->screenLook && settings.PrintGrid)
        return Shader::IsInPass();
    return context->lighting.mode != kWalkthroughMode && settings.ShowGrid && Shader::IsInPass();
}

void GridShader::Draw()
{
    RenderContext* context = RenderContext::Current();
    if (!IsInPass() || !context || !context->target || !g_Device)
        return;
    CheckReload();
    const SettingsValues& settings = DesignSettings();
    float width = 0, length = 0;
    ComputeLotSize(settings, width, length);
    const bool plane = context->viewKind != 2 || settings.PlanarGrid;
    GridParms parms;
    if (!constantBuffer || !parms.Build(settings, width, length, plane))
        return;
    gpu::Context* c = g_D3DContext;
    UploadConstants(&parms, sizeof parms);
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    RenderTarget& set = *context->target;
    if (plane) {
        if (Shader* grid = g_Device->GetShader(GridPlaneShader::kSlot))
            grid->Draw();
        return;
    }
    auto* mask = g_Device->GetShader(GridMaskShader::kSlot);
    if (!mask || !set.ldrScratch.target)
        return;
    mask->Draw();
    ClearCoverageUnderWater(set, mask->blendState);
    // The coverage just written, laid over the colour.
    BindFullScreenPass(*this, gpu::Topology::TriangleList);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    gpu::TextureView* colour = set.colour.target;
    c->SetRenderTargets(1, &colour, nullptr);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &set.ldrScratch.resource);
    c->Draw(3, 0);
    UnbindResources(1);
    // The scratch is borrowed: later passes of the frame (the sun's shadow mask above all) take
    // it as the frame cleared it.
    const float frameClear[4] = {1, 0, 1, 0};
    c->ClearRenderTarget(set.ldrScratch.target, frameClear);
}
