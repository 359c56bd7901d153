#pragma once

#include <cstddef>
#include <cstdint>

// Smooth normals from triangles: the normals (three floats at the stride, in bytes, from the
// positions' own stride) are zeroed, each triangle's normal is added to its three vertices, and
// each sum is normalised. Indices outside the vertices are skipped.
void ComputeVertexNormals(const float* positions, float* normals, size_t stride, int vertexCount,
                          const uint32_t* indices, int indexCount);
