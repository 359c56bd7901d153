/*
 * Draws the sun's light shafts in a chain of passes over shared targets. DrawRays copies the light
 * to hdr2, writes the sky mask to ldrHalfB and marches the rays into ldrHalfA; Draw then blurs
 * ldrHalfA and calls the add shader to lay it over the picture. The order is fixed, because each
 * step reads what an earlier one left.
 */
#include "render/shaders/SunrayShader.h"

#include "core/Log.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Camera.h"
#include "render/DdsPicture.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/BlurShader.h"
#include "render/shaders/SunrayAddShader.h"
#include "render/shaders/SunrayOcclusionShader.h"

namespace {
constexpr int kSunrayCopySlot = 128, kSunrayBlur15Slot = 134, kSunrayOcclusionSlot = 164, kSunrayAddSlot = 165;
constexpr int kSunrayAnisotropicClamp = 2, kSunrayPointWrap = 4;
constexpr uint32_t kSunraySunrayFeature = 0x400;
const wchar_t kSunrayDitherPath[] = L"data\\default\\bayerfilter.dds";
} // namespace

SunrayShader::~SunrayShader()
{
    gpu::SafeRelease(m_dither);
}

bool SunrayShader::IsRayHour(float hour)
{
    return hour >= 7.0f && hour <= 17.0f;
}

bool SunrayShader::IsInPass() const
{
    const RenderContext* c = RenderContext::Current();
    return c && c->viewKind == 2 && (c->purpose & purposeMask);
}

void SunrayShader::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || !context->target || !IsInPass())
        return;
    if (!IsRayHour(context->lighting.hour) || !(context->lighting.featureFlags & kSunraySunrayFeature))
        return;
    CheckReload();
    // DrawRays uses the context and its target without testing them and relies on the checks
    // above.
    DrawRays();
    RenderTarget* t = context->target;
    if (auto* blur = static_cast<BlurShader*>(g_Device->GetShader(kSunrayBlur15Slot))) {
        // The half-size rays blur on the rasteriser, as the depth of field's copy does.
        const bool processor = blur->processorOnSoftware;
        blur->processorOnSoftware = false;
        // The rays enter and leave in ldrHalfA. ldrHalfB serves as the work target, which
        // overwrites the mask, no longer needed by now.
        blur->Blur(t->ldrHalfA.target, t->ldrHalfA.resource, t->ldrHalfA.resource, t->ldrHalfB.target,
                   t->ldrHalfB.resource, t->halfSize, 1);
        // The flag belongs to the blur shader in the device's slot, so the old value goes back for
        // its other users.
        blur->processorOnSoftware = processor;
    }
    if (Shader* add = g_Device->GetShader(kSunrayAddSlot))
        add->Draw();
}

void SunrayShader::DrawRays()
{
    RenderContext* context = RenderContext::Current();
    RenderTarget* t = context->target;
    // The scene the rays gather and the picture they are added to: a copy of the light like it
    // (a texture copy, not a pass), which the programs clamp to 0..1 as an 8-bit work target
    // would have stored it.
    if (Shader* copy = g_Device->GetShader(kSunrayCopySlot))
        copy->DrawScreenQuad(t->hdr2.target, t->hdr.resource, t->size);
    // The flag is set before the attempt, so a missing file is read and logged once and not in
    // every frame.
    if (!m_triedDither) {
        m_triedDither = true;
        DdsPicture picture;
        // Without its dither the rays still draw, banded.
        if (!ReadDdsPicture(kSunrayDitherPath, picture)) {
            Log("Cannot read data/default/bayerfilter.dds");
            // One opaque mid-grey texel stands in: 0x80 is 128 of 255, about 0.5 in each colour
            // channel.
            picture = {1, 1, 1, {0xFF808080u}};
        }
        m_dither = CreatePictureView(picture, false);
    }

    Camera camera;
    camera.view = context->view;
    camera.world = context->cameraWorld;
    const int32_t rect[4] = {0, 0, t->halfSize[0], t->halfSize[1]};
    // This context has the same camera and target but the half-size rectangle. It lives on the
    // stack, so it must not stay active after this function returns.
    RenderContext half(context->viewKind, context->purpose, t, rect, camera, context->projection, context->fov,
                       context->nearPlane, context->farPlane, context->id, &context->lighting, true);
    RenderContext::Activate(&half);
    // The mask comes first because the ray pass below samples it from ldrHalfB.
    if (auto* occlusion = static_cast<SunrayOcclusionShader*>(g_Device->GetShader(kSunrayOcclusionSlot)))
        occlusion->DrawMask(t->ldrHalfB.target, t->linearDepth.resource);
    Bind(true, kSunrayPointWrap);
    // Bind takes a single sampler, so the one for slot 1 is set after it.
    gpu::SamplerState* scene = Sampler(kSunrayAnisotropicClamp);
    g_D3DContext->SetSamplers(gpu::ShaderStage::Pixel, 1, 1, &scene);
    gpu::TextureView* sources[3] = {t->ldrHalfB.resource, t->hdr2.resource, m_dither};
    DrawBound(t->ldrHalfA.target, sources, 3, true);
    UnbindTargets();
    // The full-size context must be back before Draw goes on, as the add shader asks for the
    // current one.
    RenderContext::Activate(context);
}
