/*
 * Queues tinting meshes through the interface meshes' helper with its own two choices, skipping
 * the colour changes of AlphaMeshShader::QueueItem.
 */
#include "render/shaders/AlphaMeshModShader.h"

#include "render/shaders/AlphaMeshUIShader.h"

void AlphaMeshModShader::QueueItem(ShaderItem* item)
{
    AlphaMeshUIShader::QueueWith(*this, item, kBlendChoice, kDepthChoice);
}
