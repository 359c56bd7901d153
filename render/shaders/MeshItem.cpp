#include "render/shaders/MeshItem.h"

#include "render/Geom.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "render/shaders/Shader.h"

#include <cstring>

void MeshItem::Reset()
{
    MeshQueueItem::Reset();
    geom = nullptr;
}

void MeshItem::QueueInShader()
{
    if (!shader)
        return;
    geom = mesh && mesh->data ? mesh->data->gpu : nullptr;
    std::memcpy(colour, color, sizeof colour);
    ShaderItem::cullMode = MeshQueueItem::cullMode;
    ShaderItem::sortKey = MeshQueueItem::sortKey;
    shader->QueueItem(this);
}

void MeshItem::ReturnToPool()
{
    if (shader)
        shader->freeItems.InsertBefore(this, nullptr);
}
