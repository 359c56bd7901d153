/*
 * Draws the preview backdrop into the light target in two quads with one program, first the
 * picture, then the floor. Draw binds the states, the sun's shadow constants, the picture and four
 * cascade views once, and DrawQuad uploads a fresh matrix before each draw. The picture view is
 * made on the first draw that gets past the pass check, and kept until destruction.
 */
#include "render/shaders/BackgroundShader.h"

#include "core/MathConst.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/DdsPicture.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"

#include <cstring>

namespace {
constexpr int kSunShadowSlot = 127;
constexpr int kShadowComparisonSampler = 8;
} // namespace

BackgroundShader::~BackgroundShader()
{
    gpu::SafeRelease(m_backdrop);
}

Mat4 BackgroundShader::QuadMatrix(bool floor, const Mat4& cameraWorld)
{
    Mat4 m = kIdentityMatrix;
    if (floor) {
        Mat4RotateX(m, kPi / 2);
        Mat4Scale(m, 48000, 1, 48000);
        return m;
    }
    // The depth scale of 1 leaves the distance of 100 as it is; the camera's world matrix comes
    // last, so the quad follows the camera.
    Mat4Translate(m, 0, 0, 100);
    Mat4Scale(m, 200, 200, 1);
    Mat4Multiply(m, cameraWorld);
    return m;
}

void BackgroundShader::DrawQuad(bool floor)
{
    Mat4 m = QuadMatrix(floor, RenderContext::Current()->cameraWorld);
    Mat4Transpose(m);
    BackgroundParms parms;
    std::memcpy(parms.matrix, m.m, sizeof parms.matrix);
    UploadConstants(&parms, sizeof parms);
    g_D3DContext->Draw(4, 0);
}

void BackgroundShader::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!IsInPass() || !context->target)
        return;
    if (!m_triedBackdrop) {
        // Set before the file is read, so a failed load is not repeated on every draw.
        m_triedBackdrop = true;
        DdsPicture picture;
        // Without the picture the backdrop is a plain studio grey.
        if (!ReadDdsPicture(L"data\\default\\previewback.dds", picture))
            picture = {1, 1, 1, {0xFF9A9A9Au}};
        m_backdrop = CreatePictureView(picture, true);
    }
    CheckReload();
    Bind(true, -1);
    gpu::Context* c = g_D3DContext;
    gpu::SamplerState* samplers[2] = {Sampler(2), Sampler(kShadowComparisonSampler)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 2, samplers);
    if (Shader* sunShadow = g_Device->GetShader(kSunShadowSlot); sunShadow && sunShadow->constantBuffer)
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 3, 1, &sunShadow->constantBuffer);
    RenderTarget* t = context->target;
    c->SetRenderTargets(1, &t->hdr.target, t->depthStencil);
    // The picture sits in slot 0 and the cascades in slots 1 to 4.
    gpu::TextureView* resources[5] = {m_backdrop};
    for (int i = 0; i < 4; ++i)
        resources[1 + i] = g_Device->cascadeViews[i];
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 5, resources);
    DrawQuad(false);
    DrawQuad(true);
    // The cascade views must leave the pixel stage before their textures can be drawn into again.
    gpu::TextureView* none[5] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 5, none);
    UnbindTargets();
}
