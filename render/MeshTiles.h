#pragma once

// Cutting a large surface mesh into tiles of a plan grid, so that each tile is drawn (and culled)
// on its own.
#include <vector>

struct ModelMesh;
struct Rect2;

// Cuts the source's triangles at the grid lines of rect (x from minX, z from minY), cells of
// cellWidth by cellDepth, columns by rows, and finishes the triangles of each cell with the
// source's material into slots[row * columns + column] (slots holds columns * rows entries).
// A cell without triangles keeps its slot; parts beyond the last grid line are dropped.
void SplitMeshIntoTiles(const ModelMesh& source, std::vector<ModelMesh*>& slots, int columns, int rows,
                        const Rect2& rect, float cellWidth, float cellDepth);
