#pragma once

// The mesh draws of the current render context: a material's slot maps through the context,
// items come from the device's shader of that slot, and they gather in the context's queue.
#include "render/MeshQueue.h"

class ContextMeshDrawPass final : public MeshDrawPass
{
public:
    int32_t MapShaderSlot(int32_t slot) const override;
    // Null unless the slot's shader draws mesh items.
    MeshItem* TakeItem(int32_t slot) override;
    MeshQueue& Queue() override;
};
