#include "render/MeshQueue.h"

#include "render/shaders/Shader.h"

void FlushMeshQueue(MeshQueue& queue)
{
    for (auto& [shader, item] : queue.items)
        shader->QueueItem(item);
    queue.items.clear();
}
