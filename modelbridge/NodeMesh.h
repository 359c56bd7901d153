#pragma once

#include "core/MeshVertex.h"

#include <cstdint>
#include <vector>

struct Mat4;

namespace modelbridge {

// The most vertices a mesh holds; a mesh is closed once it reaches kMeshCloseAt.
constexpr size_t kMeshMaxVertices = 99999;
constexpr size_t kMeshCloseAt = 99997;

struct NodeMesh
{
    std::vector<uint32_t> indices;
    std::vector<MeshVertex> vertices;
    uint32_t material = 0;

    // Moves the vertices by the matrix, turns the normals with it and keeps the triangles
    // facing out when it mirrors. Triangles left with a point that is not finite are dropped.
    void Transform(const Mat4& matrix);
};

} // namespace modelbridge
