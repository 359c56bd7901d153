/*
 * Fills a cube map's mip chain from a source cube: mip 0 is copied, and each smaller mip is
 * filtered by a compute dispatch. When filtering is not possible, all mips are copied from the
 * source instead.
 */
#include "render/shaders/CalcSpecularShader.h"

#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuShader.h"
#include "render/Device.h"

#include <algorithm>

void CalcSpecularShader::Load()
{
    Shader::Load();
    if (g_Device && g_Device->deviceClass == 2)
        ReloadComputeProgram(Row().computeSource);
}

void CalcSpecularShader::Prefilter(gpu::Texture2D* dest, gpu::TextureView* const* mipViews, gpu::Texture2D* source,
                                   gpu::TextureView* sourceView, uint32_t edge, uint32_t mipCount)
{
    // Reset before the early returns, so after a plain copy or a refused call it reads 0.
    dispatches = 0;
    gpu::Context* c = g_D3DContext;
    if (!dest || !source || mipCount == 0)
        return;
    const bool filter = computeProgram && constantBuffer && sourceView && mipViews && g_Device->computeShaders;
    // Subresources run mip by mip within a face: with 7 mips, face 2, mip 3 is 2 x 7 + 3 = 17.
    // Both textures need the same mip count for this.
    for (uint32_t face = 0; face < 6; ++face)
        for (uint32_t mip = 0; mip < (filter ? 1 : mipCount); ++mip)
            c->CopySubresource(dest, face * mipCount + mip, source, face * mipCount + mip);
    if (!filter)
        return;
    c->SetShader(gpu::ShaderStage::Compute, computeProgram);
    c->SetShaderResources(gpu::ShaderStage::Compute, 0, 1, &sourceView);
    gpu::SamplerState* wrap = Sampler(1);
    c->SetSamplers(gpu::ShaderStage::Compute, 0, 1, &wrap);
    // Five mips give a step of 0.25, so mips 1 to 4 get 0.25, 0.5, 0.75 and 1. The lower bound
    // avoids dividing by zero for a single mip.
    const float step = 1.0f / float(std::max(mipCount - 1, 1u));
    uint32_t size = edge / 2;
    for (uint32_t mip = 1; mip < mipCount; ++mip) {
        parms = {float(mip) * step, {0, 0, 0}};
        UploadConstants(&parms, sizeof parms);
        c->SetConstantBuffers(gpu::ShaderStage::Compute, 1, 1, &constantBuffer);
        c->SetUnorderedAccessViews(0, 1, &mipViews[mip]);
        const uint32_t groups = GroupsFor(size);
        c->Dispatch(groups, groups, 6);
        ++dispatches;
        size /= 2;
    }
    // Unbinds the cube maps so that later passes can use them in other roles.
    gpu::TextureView* none = nullptr;
    c->SetShaderResources(gpu::ShaderStage::Compute, 0, 1, &none);
    c->SetUnorderedAccessViews(0, 1, &none);
    c->SetShader(gpu::ShaderStage::Compute, nullptr);
}
