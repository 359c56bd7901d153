#include "render/shaders/SkydomeShader.h"

#include "core/MathConst.h"
#include "core/TextCompare.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/DdsPicture.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"

#include <cstring>

namespace {
void StoreSkyMatrix(float out[16], const Mat4& m)
{
    Mat4 t = m;
    Mat4Transpose(t);
    std::memcpy(out, t.m, sizeof t.m);
}

// The slot's texture matrix for (u, v, 1): a flipped slot turns about the texture centre.
Mat4 SlotTextureMatrix(bool flipped)
{
    Mat4 m = kIdentityMatrix;
    if (!flipped)
        return m;
    Mat4Translate(m, -0.5f, -0.5f, 0);
    Mat4RotateZ(m, kPi);
    Mat4Translate(m, 0.5f, 0.5f, 0);
    m.m[8] = m.m[12];
    m.m[9] = m.m[13];
    m.m[12] = m.m[13] = 0;
    return m;
}
} // namespace

SkydomeShader::~SkydomeShader()
{
    for (gpu::TextureView*& view : m_pictures)
        gpu::SafeRelease(view);
}

gpu::TextureView* SkydomeShader::Picture(int index)
{
    if (!m_tried[index]) {
        m_tried[index] = true;
        DdsPicture picture;
        if (!ReadDdsPicture(index < 7 ? sky.slots[index].texture : sky.secondTexture, picture)) {
            // A missing picture draws white under the slot's tint.
            picture = {1, 1, 1, {0xFFFFFFFFu}};
        }
        m_pictures[index] = CreatePictureView(picture, true);
    }
    return m_pictures[index];
}

void SkydomeShader::Draw()
{
    RenderContext* context = RenderContext::Current();
    if (!context || !IsInPass() || !context->target || (context->viewKind != 2 && context->viewKind != -1))
        return;
    CheckReload();
    if (!context->skyStyle.empty() && !EqualNoCase(context->skyStyle, sky.loadedStyle)) {
        // A new style: its pictures replace the slots' on their next use.
        sky.LoadStyle(context->skyStyle);
        for (int i = 0; i < 8; ++i) {
            gpu::SafeRelease(m_pictures[i]);
            m_tried[i] = false;
        }
    }
    const float hour = context->lighting.hour;
    const SkyHourSlots slots = Sky::SlotsForHour(hour);
    Mat4 world = kIdentityMatrix;
    Mat4RotateY(world, context->northAngle - kPi / 2);
    Mat4Translate(world, context->eye.x, 0, context->eye.z);
    StoreSkyMatrix(parms.world, world);
    StoreSkyMatrix(parms.currentTexture, SlotTextureMatrix(slots.currentFlipped));
    StoreSkyMatrix(parms.nextTexture, SlotTextureMatrix(slots.nextFlipped));
    parms.fraction = sky.ColoursForHour(hour, parms.currentColour, parms.nextColour);
    parms.unused = 0;

    context->target->BindGBuffer();
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(nullptr);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    c->SetDepthStencilState(depthStencilState, 0);
    c->SetBlendState(blendState);
    c->SetRasterizerState(g_Device->rasterStates[1]);
    UploadConstants(&parms, sizeof parms);
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    gpu::SamplerState* samplers[2] = {Sampler(2), Sampler(0)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 2, samplers);
    // Current picture, next picture, and the second picture for each; a whole hour repeats the
    // current one (its weight is 0).
    const int next = slots.next >= 0 ? slots.next : slots.current;
    gpu::TextureView* pictures[4] = {Picture(slots.current), Picture(next), Picture(7), Picture(7)};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, pictures);
    // Until the dome model loads, one full-screen triangle stands for it.
    c->Draw(3, 0);
    gpu::TextureView* none[4] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, none);
    c->SetRenderTargets(0, nullptr, nullptr);
}
