#pragma once

#include "core/Vec3.h"

#include <cstdint>
#include <vector>

// Value grids of the terrain-shaping objects: width x height floats, row by row. Points of
// polygons and meshes are (x column, y value, z row).

// Marks a missing value for FillMissingHeights.
inline constexpr float kNoHeight = 9999999.0f;

// 3 x 3 kernel 1 2 1 / 2 4 2 / 1 2 1 over 16, border values repeated; passes times.
void BlurHeightGrid(float* values, int width, int height, int passes);
// The same blur over any grid of floats, as the wall's cut weights are smoothed.
inline void BlurGrid(float* values, int width, int height, int passes)
{
    BlurHeightGrid(values, width, height, passes);
}
// Four passes: each missing value becomes the weighted mean (sides 2, corners 1) of its
// neighbours that have one.
void FillMissingHeights(float* values, int width, int height);
// Scan-line fill of a convex polygon sampled at cell centres.
void RasterizePolygonHeights(float* values, int width, int height, const Vec3* points, int count);
// Each triangle clipped to the grid and filled; later triangles overwrite earlier ones.
void RasterizeTriangleMesh(float* values, int width, int height, const std::vector<Vec3>& vertices,
                           const std::vector<int>& indices);
// A ruled grid between two curves, in grid units relative to origin: at least 2 x 2, at most
// 200 rows along and 20 columns across.
void BuildRibbonGrid(const std::vector<Vec3>& curveA, const std::vector<Vec3>& curveB, std::vector<Vec3>& vertices,
                     std::vector<int>& indices, const Vec3& origin, float lengthA, float lengthB, float along,
                     float across, float spacing);
// Weight 1 at each point, falling to 0 at a radius taken from its neighbours in the mesh.
void BuildPinWeights(std::vector<float>& weights, int width, int height, const std::vector<int>& indices,
                     const std::vector<Vec3>& points);
// 256 blur passes that leave the points' surroundings pinned.
void RelaxHeightGrid(float* values, int width, int height, const std::vector<int>& indices,
                     const std::vector<Vec3>& points);
