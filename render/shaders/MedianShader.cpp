/*
 * Runs the median filter as a single screen pass from source to target, doing nothing when either
 * view is null.
 */
#include "render/shaders/MedianShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"

#include <algorithm>

void MedianShader::Apply(gpu::TextureView* target, gpu::TextureView* source, float radius)
{
    if (!target || !source)
        return;
    CheckReload();
    MedianShaderParms parms = {};
    // A radius of 3.5 is filtered as 2, and a negative one as 0.
    parms.radius = std::clamp(radius, 0.0f, 2.0f);
    Bind(false, 2);
    UploadConstants(&parms, sizeof parms);
    g_D3DContext->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    DrawBound(target, &source, 1, false);
    UnbindTargets();
}
