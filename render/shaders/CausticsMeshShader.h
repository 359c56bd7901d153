#pragma once

// The caustic light on a pool's basin: its meshes add the light the caustics pass left in the
// refraction copy's alpha, where the water's caustics feature is on.
#include "render/shaders/SlotShader.h"

#include <cstdint>

class CausticsMeshItem;
class RenderGeom;

class CausticsMeshShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    ShaderItem* CreateItem() override;
    // Besides the purpose, the render's feature flags must hold the water caustics (0x1000).
    bool IsInPass() const override;
    void Draw() override;

    // geometry: 36-byte mesh vertices, 32-bit indices, referenced while queued.
    CausticsMeshItem* Add(const RenderGeom& geometry);

    uint32_t meshesDrawn = 0;
};
