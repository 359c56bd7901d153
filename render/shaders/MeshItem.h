#pragma once

// One mesh draw: geometry, world matrix and colour. The instancing collector and the
// material fill join it with their subsystems.
#include "core/Mat4.h"
#include "render/shaders/ShaderItem.h"

class RenderGeom;

class MeshItem : public ShaderItem
{
public:
    void Reset() override { geom = nullptr; }
    bool IsMeshItem() const override { return true; }

    const RenderGeom* geom = nullptr; // 36-byte mesh vertices and 32-bit indices; not owned
    Mat4 world = kIdentityMatrix;
    float colour[4] = {1, 1, 1, 1};
};
