#pragma once

// One queued draw. Items live in exactly one list at a time (a shader's queue or its free list)
// or in the hands of the code filling them; they are pooled per shader and never deleted while
// the program runs.
#include <cstdint>

class ShaderItem
{
public:
    ShaderItem() = default;
    virtual ~ShaderItem() = default;
    ShaderItem(const ShaderItem&) = delete;
    ShaderItem& operator=(const ShaderItem&) = delete;

    // Drops what the filled item holds, so that it can wait in the free list.
    virtual void Reset() = 0;
    virtual bool IsMeshItem() const { return false; }
    // Sets a taken item up as a new one (no links, no child, cull mode 0, flag 0) with the
    // given states and key: a recycled item must not carry its last use's values.
    void Renew(int32_t depthStencil, int32_t blend, float key)
    {
        next = previous = nullptr;
        childIndex = -1;
        depthStencilChoice = depthStencil;
        blendChoice = blend;
        cullMode = 0;
        flag = 0;
        sortKey = key;
    }

    ShaderItem* next = nullptr;
    ShaderItem* previous = nullptr;
    int32_t childIndex = -1;
    int32_t depthStencilChoice = 1;
    int32_t blendChoice = 0;
    int32_t cullMode = 0; // 0 none, 1 back, 2 front
    uint8_t flag = 0;
    float sortKey = 0;
};
