/*
 * Queues border meshes by tile and draws each with its own constants, three pictures and the
 * shared white one. AddBorder copies the constants and references the pictures, then the parent
 * runs Begin and DrawItem when it reaches the item's chain.
 */
#include "render/shaders/TileBorderShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/DefaultTextures.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/Texture.h"

#include <cstring>

void TileBorderShader::AddBorder(int tile, const RenderGeom* mesh, gpu::TextureView* const textures[3],
                                 const Mat4& matrix, const float vector[3])
{
    auto* item = static_cast<TileBorderItem*>(TakeItem());
    item->Reset();
    // Only the pointer is kept, so the mesh must outlive the draw.
    item->mesh = mesh;
    for (int k = 0; k < 4; ++k) {
        // Floats 0 to 3 give u and 4 to 7 give v; k = 3 moves matrix[12] to block[3] and
        // matrix[13] to block[7].
        item->parms.block[k] = matrix[k * 4 + 0];
        item->parms.block[4 + k] = matrix[k * 4 + 1];
    }
    std::memcpy(item->parms.block + 8, vector, 12);
    item->parms.block[11] = 0.0f;  // dimmed drawing: the device keeps no such counter yet
    item->parms.SetTextures(textures);
    TileParentShader::QueueChildItem(*this, tile, item);
}

void TileBorderShader::Begin()
{
    CheckReload();
    TileParentShader::BindChildProgram(*this);
    g_D3DContext->SetDepthStencilState(depthStencilState, 1);
    g_D3DContext->SetBlendState(blendState);
}

void TileBorderShader::DrawItem(ShaderItem* it)
{
    auto* item = static_cast<TileBorderItem*>(it);
    // The count is signed: refusing negatives here keeps the cast in DrawIndexed from turning them
    // into huge counts.
    if (!item->mesh || !item->mesh->vertexBuffer || !item->mesh->indexBuffer || item->mesh->indexCount <= 0)
        return;
    gpu::Context* c = g_D3DContext;
    Texture* white = DefaultTextures::Get(DefaultTextures::kWhite);
    if (auto* tiles = dynamic_cast<TileParentShader*>(parent)) {
        // One 36-byte stream: the parent binds stream 0 alone and forgets stream 1.
        tiles->BindStreams(item->mesh->vertexBuffer, 36, nullptr, 0, item->mesh->indexBuffer);
        tiles->BindTextures(item->parms.textures[0], item->parms.textures[1], item->parms.textures[2], white ? white->view : nullptr);
    }
    if (constantBuffer) {
        c->UpdateBuffer(constantBuffer, item->parms.block, 0, sizeof item->parms.block);
        // Ground tiles and regions use slot 2 as well, so it is bound again for each mesh.
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 2, 1, &constantBuffer);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 2, 1, &constantBuffer);
    }
    c->DrawIndexed(static_cast<uint32_t>(item->mesh->indexCount), 0, 0);
}
