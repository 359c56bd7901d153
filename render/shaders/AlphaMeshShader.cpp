#include "render/shaders/AlphaMeshShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/shaders/MeshDraw.h"
#include "render/shaders/MeshInstance.h"
#include "render/shaders/MeshItem.h"

#include <cstring>

namespace {
constexpr int kAlphaMeshPremultipliedBlend = 5, kAlphaMeshDepthTestMark = 1;
} // namespace

ShaderItem* AlphaMeshShader::CreateItem() { return new MeshItem(); }

int AlphaMeshShader::GetInputLayout(gpu::InputElement* elements) const { return MeshInstanceInputLayout(elements); }

void AlphaMeshShader::QueueItem(ShaderItem* item)
{
    if (item->IsMeshItem()) {
        auto* mesh = static_cast<MeshItem*>(item);
        // Below a material scalar of 1 the colour carries no coverage of its own. The material's
        // opacity still decides how much of the light behind shows through: it travels to the
        // program in the block's spare word, or every such pane would draw nothing at all.
        auto& block = mesh->parameters.block;
        std::memcpy(&block.padding, &block.colour[3], sizeof block.padding);
        if (block.materialScalar < 1)
            block.colour[3] = 0;
    }
    item->blendChoice = kAlphaMeshPremultipliedBlend;
    item->depthStencilChoice = kAlphaMeshDepthTestMark;
    QueueAsChild(item);
}

void AlphaMeshShader::Flush()
{
    current.Reset();
    SlotShader::Flush();
}

void AlphaMeshShader::Begin()
{
    // The list binds blending, depth and culling per item.
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    current.Reset();
}

gpu::TextureView* AlphaMeshShader::SecondView(const MeshParms& parms) const
{
    return MeshTextureView(parms.SecondTexture(), 2);
}

void AlphaMeshShader::DrawItem(ShaderItem* it)
{
    if (!it->IsMeshItem())
        return;
    const auto& item = *static_cast<MeshItem*>(it);
    if (!current.texturesBound || !item.parameters.SameTextures(current)) {
        gpu::TextureView* views[2] = {MeshTextureView(item.parameters.ColourTexture(), 0), SecondView(item.parameters)};
        g_D3DContext->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, views);
        current.colourTexture = item.parameters.colourTexture;
        current.bumpTexture = item.parameters.bumpTexture;
        current.secondTexture = item.parameters.secondTexture;
        current.texturesBound = true;
    }
    // The opacity word is not among the constants compared for an upload.
    if (current.block.padding != item.parameters.block.padding)
        current.block.materialScalar = 9999999.0f;
    DrawMeshInstances(*this, current, item, 0);
}
