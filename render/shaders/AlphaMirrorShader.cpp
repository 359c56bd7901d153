/*
 * Chooses blending and depth for a mirror from its colour's alpha, and gives the inherited mesh
 * drawing the current target's full-size LDR picture as its second picture.
 */
#include "render/shaders/AlphaMirrorShader.h"

#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/MeshItem.h"

void AlphaMirrorShader::QueueItem(ShaderItem* item)
{
    item->blendChoice = 1;
    float alpha = 1;
    if (item->IsMeshItem())
        alpha = static_cast<MeshItem*>(item)->parameters.block.colour[3];
    // An alpha of 0.79 gives choice 1, tested without writing depth; 0.8 already gives 2, which
    // writes it. Items of another kind count as opaque.
    item->depthStencilChoice = alpha < kDepthWriteAlpha ? 1 : 2;
    QueueAsChild(item);
}

gpu::TextureView* AlphaMirrorShader::SecondView(const MeshParms&) const
{
    const RenderContext* context = RenderContext::Current();
    return context && context->target ? context->target->ldrFull.resource : nullptr;
}
