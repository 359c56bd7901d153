/*
 * Sets an item's blend and depth choices and hands it to the transparent list, leaving the mesh's
 * constants untouched.
 */
#include "render/shaders/AlphaMeshUIShader.h"

#include "render/shaders/ShaderItem.h"

void AlphaMeshUIShader::QueueWith(AlphaMeshShader& shader, ShaderItem* item, int blend, int depth)
{
    item->blendChoice = blend;
    item->depthStencilChoice = depth;
    // The qualified name avoids virtual dispatch: a plain QueueItem call would come back here
    // without end.
    shader.ChildShader::QueueItem(item);
}

void AlphaMeshUIShader::QueueItem(ShaderItem* item) { QueueWith(*this, item, kBlendChoice, kDepthChoice); }
