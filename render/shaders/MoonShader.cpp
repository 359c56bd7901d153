/*
 * Draws the moon as one textured quad placed along the direction of the light. Draw returns early
 * when the view, the hour or a missing picture rules the moon out; otherwise it builds the quad's
 * matrix from the current render context and draws into the colour target with the scene's
 * depth-stencil attached.
 */
#include "render/shaders/MoonShader.h"

#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/Sky.h"
#include "render/Texture.h"
#include "render/shaders/SkydomeShader.h"

#include <cmath>

namespace {
constexpr float kMoonSize = 900.0f;
constexpr float kMoonDistance = 0.7f; // of the far plane
constexpr int kTowardsLight = 432;    // per-view constants: unit vector towards the light
} // namespace

bool MoonShader::IsInPass() const
{
    const RenderContext* c = RenderContext::Current();
    return c && c->viewKind == 2 && (c->purpose & purposeMask);
}

void MoonShader::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!IsInPass() || !context->target || !Sky::MoonVisibleAt(context->lighting.hour))
        return;
    Sky* sky = FrameSky();
    const Texture* picture = sky ? sky->GetMoonTexture(int32_t(context->moonStyle)) : nullptr;
    gpu::TextureView* moon = picture ? picture->view : nullptr;
    if (!moon)
        return;
    CheckReload();
    // The distance follows the far plane, so the quad is not cut off by it: a far plane of 10000
    // puts the moon 7000 from the eye.
    const float distance = kMoonDistance * context->farPlane;
    const Vec3 towards = {context->ConstantAt(kTowardsLight), context->ConstantAt(kTowardsLight + 4),
                          context->ConstantAt(kTowardsLight + 8)};
    const Vec3 world = context->eye + towards * distance;
    Vec3 inView = world;
    Mat4TransformPoints(context->view, &inView, 1);
    // Only the centre went through the view matrix. Scaling and moving happen in view space, so no
    // camera rotation reaches the quad and it stays square to the viewer.
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, kMoonSize, kMoonSize, kMoonSize);
    Mat4Translate(m, inView.x, inView.y, inView.z);
    Mat4Multiply(m, context->projection);
    Mat4Transpose(m);
    float block[56] = {};
    for (int i = 0; i < 16; ++i)
        block[i] = m.m[i];
    RenderTarget* t = context->target;
    Bind(true, 2);
    g_D3DContext->SetDepthStencilState(depthStencilState, 0);
    UploadConstants(block, sizeof block);
    gpu::Context* c = g_D3DContext;
    c->SetRenderTargets(1, &t->colour.target, t->depthStencil);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &moon);
    c->Draw(4, 0);
    gpu::TextureView* none = nullptr;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &none);
    UnbindTargets();
}
