#pragma once

// Flat overlay polygons over the finished picture (selection areas, tool previews).
#include "render/shaders/SlotShader.h"

#include <cstdint>

namespace gpu {
class Buffer;
}
struct Vec3;
class PolyUIItem;

class PolyUIShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Draw() override;

    // count is the index count with an index buffer, else the vertex count; colour packed, red in
    // the low byte. The item takes references of its own on the buffers.
    PolyUIItem* AddPolygon(gpu::Buffer* vertexBuffer, uint32_t vertexOffset, gpu::Buffer* indexBuffer,
                           uint32_t indexOffset, uint32_t count, uint32_t colour);
};

// Copy the points (and indices) into the device's transient buffers and queue them as one
// polygon of the device's PolyUIShader.
void QueueUIIndexedPolygon(const Vec3* points, int pointCount, const uint32_t* indices, int indexCount,
                           uint32_t colour);
void QueueUIPolygon(const Vec3* points, int pointCount, uint32_t colour);
