/*
 * Sets both pixel samplers in one call: 2 in slot 0, 5 in slot 1.
 */
#include "render/shaders/WallDecalShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"

void WallDecalShader::BindSamplers()
{
    gpu::SamplerState* samplers[2] = {Sampler(2), Sampler(5)};
    g_D3DContext->SetSamplers(gpu::ShaderStage::Pixel, 0, 2, samplers);
}
