#pragma once

// One mesh of the silhouette pass of the plan drop shadows (five vectors): its geometry, constants and texture; drawn
// without instancing.
#include "render/shaders/MeshPSDepthParms.h"
#include "render/shaders/ShaderItem.h"

class RenderGeom;

class MeshPSDepthItem final : public ShaderItem
{
public:
    void Reset() override
    {
        parameters.Reset();
        geom = nullptr;
    }

    const RenderGeom* geom = nullptr; // 36-byte vertices, 32-bit indices; not owned
    MeshPSDepthParms parameters;
};
