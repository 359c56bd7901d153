#pragma once

#include "core/Vec3.h"

#include <vector>

class OutlineBsp;

// The polygons that replace one terrain cell's two triangles where an outline edit left a hard
// edge: ground-surface polygons first, then vertical cliff quads. Points are in grid units
// (x column, z row) with heights in world units.
struct CellPolygons
{
    std::vector<std::vector<Vec3>> polygons;
    // -1: every polygon is ground surface; else the first surfaceCount are.
    int surfaceCount = -1;

    int SurfaceCount() const
    {
        return surfaceCount < 0 ? static_cast<int>(polygons.size()) : surfaceCount;
    }
    // Inserts the points where the polyline crosses the planes of the cliff quads, so that a
    // line laid along the ground breaks exactly at each step.
    void ClipPolylineToCliffs(std::vector<Vec3>& points) const;
};

// Cuts a cell's polygons along an outline (grid units): inside ground pieces, outside ground
// pieces, then the inside and outside pieces of its cliff quads. insideVertices receives every
// point of the inside pieces, for the edit to raise or lower.
void SplitCellPolygons(CellPolygons& cell, const OutlineBsp& outlineTree, std::vector<Vec3*>& insideVertices);
