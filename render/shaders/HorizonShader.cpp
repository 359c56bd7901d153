/*
 * Draws the far ground as one quad turned toward the camera's heading and blended over the colour
 * target with the scene's depth-stencil bound. ParmsFor builds the quad's matrix and snow level
 * from the view alone; Draw uploads them, binds the ground picture loaded on first use, and
 * unbinds picture and targets afterwards.
 */
#include "render/shaders/HorizonShader.h"

#include "core/MathConst.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/DdsPicture.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "settings/Settings.h"

#include <cmath>
#include <cstring>

HorizonShader::~HorizonShader()
{
    gpu::SafeRelease(m_ground);
}

bool HorizonShader::IsInPass() const
{
    const RenderContext* c = RenderContext::Current();
    return c && c->drawHorizon && c->viewKind == 2 && (c->purpose & purposeMask);
}

HorizonParms HorizonShader::ParmsFor(const RenderContext& context, bool addSnow, int snowLevel)
{
    // The strip faces the camera across its heading, 95% of the way to the far plane, and is as
    // tall as a sliver of the view's height there.
    const float heading = std::atan2(context.forward.x, context.forward.z);
    const float f = context.farPlane * 0.95f;
    // With a field of view of 90 degrees and a far plane of 1000, f is 950 and the height 950 *
    // 0.0375, about 35.6.
    const float height = std::tan(context.fov / 2) * f * 0.075f * 0.5f;
    Mat4 m = kIdentityMatrix;
    if (2 * f != 1 || height != 1)
        Mat4Scale(m, 2 * f, height, 1);
    if (f != 0)
        Mat4Translate(m, 0, 0, f);
    // The order matters: the strip is scaled, pushed out by f, swung round the origin to the
    // heading, and only then moved to the eye. The eye's height is left out, so the strip does not
    // rise with the camera.
    Mat4RotateY(m, heading);
    if (context.eye.x != 0 || context.eye.z != 0)
        Mat4Translate(m, context.eye.x, 0, context.eye.z);
    Mat4Multiply(m, context.viewProjection);
    Mat4Transpose(m);
    HorizonParms parms = {};
    std::memcpy(parms.matrix, m.m, sizeof parms.matrix);
    // A snow level of 40 gives 0.4, and 0 when snow is off.
    parms.snowLevel = addSnow ? float(snowLevel) / 100.0f : 0.0f;
    return parms;
}

void HorizonShader::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!IsInPass() || !context->target)
        return;
    // The flag is set before the read, so a missing picture is looked for once and not again each
    // frame.
    if (!m_triedGround) {
        m_triedGround = true;
        DdsPicture picture;
        // The ground's own picture when the data has it; else the strip is its haze colour alone.
        if (!ReadDdsPicture(L"data\\terrain\\ground.dds", picture))
            picture = {1, 1, 1, {0xFFFFFFFFu}};
        m_ground = CreatePictureView(picture, true);
    }
    CheckReload();
    const SettingsValues& settings = DesignSettings();
    const HorizonParms parms = ParmsFor(*context, settings.AddSnow, settings.SnowLevel);
    Bind(true, -1);
    gpu::Context* c = g_D3DContext;
    c->SetDepthStencilState(depthStencilState, 0);
    UploadConstants(&parms, sizeof parms);
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    gpu::SamplerState* samplers[2] = {Sampler(2), Sampler(0)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 2, samplers);
    RenderTarget* t = context->target;
    c->SetRenderTargets(1, &t->colour.target, t->depthStencil);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &m_ground);
    c->Draw(4, 0);
    gpu::TextureView* none = nullptr;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &none);
    UnbindTargets();
}
