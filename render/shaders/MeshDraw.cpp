/*
 * Common drawing steps for shaders that take mesh items. A pass calls BindMeshPrograms once,
 * resets its MeshParms, and then calls DrawMeshInstances for each item. That MeshParms mirrors
 * what the GPU holds, so constants and textures are sent again only when an item differs from it.
 * Nothing else may rebind those slots during the walk, or the mirror no longer tells the truth.
 */
#include "render/shaders/MeshDraw.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/Texture.h"
#include "render/shaders/MeshInstance.h"
#include "render/shaders/MeshItem.h"
#include "render/shaders/Shader.h"

gpu::TextureView* MeshTextureView(Texture* texture, int slot)
{
    if (texture && texture->view)
        return texture->view;
    // The slot also indexes the neutral textures, so it must be 0 to 2 as in the views array
    // below.
    return g_Device ? g_Device->neutralTextures[slot] : nullptr;
}

void BindMeshPrograms(Shader& shader, uint32_t stencilRef)
{
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(shader.inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, shader.vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, shader.pixelProgram);
    c->SetDepthStencilState(shader.depthStencilState, stencilRef);
    c->SetBlendState(shader.blendState);
}

void BindMeshTextures(MeshParms& current, const MeshParms& item, uint32_t textureCount)
{
    // Without the texturesBound test, an item with no pictures could match a freshly reset
    // current, and the neutral views would not be bound. The count is not part of the comparison,
    // so it has to stay the same between resets.
    if (textureCount == 0 || (current.texturesBound && item.SameTextures(current)))
        return;
    gpu::TextureView* views[3] = {MeshTextureView(item.ColourTexture(), 0), MeshTextureView(item.BumpTexture(), 1),
                                  MeshTextureView(item.SecondTexture(), 2)};
    g_D3DContext->SetShaderResources(gpu::ShaderStage::Pixel, 0, textureCount < 3 ? textureCount : 3, views);
    current.colourTexture = item.colourTexture;
    current.bumpTexture = item.bumpTexture;
    current.secondTexture = item.secondTexture;
    current.texturesBound = true;
}

bool DrawMeshInstances(Shader& shader, MeshParms& current, const MeshItem& item, uint32_t textureCount)
{
    // Only the queue's instanced draws are drawable: an item without its instance records
    // would read whatever the stream held last.
    if (!item.geom || !item.geom->vertexBuffer || !item.geom->indexBuffer || !item.instance.buffer ||
        item.instanceCount == 0)
        return false;
    gpu::Context* c = g_D3DContext;
    if (!item.parameters.SameConstants(current)) {
        // The copy is both the upload's source and the value the next item is compared with. Items
        // with equal constants skip the upload and keep using constant buffer 1 as bound here.
        current.block = item.parameters.block;
        shader.UploadConstants(&current.block, sizeof current.block);
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &shader.constantBuffer);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &shader.constantBuffer);
    }
    BindMeshTextures(current, item.parameters, textureCount);
    gpu::Buffer* buffers[2] = {item.geom->vertexBuffer, item.instance.buffer};
    const uint32_t strides[2] = {kMeshVertexStride, kMeshInstanceStride};
    // Stream 0 starts at the geometry's first vertex, while stream 1 starts at the item's own
    // records, which may lie anywhere in the instance buffer.
    const uint32_t offsets[2] = {0, item.instance.offset};
    c->SetVertexBuffers(0, 2, buffers, strides, offsets);
    c->SetIndexBuffer(item.geom->indexBuffer, gpu::Format::R32_Uint, 0);
    c->DrawIndexedInstanced(uint32_t(item.geom->indexCount), item.instanceCount, 0, 0, 0);
    return true;
}
