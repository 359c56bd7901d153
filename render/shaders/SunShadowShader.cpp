/*
 * Writes the sun's shadow mask into ldrScratch from the depth, the normals and the four cascade
 * maps. SunLightShader calls ApplyShadowPass before its own pass reads that mask; the pass is
 * skipped until the cascades are enabled and the view's feature bit is set.
 */
#include "render/shaders/SunShadowShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"

#include <cstring>

void SunShadowParms::Fill(const Mat4 matrices[4], int32_t mapSize)
{
    for (int i = 0; i < 4; ++i) {
        // The transpose works in place, so it is done on a copy.
        Mat4 t = matrices[i];
        Mat4Transpose(t);
        std::memcpy(cascades[i], t.m, sizeof t.m);
    }
    // A size of 0 would divide by zero and counts as 1. For 2048 the edge is 2043 / 2048, about
    // 0.998.
    const float s = float(mapSize > 0 ? mapSize : 1);
    fourTexels = 4 / s;
    edge = (s - 5) / s;
    size = s;
    texel = 1 / s;
}

void SunShadowShader::ApplyShadowPass()
{
    const RenderContext* context = RenderContext::Current();
    if (!enabled || !context || !context->target || !(context->lighting.featureFlags & 0x100))
        return;
    CheckReload();
    RenderTarget* t = context->target;
    gpu::Context* c = g_D3DContext;
    BindStencilledPass(t->ldrScratch.target, t->depthStencil, 8);
    parms.Fill(cascades, g_Device->cascadeSize);
    UploadConstants(&parms, sizeof parms);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 3, 1, &constantBuffer);
    gpu::TextureView* resources[6] = {t->linearDepth.resource, t->normals.resource};
    for (int i = 0; i < 4; ++i)
        resources[2 + i] = g_Device->cascadeViews[i];
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 6, resources);
    c->Draw(3, 0);
    gpu::TextureView* none[6] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 6, none);
    UnbindTargets();
}
