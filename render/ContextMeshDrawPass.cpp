#include "render/ContextMeshDrawPass.h"

#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/shaders/MeshItem.h"
#include "render/shaders/MeshShader.h"
#include "render/shaders/Shader.h"

int32_t ContextMeshDrawPass::MapShaderSlot(int32_t slot) const { return RenderContext::MapShaderSlot(slot); }

MeshQueueItem* ContextMeshDrawPass::TakeItem(int32_t slot)
{
    Shader* shader = g_Device ? g_Device->GetShader(slot) : nullptr;
    // Only the mesh shader reads the world matrices from the instance records; the others would
    // draw a queued item at its item's own matrix.
    if (!dynamic_cast<class MeshShader*>(shader))
        return nullptr;
    auto* item = static_cast<MeshItem*>(shader->TakeItem());
    item->shader = shader;
    return item;
}

MeshQueue& ContextMeshDrawPass::Queue() { return RenderContext::Current()->meshQueue; }
