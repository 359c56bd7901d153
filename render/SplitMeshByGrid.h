#pragma once

#include <vector>

struct ModelMesh;

// Cuts the mesh's triangles along the lines of a grid of columns x rows cells of cellWidth x
// cellDepth starting at (originX, originZ) in plan and appends each cell's piece, a new mesh of
// the same material, to that cell's list (cells row by row). Triangles outside the grid are
// dropped.
void SplitMeshByGrid(const ModelMesh& mesh, std::vector<std::vector<ModelMesh*>>& cells, int columns, int rows,
                     float originX, float originZ, float cellWidth, float cellDepth);
