/*
 * Draws the sky for the context's hour by blending two sets of pictures and colours. Load prepares
 * a second vertex program and layout for the dome model next to the screen pass's own. Draw asks
 * the frame's sky for both sets and the blend fraction, packs them with the dome's placement into
 * one constant block, and draws the dome model, or a screen-filling triangle when there is none.
 * Both ways use the same pixel program, textures and constants.
 */
#include "render/shaders/SkydomeShader.h"

#include "core/CheckDx.h"
#include "core/MathConst.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuInputLayout.h"
#include "platform/gpu/GpuShader.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/Texture.h"

#include <cmath>
#include <cstring>

namespace {
void StoreSkyMatrix(float out[16], const Mat4& m)
{
    // Works on a copy because Mat4Transpose changes its argument in place; the caller's matrix
    // stays as it was.
    Mat4 t = m;
    Mat4Transpose(t);
    std::memcpy(out, t.m, sizeof t.m);
}

gpu::TextureView* ViewOf(const ResourceRef& texture)
{
    return texture ? static_cast<Texture*>(texture.Get())->view : nullptr;
}
} // namespace

Sky* FrameSky()
{
    // The design's sky wins. The one in the shader of slot 18 serves only without it, and the
    // result is null when there is no such shader either.
    if (Sky* design = Sky::Design())
        return design;
    auto* dome = g_Device ? static_cast<SkydomeShader*>(g_Device->GetShader(18)) : nullptr;
    return dome ? &dome->sky : nullptr;
}

SkydomeShader::~SkydomeShader()
{
    gpu::SafeRelease(m_domeProgram);
    gpu::SafeRelease(m_domeLayout);
}

void SkydomeShader::Load()
{
    ScreenPassShader::Load();
    // Load can run again, so the earlier program and layout are released before new ones replace
    // them.
    gpu::SafeRelease(m_domeProgram);
    gpu::SafeRelease(m_domeLayout);
    if (!vertexProgram || !g_Device)
        return;
    m_domeProgram =
        g_Device->CreateVertexShader(GetName() + L"Dome", sourcePath, "VSDome", nullptr, nullptr, vertexProfile.c_str());
    const gpu::InputElement elements[3] = {{"POSITIONU", 0, gpu::Format::R32G32B32A32_Float, 0, 0},
                                           {"NORMALV", 0, gpu::Format::R32G32B32A32_Float, 0, 16},
                                           {"TANGENT", 0, gpu::Format::R8G8B8A8_Unorm, 0, 32}};
    // A layout is checked against the inputs of a vertex program, so it can only be made once that
    // program exists.
    if (m_domeProgram)
        CheckDx(g_D3DDevice->CreateInputLayout(elements, 3, m_domeProgram, &m_domeLayout), __FILE__, __LINE__);
}

void SkydomeShader::Draw()
{
    RenderContext* context = RenderContext::Current();
    if (!context || !IsInPass() || !context->target || (context->viewKind != 2 && context->viewKind != -1))
        return;
    CheckReload();
    Sky* sky = FrameSky();
    ResourceRef pictures[4];
    float colour1[3], colour2[3];
    Mat4 matrix1, matrix2;
    // One call fills the pictures, colours and matrices of both sets; the returned fraction goes
    // to the programs as the blend between them.
    const float fraction =
        sky->GetStyleForHour(context->skyStyle, context->lighting.hour, pictures, colour1, colour2, matrix1, matrix2);
    Mat4 world = kIdentityMatrix;
    // The rotation is measured from a quarter turn: a north angle of kPi / 2 leaves the dome
    // unturned.
    Mat4RotateY(world, context->northAngle - kPi / 2);
    if (sky->domeScale != 1)
        Mat4Scale(world, sky->domeScale, sky->domeScale, sky->domeScale);
    // The dome follows the eye in x and z, so moving about brings the viewer no nearer to its
    // edge. Its height stays at 0 and does not follow the eye.
    if (context->eye.x != 0 || context->eye.z != 0)
        Mat4Translate(world, context->eye.x, 0, context->eye.z);
    StoreSkyMatrix(parms.world, world);
    StoreSkyMatrix(parms.currentTexture, matrix1);
    StoreSkyMatrix(parms.nextTexture, matrix2);
    for (int k = 0; k < 3; ++k) {
        // Raises the colours from display gamma to linear light: 0.5 becomes about 0.22, while 0
        // and 1 stay.
        parms.currentColour[k] = std::pow(colour1[k], 2.2f);
        parms.nextColour[k] = std::pow(colour2[k], 2.2f);
    }
    parms.fraction = fraction;
    parms.unused = 0;

    context->target->BindGBuffer();
    gpu::Context* c = g_D3DContext;
    // The layout exists only if the dome program does, so testing it covers both.
    const MeshRenderGeom* dome = m_domeLayout ? sky->DomeGeometry() : nullptr;
    // The fallback triangle reads no vertex buffer and therefore needs no layout.
    c->SetInputLayout(dome ? m_domeLayout : nullptr);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, dome ? m_domeProgram : vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    // The reference is 0 where the skirt passes 1, which keeps the sky off pixels already marked
    // by geometry.
    c->SetDepthStencilState(depthStencilState, 0);
    c->SetBlendState(blendState);
    c->SetRasterizerState(g_Device->rasterStates[1]);
    UploadConstants(&parms, sizeof parms);
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    gpu::SamplerState* samplers[2] = {Sampler(2), Sampler(0)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 2, samplers);
    // Current picture, next picture, current second picture, next second picture.
    gpu::TextureView* views[4] = {ViewOf(pictures[0]), ViewOf(pictures[1]), ViewOf(pictures[2]), ViewOf(pictures[3])};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, views);
    if (dome) {
        gpu::Buffer* vertices = dome->vertexBuffer;
        const uint32_t stride = 36, offset = 0;
        c->SetVertexBuffers(0, 1, &vertices, &stride, &offset);
        c->SetIndexBuffer(dome->indexBuffer, gpu::Format::R32_Uint, 0);
        c->DrawIndexed(uint32_t(dome->indexCount), 0, 0);
    } else {
        c->Draw(3, 0); // no dome model: one screen-filling triangle
    }
    // Views and targets are both unbound, so that later passes can write these textures or read
    // the targets without a conflict.
    gpu::TextureView* none[4] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, none);
    c->SetRenderTargets(0, nullptr, nullptr);
}
