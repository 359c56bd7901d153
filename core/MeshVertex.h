#pragma once

#include "core/Vec3.h"

// One vertex of a triangle mesh; the layout every mesh, the model file and modelbridge share.
struct MeshVertex
{
    Vec3 position;
    Vec3 normal;
    float u, v;
};
static_assert(sizeof(MeshVertex) == 32, "MeshVertex is stored byte for byte");
