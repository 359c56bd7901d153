#pragma once

#include "core/MeshVertex.h"
#include "core/OwnedPtrList.h"
#include "core/Plane.h"

#include <cstdint>

class Model;

// One upward-facing triangle of a host's top, with what draping tests it by: the vertical planes
// through its edges (inside is on their positive side) and its plan bounds.
struct SurfaceTriangle
{
    MeshVertex vertices[3];
    Plane edgePlanes[3];
    float planBounds[4]; // min x, min z, max x, max z
    Plane facePlane;
};

// The walkable top that an accent host hands out: only faces that point up, so vertical and
// downward faces never carry accents.
class SurfaceTriangleList : public OwnedPtrList<SurfaceTriangle>
{
public:
    SurfaceTriangleList() : OwnedPtrList<SurfaceTriangle>(true) {}

    // The triangles of every mesh of the model's tree, hidden parts included, whose material
    // type matches.
    void AddModelMeshes(Model* model, uint32_t materialType);
    void AddTriangles(const MeshVertex* vertices, const uint32_t* indices, int indexCount);
};
