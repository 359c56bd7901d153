/*
 * Runs a compute program over the light target and copies its output back over that target. The
 * output goes to a temporary texture first, because one texture cannot be bound for reading and
 * for unordered writing at once. Run does nothing without the compute program that Load prepares
 * on devices of class 2.
 */
#include "render/shaders/CalcMaxLightShader.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuShader.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/TextureViews.h"

void CalcMaxLightShader::Load()
{
    Shader::Load();
    if (g_Device && g_Device->deviceClass == 2)
        ReloadComputeProgram(Row().computeSource);
}

void CalcMaxLightShader::Run()
{
    const RenderContext* context = RenderContext::Current();
    if (!g_Device || g_Device->deviceClass != 2 || !computeProgram || !context || !context->target ||
        context->size[0] <= 0 || context->size[1] <= 0)
        return;
    RenderTarget* t = context->target;
    gpu::Texture2D* texture = nullptr;
    gpu::TextureView* resource = nullptr;
    gpu::TextureView* unordered = nullptr;
    // Size and format have to match the light target, since CopyResource neither scales nor
    // converts.
    const gpu::Result r = CreateTextureWithViews(gpu::Format::R16G16B16A16_Float, uint32_t(context->size[0]),
                                                 uint32_t(context->size[1]), &texture, nullptr, &resource, nullptr,
                                                 false, 0, &unordered);
    CheckDx(r, __FILE__, __LINE__);
    // A failed creation may leave some of the objects behind, so they are released here and the
    // light stays as it was.
    if (gpu::Failed(r) || !unordered) {
        gpu::SafeRelease(resource);
        gpu::SafeRelease(texture);
        return;
    }
    gpu::Context* c = g_D3DContext;
    gpu::TextureView* light = t->hdr.resource;
    c->SetShader(gpu::ShaderStage::Compute, computeProgram);
    c->SetShaderResources(gpu::ShaderStage::Compute, 0, 1, &light);
    c->SetUnorderedAccessViews(0, 1, &unordered);
    // One group over the whole picture: the program finds the maximum before it writes.
    c->Dispatch(1, 1, 1);
    // Both textures are unbound before the copy, and the light target is free to be drawn into
    // again.
    gpu::TextureView* none = nullptr;
    c->SetUnorderedAccessViews(0, 1, &none);
    c->SetShaderResources(gpu::ShaderStage::Compute, 0, 1, &none);
    c->SetShader(gpu::ShaderStage::Compute, nullptr);
    c->CopyResource(t->hdr.texture, texture);
    // The texture is made anew on each run, so all three references are given up here.
    gpu::SafeRelease(unordered);
    gpu::SafeRelease(resource);
    gpu::SafeRelease(texture);
}
