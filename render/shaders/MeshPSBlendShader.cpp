/*
 * Queues shifted caster meshes and draws them in the shadow colour, one draw per mesh. AddItem
 * fills the ten vectors of an item, and Draw binds the state common to the pass before walking the
 * queue. The current record mirrors the texture bound at slot 1, so the two must be reset
 * together.
 */
#include "render/shaders/MeshPSBlendShader.h"

#include "core/Mat4.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/shaders/MeshDraw.h"
#include "render/RenderContext.h"
#include "render/shaders/MeshPSBlendItem.h"
#include "render/shaders/MeshPSPass.h"
#include "render/shaders/MeshShaderBase.h"

#include <cstring>

ShaderItem* MeshPSBlendShader::CreateItem() { return new MeshPSBlendItem(); }

void MeshPSBlendShader::AddItem(Texture* texture, const MeshData& data, const Mat4& world,
                                const Mat4& shadowTexMatrix, const float colour[4], int32_t number)
{
    auto* item = static_cast<MeshPSBlendItem*>(TakeItem());
    if (!item)
        return;
    float (*vectors)[4] = item->parameters.vectors;
    FillMeshPSItem(item->geom, item->parameters.texture, vectors, 9, texture, data, world, number);
    // Rows 4 to 7 take the shadow matrix and row 8 the colour; rows 0 to 3 and 9 are filled
    // already. Transposing a copy leaves the caller's matrix as it was.
    Mat4 toTexture = shadowTexMatrix;
    Mat4Transpose(toTexture);
    std::memcpy(vectors[4], toTexture.m, sizeof toTexture.m);
    std::memcpy(vectors[8], colour, 4 * sizeof(float));
    queued.InsertAfter(item, queued.tail);
}

void MeshPSBlendShader::Flush()
{
    current.Reset();
    SlotShader::Flush();
}

void MeshPSBlendShader::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    BindMeshPrograms(*this, 0);
    const RenderContext* context = RenderContext::Current();
    // As the silhouettes: every face, so that open and mirrored meshes cast whole shadows.
    constexpr int kNoCulling = 0;
    c->SetRasterizerState(g_Device->rasterStates[MeshRasterState(kNoCulling, context && context->mirrored)]);
    gpu::SamplerState* samplers[2] = {Sampler(0), Sampler(5)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 2, samplers);
    current.Reset();
    // Slot 1 starts with the neutral picture because current was just reset: an item without a
    // texture compares equal to it and binds nothing.
    gpu::TextureView* views[2] = {planShadowCasters, g_Device->neutralTextures[0]};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, views);
    DrawMeshPSQueue<MeshPSBlendItem>(*this, current.texture, 1);
    // A picture still bound as shader input could not serve as a render target again.
    gpu::TextureView* none[2] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, none);
}
