#pragma once

// One mesh of the shading pass of the plan drop shadows (ten vectors): its geometry, constants and texture; drawn
// without instancing.
#include "render/shaders/MeshPSBlendParms.h"
#include "render/shaders/ShaderItem.h"

class RenderGeom;

class MeshPSBlendItem final : public ShaderItem
{
public:
    void Reset() override
    {
        parameters.Reset();
        geom = nullptr;
    }

    const RenderGeom* geom = nullptr; // 36-byte vertices, 32-bit indices; not owned
    MeshPSBlendParms parameters;
};
