#pragma once

// One mesh draw: geometry, world matrix and colour. Filled by hand it draws once with its world
// matrix; filled from a model mesh through the mesh queue it draws instanceCount instances, the
// world matrix of each read from its instance record.
#include "core/Mat4.h"
#include "render/MeshQueue.h"
#include "render/shaders/ShaderItem.h"

class RenderGeom;
class Shader;

class MeshItem : public ShaderItem, public MeshQueueItem
{
public:
    // The shader's list link, sort key and cull mode; the queue reaches its own through its base.
    using ShaderItem::cullMode;
    using ShaderItem::next;
    using ShaderItem::sortKey;

    void Reset() override;
    bool IsMeshItem() const override { return true; }
    void QueueInShader() override;
    void ReturnToPool() override;

    const RenderGeom* geom = nullptr; // 36-byte mesh vertices and 32-bit indices; not owned
    Mat4 world = kIdentityMatrix;
    float colour[4] = {1, 1, 1, 1};
    // The shader whose pools the item belongs to; set when the queue takes it.
    Shader* shader = nullptr;
};
