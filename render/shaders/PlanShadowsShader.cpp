/*
 * Draws two pictures as passes of their own, outside the lists of the plan's parent shader.
 * AddShadow queues a picture with its placement, and the shadow pass draws it into the HDR target;
 * the background pass needs no items and loads its picture when first drawn. Both do nothing
 * outside a pass or without a current target, and both unbind their picture at the end.
 */
#include "render/shaders/PlanShadowsShader.h"

#include "core/Mat4.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/Material.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/Texture.h"

#include <cstring>

int PlanShadowsShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"TEXCOORD", 0, gpu::Format::R32G32_Float, 0, 12};
    return 2;
}

void PlanShadowsShader::AddShadow(const Mat4& transform, gpu::TextureView* texture, const float value[4])
{
    auto* item = static_cast<PlanShadowsItem*>(TakeItem());
    item->Renew(1, 0, 0);
    item->texture = texture;
    // The caller's matrix is const, so a copy is transposed for the shader constants.
    Mat4 t = transform;
    Mat4Transpose(t);
    std::memcpy(item->transform, t.m, sizeof item->transform);
    std::memcpy(item->value, value, sizeof item->value);
    queued.InsertAfter(item, queued.tail);
}

void PlanShadowsShader::Draw()
{
    RenderContext* context = RenderContext::Current();
    if (queued.Empty() || !IsInPass() || !context || !context->target)
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    BindScreenPass(gpu::Topology::TriangleStrip);
    gpu::Buffer* quad = g_Device->screenQuad->vertexBuffer;
    // 20 bytes are the 12 of the position and the 8 of the texture coordinate, matching
    // GetInputLayout.
    const uint32_t stride = 20, offset = 0;
    c->SetVertexBuffers(0, 1, &quad, &stride, &offset);
    // The drop shadows queue one picture per render: only the first is drawn.
    auto* item = static_cast<PlanShadowsItem*>(queued.head);
    // 80 bytes cover the 64 of transform and the 16 of value, so value must stay directly behind
    // transform in the item.
    UploadConstants(item->transform, 80);
    gpu::TextureView* light = context->target->hdr.target;
    c->SetRenderTargets(1, &light, nullptr);
    gpu::SamplerState* sampler = Sampler(2);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &item->texture);
    c->Draw(4, 0);
    gpu::TextureView* none = nullptr;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &none);
    // The HDR target is unbound too, so that a later pass can read it.
    c->SetRenderTargets(0, nullptr, nullptr);
}

void PlanBackgroundShader::Draw()
{
    RenderContext* context = RenderContext::Current();
    if (!IsInPass() || !context || !context->target)
        return;
    CheckReload();
    // A failed load leaves m_picture null: the neutral texture stands in below, and the next Draw
    // tries again.
    if (!m_picture) {
        // Held by a use count for the rest of the run, as the interface markers are.
        m_picture = LoadMaterialTexture(L"data\\default\\previewback.dds", 0);
        if (m_picture)
            ++m_picture->useCount;
    }
    gpu::Context* c = g_D3DContext;
    BindScreenPass(gpu::Topology::TriangleList);
    RenderTarget& set = *context->target;
    if (context->purpose == 0x8000) {
        gpu::TextureView* light = set.hdr.target;
        c->SetRenderTargets(1, &light, nullptr);
    } else {
        gpu::TextureView* colour = set.colour.target;
        c->SetRenderTargets(1, &colour, set.depthStencil);
    }
    gpu::TextureView* picture = m_picture && m_picture->view ? m_picture->view : g_Device->neutralTextures[0];
    gpu::SamplerState* sampler = Sampler(2);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &picture);
    // The input layout has no elements and the topology is a triangle list, so one triangle is
    // drawn whose corners the vertex program makes without vertex data.
    c->Draw(3, 0);
    gpu::TextureView* none = nullptr;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &none);
}
