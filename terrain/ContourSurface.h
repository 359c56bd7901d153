#pragma once

#include "terrain/VertexRect.h"

#include <utility>
#include <vector>

class Contour;
class Object;
class Terrain;
struct Box3;
struct Vec3;

// The base heights that the design's contour lines give the ground, one per terrain vertex of
// rect (row by row), recomputed only when a line (or the whole terrain) changed.
struct ContourSurface
{
    std::vector<float> heights;
    VertexRect rect{0, 0, 0, 0};
    bool dirty = true;

    // The terrain update's contour step: writes the surface into the heights of the rebuilt
    // rectangle when the design has contour lines, recomputing it first when dirty.
    void Apply(Terrain& terrain, const std::vector<Object*>& objects, const VertexRect& rebuilt);
    // Rebuilds the heights from the given lines.
    void Recompute(const Terrain& terrain, const std::vector<const Contour*>& lines);
};

// Samples of every line inside box widened by 120, a ring 240 outside it carrying the nearest
// outer height, and their triangles; points in grid units relative to rect.
void CollectContourSamples(const std::vector<const Contour*>& lines, const Box3& box, const VertexRect& rect,
                           std::vector<Vec3>& points, std::vector<int>& triangles);

// New contour lines every interval (1..60 inches) through the surface that a set of lines, in
// practice spot elevations, makes, from the lowest line's level up and only over the lines'
// plan hull; appended to out, made as copies of the first line's class and given the class
// defaults at their level.
void ContoursFromSpotElevations(const std::vector<const Contour*>& lines, std::vector<Contour*>& out, float interval);

// Iso-lines of a width x height grid at the levels start, start + step, ..., end; points are
// (column, level, row).
void ExtractIsoLines(const float* grid, int width, int height, std::vector<std::vector<Vec3>>& out, float start,
                     float end, float step);
// Joins segments that share an end (within 1e-5) into polylines.
void ChainSegments(std::vector<std::pair<Vec3, Vec3>>& segments, std::vector<std::vector<Vec3>>& out);
