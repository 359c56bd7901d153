/*
 * Runs a full-screen triangle without a colour target, giving its pixel program the GI fragment
 * nodes as a writable buffer. Draw fills two constant blocks first: the sun's cascades in slot 3,
 * and the ray view's matrix and direction in slot 2. The head index image and the four cascade
 * maps are its textures. Load creates the cascade buffer, and without it slot 3 is left as it was.
 */
#include "render/shaders/GISunLightShader.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/shaders/SunShadowShader.h"

#include <cstring>

namespace {
constexpr int kGISunLightSunShadowSlot = 127;
constexpr int kGISunLightShadowSampler = 8;
} // namespace

GISunLightShader::~GISunLightShader() { gpu::SafeRelease(m_shadowBuffer); }

void GISunLightShader::Load()
{
    SlotShader::Load();
    // A repeated Load keeps the existing buffer, whose size never changes.
    if (!g_D3DDevice || m_shadowBuffer)
        return;
    gpu::BufferDesc desc;
    desc.byteWidth = sizeof(SunShadowParms);
    desc.bindFlags = gpu::kBindConstantBuffer;
    CheckDx(g_D3DDevice->CreateBuffer(desc, nullptr, &m_shadowBuffer), __FILE__, __LINE__);
}

// The matrix is passed in because it comes from the current render context, not from the GI
// object.
GISunLightParms GISunLightShader::ParmsOf(const GI& gi, const Mat4& rayViewProjection)
{
    GISunLightParms p = {};
    Mat4 m = rayViewProjection;
    Mat4Transpose(m);
    std::memcpy(p.dirViewProjection, m.m, sizeof p.dirViewProjection);
    Vec3 d = gi.direction;
    Vec3Normalize(d);
    p.direction[0] = d.x;
    p.direction[1] = d.y;
    p.direction[2] = d.z;
    return p;
}

// Resets the values on the processor side only; both constant buffers stay allocated and are
// rewritten by the next Draw.
void GISunLightShader::Flush()
{
    parms = {};
    shadowParms = {};
    SlotShader::Flush();
}

void GISunLightShader::Draw()
{
    const GI* gi = g_Device ? g_Device->gi : nullptr;
    const RenderContext* context = RenderContext::Current();
    if (!gi || !context || !gi->fragmentNodes)
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(nullptr);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    c->SetDepthStencilState(depthStencilState, 0);
    c->SetBlendState(blendState);
    c->SetRasterizerState(g_Device->rasterStates[1]);
    // The cast gives null if the slot is empty or holds another class, and shadowParms then keeps
    // its earlier values.
    if (auto* sun = dynamic_cast<SunShadowShader*>(g_Device->GetShader(kGISunLightSunShadowSlot)))
        shadowParms.Fill(sun->cascades, g_Device->cascadeSize);
    if (m_shadowBuffer) {
        c->UpdateBuffer(m_shadowBuffer, &shadowParms, 0, sizeof shadowParms);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 3, 1, &m_shadowBuffer);
    }
    // The current context must therefore be the traced direction's view while this runs, not the
    // main view.
    parms = ParmsOf(*gi, context->viewProjection);
    if (constantBuffer) {
        c->UpdateBuffer(constantBuffer, &parms, 0, sizeof parms);
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 2, 1, &constantBuffer);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 2, 1, &constantBuffer);
    }
    // In Direct3D 11 the pixel stage's writable buffers share slots with the render targets, so
    // clearing the targets frees slot 0 for the nodes.
    c->SetRenderTargets(0, nullptr, nullptr);
    gpu::Buffer* nodes = gi->fragmentNodes;
    c->SetUnorderedAccessBuffers(0, 1, &nodes);
    gpu::TextureView* sources[5] = {gi->headIndex.resource, g_Device->cascadeViews[0], g_Device->cascadeViews[1],
                                    g_Device->cascadeViews[2], g_Device->cascadeViews[3]};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 5, sources);
    gpu::SamplerState* sampler = Sampler(kGISunLightShadowSampler);
    c->SetSamplers(gpu::ShaderStage::Vertex, 0, 1, &sampler);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    c->Draw(3, 0);
    gpu::TextureView* none[5] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 5, none);
    // The nodes must leave the writable slot before GIAddRayShader can read them as a shader
    // resource.
    c->SetUnorderedAccessBuffers(0, 1, nullptr);
}
