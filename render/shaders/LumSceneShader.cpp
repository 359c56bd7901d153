/*
 * Measures the luminance of the HDR light picture in three steps, each reading the texture the one
 * before it wrote. A screen pass fills the square scene texture, one compute dispatch reduces it
 * to blocks, and a second reduces the blocks to a single texel. Each texture therefore has to lose
 * its output binding before the next step reads it. Below device class 2 no textures or programs
 * are made and Draw returns at once.
 */
#include "render/shaders/LumSceneShader.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuShader.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/ScopedRenderContext.h"
#include "render/TextureViews.h"

#include <algorithm>

void LumSceneParms::Fill(const int32_t contextSize[2])
{
    halfSize[0] = float(contextSize[0]) * 0.5f;
    halfSize[1] = float(contextSize[1]) * 0.5f;
    const float larger = std::max(halfSize[0], halfSize[1]);
    // For a 1920 x 1080 context the halves are 960 and 540, the larger is 960, and the scale is 1
    // / 480. An empty context gives 0 instead of a division by zero.
    centreScale = larger > 0 ? 1.0f / (larger * 0.5f) : 0.0f;
    unused = 0;
}

LumSceneShader::LumSceneShader(const ShaderSlot& row) : ScreenPassShader(row)
{
    if (!g_Device || g_Device->deviceClass < 2)
        return;
    CheckDx(CreateTextureWithViews(gpu::Format::R16G16_Float, kLumSceneSize, kLumSceneSize, &m_scene, &m_sceneTarget,
                                   &m_sceneResource, nullptr),
            __FILE__, __LINE__);
    gpu::TextureView* blockTarget = nullptr;
    CheckDx(CreateTextureWithViews(gpu::Format::R16G16_Float, kLumBlockSize, kLumBlockSize, &m_block, &blockTarget,
                                   &m_blockResource, nullptr, true, 0, &m_blockUnordered),
            __FILE__, __LINE__);
    // The blocks are written only through the unordered view, so the render target view that comes
    // with the texture is dropped at once; the average's is treated the same way below.
    gpu::SafeRelease(blockTarget);
    gpu::TextureView* averageTarget = nullptr;
    CheckDx(CreateTextureWithViews(gpu::Format::R16_Float, 1, 1, &m_average, &averageTarget, &m_averageResource,
                                   nullptr, true, 0, &m_averageUnordered),
            __FILE__, __LINE__);
    gpu::SafeRelease(averageTarget);
}

LumSceneShader::~LumSceneShader()
{
    for (gpu::TextureView** v : {&m_sceneTarget, &m_sceneResource, &m_blockResource, &m_blockUnordered,
                                 &m_averageResource, &m_averageUnordered})
        gpu::SafeRelease(*v);
    gpu::SafeRelease(m_scene);
    gpu::SafeRelease(m_block);
    gpu::SafeRelease(m_average);
}

void LumSceneShader::Load()
{
    // Skipping the load leaves computeProgram unset, which makes AverageView return null and so
    // stops the adaptation as well.
    if (!g_Device || g_Device->deviceClass < 2)
        return;
    Shader::Load();
    ReloadComputeProgram(Row().computeSource);
}

void LumSceneShader::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!g_Device || g_Device->deviceClass < 2 || !context || context->viewKind != 2 || !IsInPass() ||
        !context->target || !m_sceneTarget || !m_blockUnordered || !m_averageUnordered)
        return;
    CheckReload();
    gpu::TextureView* light = context->target->hdr.resource;
    parms.Fill(context->size);
    {
        // The pass covers the fixed 1024 x 1024 texture whatever the view's size; the view's own
        // size reaches the program through parms.
        const int32_t size[2] = {int32_t(kLumSceneSize), int32_t(kLumSceneSize)};
        ScopedRenderContext scope(nullptr);
        ScopedRenderContext::AtSize(size, scope);
        Bind(false, 5);
        UploadConstants(&parms, sizeof parms);
        DrawBound(m_sceneTarget, &light, 1, false);
        // The scene texture must stop being a render target before the compute stage can read it.
        UnbindTargets();
    }
    if (!computeProgram)
        return;
    gpu::Context* c = g_D3DContext;
    c->SetShader(gpu::ShaderStage::Compute, computeProgram);
    // One group per block texel, then one group over the blocks.
    c->SetUnorderedAccessViews(0, 1, &m_blockUnordered);
    c->SetShaderResources(gpu::ShaderStage::Compute, 0, 1, &m_sceneResource);
    // 32 x 32 groups over 1024 x 1024 texels leave each group a block of 32 x 32 texels.
    c->Dispatch(kLumBlockSize, kLumBlockSize, 1);
    // Putting the average in slot 0 first releases the block texture as an output. In the reverse
    // order Direct3D would refuse to bind the block texture for reading while it is still bound
    // for writing.
    c->SetUnorderedAccessViews(0, 1, &m_averageUnordered);
    c->SetShaderResources(gpu::ShaderStage::Compute, 0, 1, &m_blockResource);
    c->Dispatch(1, 1, 1);
    gpu::TextureView* none = nullptr;
    c->SetShader(gpu::ShaderStage::Compute, nullptr);
    c->SetShaderResources(gpu::ShaderStage::Compute, 0, 1, &none);
    // Frees the average from its output binding, so that the adaptation pass can read it as a
    // pixel resource.
    c->SetUnorderedAccessViews(0, 1, &none);
}
