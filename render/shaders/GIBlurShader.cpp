/*
 * Blurs in four rounds, each a vertical pass into target B and a horizontal pass back into target
 * A. The result ends in A and B is scratch, so viewA and viewB must show the textures of targetA
 * and targetB.
 */
#include "render/shaders/GIBlurShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"

void GIBlurShader::Blur(gpu::TextureView* targetA, gpu::TextureView* viewA,
                        gpu::TextureView* source, gpu::TextureView* targetB,
                        gpu::TextureView* viewB)
{
    CheckReload();
    const RenderContext* context = RenderContext::Current();
    if (!context || !context->target)
        return;
    Bind(false, 2);
    gpu::Context* c = g_D3DContext;
    gpu::TextureView* geometry[2] = {context->target->linearDepth.resource,
                                     context->target->normals.resource};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 1, 2, geometry);
    // A size of zero counts as 1, which keeps the divisions below finite.
    const float width = float(context->size[0] > 0 ? context->size[0] : 1);
    const float height = float(context->size[1] > 0 ? context->size[1] : 1);
    for (int n = 4; n >= 1; --n) {
        // The step in texture coordinates: at height 1080 the rounds use 4/1080 down to 1/1080.
        const float vertical[4] = {0, float(n) / height, 0, 0};
        UploadConstants(vertical, sizeof vertical);
        // Only the first round reads the source; later ones refine what the previous round left in
        // A.
        gpu::TextureView* from = n == 4 ? source : viewA;
        DrawBound(targetB, &from, 1, false);
        const float horizontal[4] = {float(n) / width, 0, 0, 0};
        UploadConstants(horizontal, sizeof horizontal);
        DrawBound(targetA, &viewB, 1, false);
    }
    gpu::TextureView* none[3] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 3, none);
    UnbindTargets();
}
