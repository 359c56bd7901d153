/*
 * Looks up a shader by slot on the global device and takes a draw item from it, handing back just
 * those that are mesh items.
 */
#include "render/ContextMeshDrawPass.h"

#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/shaders/MeshItem.h"
#include "render/shaders/Shader.h"

int32_t ContextMeshDrawPass::MapShaderSlot(int32_t slot) const { return RenderContext::MapShaderSlot(slot); }

MeshItem* ContextMeshDrawPass::TakeItem(int32_t slot)
{
    Shader* shader = g_Device ? g_Device->GetShader(slot) : nullptr;
    ShaderItem* taken = shader ? shader->TakeItem() : nullptr;
    if (!taken)
        return nullptr;
    // Shaders of other items never see mesh draws: the item goes back unused.
    if (!taken->IsMeshItem()) {
        shader->freeItems.InsertBefore(taken, nullptr);
        return nullptr;
    }
    // The cast rests on the IsMeshItem check above; the shader is recorded afresh on each take.
    auto* item = static_cast<MeshItem*>(taken);
    item->shader = shader;
    return item;
}

MeshQueue& ContextMeshDrawPass::Queue() { return RenderContext::Current()->meshQueue; }
