#pragma once

// One string light to draw: its constants, its bulb texture and its current mesh (40-byte
// vertices, 32-bit indices; a reference on each buffer).
#include "render/shaders/ShaderItem.h"
#include "render/shaders/StringLightParms.h"

#include <cstdint>

class RenderGeom;
namespace gpu {
class Buffer;
class TextureView;
}

class StringLightItem final : public ShaderItem
{
public:
    StringLightItem() { Reset(); }
    ~StringLightItem() override { Reset(); }
    // Clears the constants and releases the mesh and texture.
    void Reset() override;
    // Takes references to the mesh's buffers and the texture.
    void SetMesh(const RenderGeom& mesh);
    void SetTexture(gpu::TextureView* view);

    StringLightParms parms;
    gpu::TextureView* texture = nullptr;
    gpu::Buffer* vertexBuffer = nullptr;
    gpu::Buffer* indexBuffer = nullptr;
    int32_t indexCount = 0;
};
