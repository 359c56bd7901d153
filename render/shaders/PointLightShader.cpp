/*
 * Draws the queued point lights one volume at a time, each with its own constants and profile
 * texture. QueueLight turns an emitter into an item, and Draw binds the pass once, walks the queue
 * and unbinds again. Lights without a usable profile share one white texture, made at the first
 * Draw that needs the pass and released by the destructor.
 */
#include "render/shaders/PointLightShader.h"

#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/DdsPicture.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/LightEmitter.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/shaders/PointLightItem.h"

PointLightShader::~PointLightShader()
{
    gpu::SafeRelease(m_white);
}

ShaderItem* PointLightShader::CreateItem() { return new PointLightItem(); }

void PointLightShader::QueueLight(const LightEmitter* emitter)
{
    if (!emitter)
        return;
    auto* item = static_cast<PointLightItem*>(TakeItem());
    if (!item)
        return;
    item->Renew(0, 0, 0);
    // The constants are computed now, but the profile is looked up through this pointer during
    // Draw, so the emitter must live until then.
    item->emitter = emitter;
    item->parms.Fill(*emitter);
    Shader::QueueItem(item);
}

void PointLightShader::Draw()
{
    // Reset before the early returns, so a Draw that does nothing reports 0 binds.
    profileBinds = 0;
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    RenderContext* context = RenderContext::Current();
    if (!context || !context->target)
        return;
    if (!m_white) {
        DdsPicture picture;
        if (!ReadDdsPicture(L"data\\default\\default_white.dds", picture))
            picture = {1, 1, 1, {0xFFFFFFFFu}};
        m_white = CreatePictureView(picture, false);
    }
    const RenderGeom* box = g_Device->box;
    BindPass(box);
    gpu::Context* c = g_D3DContext;
    gpu::TextureView* bound = nullptr;
    bool any = false;
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<PointLightItem*>(it);
        auto* profile = item->emitter ? static_cast<Texture*>(item->emitter->Profile.Get()) : nullptr;
        gpu::TextureView* view = profile && profile->view ? profile->view : m_white;
        // The any flag forces a bind for the first light even if its view is null and so equals
        // the starting value of bound. Profiles A, A, B, A in a row need three binds.
        if (!any || view != bound) {
            c->SetShaderResources(gpu::ShaderStage::Pixel, 5, 1, &view);
            bound = view;
            any = true;
            ++profileBinds;
        }
        UploadConstants(&item->parms, sizeof item->parms);
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
        DrawVolume(box);
    }
    UnbindPass(6);
}
