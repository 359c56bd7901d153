/*
 * Supplies plant items to the mesh shader and adds a noise texture and two samplers to the vertex
 * stage after the base class has prepared the frame.
 */
#include "render/shaders/PlantShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/DefaultTextures.h"
#include "render/Device.h"
#include "render/Texture.h"
#include "render/shaders/MeshItem.h"

ShaderItem* PlantShader::CreateItem() { return new PlantItem(); }

void PlantShader::PrepareFrame()
{
    MeshShaderBase::PrepareFrame();
    if (!g_D3DContext || !g_Device)
        return;
    Texture* noise = DefaultTextures::Get(DefaultTextures::kNoise);
    gpu::TextureView* view = noise ? noise->view : nullptr;
    // Without a noise texture a null view is bound, so slot 4 keeps nothing from earlier draws.
    g_D3DContext->SetShaderResources(gpu::ShaderStage::Vertex, 4, 1, &view);
    gpu::SamplerState* samplers[2] = {g_Device->samplers[0], g_Device->samplers[2]};
    g_D3DContext->SetSamplers(gpu::ShaderStage::Vertex, 0, 2, samplers);
}
