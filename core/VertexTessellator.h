#pragma once

#include "core/MeshVertex.h"
#include <cstdint>
#include <vector>

struct GLUtesselator;

// Tessellator for one contour of mesh vertices: points created where edges cross get normal and
// texture coordinates mixed from the crossing edges' end vertices.
class VertexTessellator
{
public:
    VertexTessellator() = default;
    ~VertexTessellator();
    VertexTessellator(const VertexTessellator&) = delete;
    VertexTessellator& operator=(const VertexTessellator&) = delete;

    // False at once below 2 vertices; on true the vertex list starts with a copy of the input.
    bool Triangulate(const MeshVertex* vertices, int count);

    GLUtesselator* tess = nullptr;
    int errorCode = 0;
    std::vector<int32_t> indices;
    std::vector<MeshVertex> vertices;
};
