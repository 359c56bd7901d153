/*
 * Fills, resets and draws the items of both plan shadow shaders, which differ in row count and
 * texture slot. A filled item borrows its geometry but holds a reference on its texture. Drawing
 * uploads all of the item's rows and keeps current in step with the bound texture.
 */
#include "render/shaders/MeshPSPass.h"

#include "platform/gpu/GpuContext.h"
#include "core/Mat4.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/MeshData.h"
#include "render/Texture.h"

#include <cstring>

void PlanShadowCasterColour(int32_t number, float colour[3])
{
    // Bits 0 to 4 become red, 5 to 9 green and 10 to 13 blue. Number 2083 splits into 3, 1 and 2,
    // which gives (24, 8, 16) / 255.
    const uint32_t n = uint32_t(number) & 0xFFFFu;
    colour[0] = float((n & 31u) * 8u) / 255.0f;
    colour[1] = float(((n >> 5) & 31u) * 8u) / 255.0f;
    colour[2] = float(((n >> 10) & 15u) * 8u) / 255.0f;
}

void FillMeshPSItem(const RenderGeom*& geom, ResourceRef& textureRef, float (*vectors)[4], int flagRow,
                    Texture* texture, const MeshData& data, const Mat4& world, int32_t number)
{
    geom = data.gpu;
    textureRef.Reset(texture);
    Mat4 transposed = world;
    Mat4Transpose(transposed);
    std::memcpy(vectors[0], transposed.m, sizeof transposed.m);
    // The flag row is 4 for silhouettes and 9 for shading, the last row of either block; the
    // colour fills its other three floats.
    vectors[flagRow][0] = 1.0f;
    PlanShadowCasterColour(number, &vectors[flagRow][1]);
}

void ResetMeshPSVectors(float (*vectors)[4], ResourceRef& texture)
{
    // Marks just the first float, which the next fill overwrites with the world matrix.
    vectors[0][0] = 9999999.0f;
    texture.Reset();
}

void DrawMeshPSGeometry(Shader& shader, const void* block, uint32_t bytes, const ResourceRef& texture,
                        ResourceRef& current, uint32_t textureSlot, const RenderGeom* geom)
{
    if (!geom || !geom->vertexBuffer || !geom->indexBuffer)
        return;
    gpu::Context* c = g_D3DContext;
    shader.UploadConstants(block, bytes);
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &shader.constantBuffer);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &shader.constantBuffer);
    // Pointers are compared, so a run of items sharing one texture binds it once.
    if (texture.Get() != current.Get()) {
        auto* picture = static_cast<Texture*>(texture.Get());
        // A mesh without a picture draws as plain white, never through a null resource.
        gpu::TextureView* view = picture && picture->view ? picture->view : g_Device->neutralTextures[0];
        c->SetShaderResources(gpu::ShaderStage::Pixel, textureSlot, 1, &view);
        current = texture;
    }
    gpu::Buffer* vertices = geom->vertexBuffer;
    const uint32_t stride = 36, offset = 0;
    c->SetVertexBuffers(0, 1, &vertices, &stride, &offset);
    c->SetIndexBuffer(geom->indexBuffer, gpu::Format::R32_Uint, 0);
    c->DrawIndexed(uint32_t(geom->indexCount), 0, 0);
}
