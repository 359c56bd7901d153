/*
 * Draws one full-screen triangle into the GI object's accumulation target for the direction being
 * traced. ParmsOf builds the constants from the GI state, and Draw binds the view's normals and
 * depth beside the direction's images and fragment nodes. Inputs and target are unbound at the
 * end, so other passes can use them in the opposite role.
 */
#include "render/shaders/GIAddRayShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"

#include <cstring>

GIAddRayParms GIAddRayShader::ParmsOf(const GI& gi)
{
    GIAddRayParms p = {};
    // The GI object is const and keeps its own matrix; only this copy is transposed for the
    // program.
    Mat4 m = gi.mainViewToDirClip;
    Mat4Transpose(m);
    std::memcpy(p.mainViewToDirClip, m.m, sizeof p.mainViewToDirClip);
    Vec3 inView = gi.dirInView, world = gi.direction;
    Vec3Normalize(inView);
    Vec3Normalize(world);
    p.dirInView[0] = inView.x;
    p.dirInView[1] = inView.y;
    p.dirInView[2] = inView.z;
    p.samplesDone = gi.samplesDone;
    p.direction[0] = world.x;
    p.direction[1] = world.y;
    p.direction[2] = world.z;
    return p;
}

void GIAddRayShader::Draw()
{
    const GI* gi = g_Device ? g_Device->gi : nullptr;
    const RenderContext* context = RenderContext::Current();
    if (!gi || !context || !context->target || !gi->accumTarget.target)
        return;
    CheckReload();
    BindScreenPass(gpu::Topology::TriangleList);
    parms = ParmsOf(*gi);
    UploadConstants(&parms, sizeof parms);
    gpu::Context* c = g_D3DContext;
    gpu::TextureView* target = gi->accumTarget.target;
    c->SetRenderTargets(1, &target, nullptr);
    gpu::TextureView* sources[4] = {context->target->normals.resource, context->target->linearDepth.resource,
                                    gi->directionColor.resource, gi->headIndex.resource};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, sources);
    // The node buffer takes slot 4, straight after the four textures, which is why five slots are
    // cleared below.
    gpu::Buffer* nodes = gi->fragmentNodes;
    c->SetShaderResourceBuffers(gpu::ShaderStage::Pixel, 4, 1, &nodes);
    gpu::SamplerState* sampler = Sampler(2);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    c->Draw(3, 0);
    gpu::TextureView* none[5] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 5, none);
    c->SetShaderResourceBuffers(gpu::ShaderStage::Pixel, 4, 1, nullptr);
    c->SetRenderTargets(0, nullptr, nullptr);
}
