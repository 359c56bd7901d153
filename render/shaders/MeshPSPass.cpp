#include "render/shaders/MeshPSPass.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Texture.h"

void ResetMeshPSVectors(float (*vectors)[4], ResourceRef& texture)
{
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
    if (texture.Get() != current.Get()) {
        auto* picture = static_cast<Texture*>(texture.Get());
        gpu::TextureView* view = picture ? picture->view : nullptr;
        c->SetShaderResources(gpu::ShaderStage::Pixel, textureSlot, 1, &view);
        current = texture;
    }
    gpu::Buffer* vertices = geom->vertexBuffer;
    const uint32_t stride = 36, offset = 0;
    c->SetVertexBuffers(0, 1, &vertices, &stride, &offset);
    c->SetIndexBuffer(geom->indexBuffer, gpu::Format::R32_Uint, 0);
    c->DrawIndexed(uint32_t(geom->indexCount), 0, 0);
}
