#pragma once

#include "core/MathConst.h"
#include "core/Vec2.h"
#include "core/Vec3.h"
#include "core/Vec3d.h"
#include <cstdint>
#include <vector>

struct PolyVertexInfo;

// Clean-up of outlines before they are swept, offset or triangulated. Polylines are point lists
// with a closed flag beside them (a closed one does not repeat its first point). Keep flags: a
// point whose byte is not 0 is never removed. Removed-index lists are emptied first and receive
// the index each removed point had when it went. Every distance test is made on squares.

// Removes near-duplicate points; an open polyline keeps its last point. Indices in removal order.
void RemoveClosePoints(std::vector<Vec3>& points, bool closed, std::vector<int32_t>* removed,
                       const std::vector<uint8_t>* keep, float tolerance);
void RemoveClosePoints2D(std::vector<Vec2>& points, bool closed, float tolerance);

// Removes points that lie within the tolerance of the line through their kept neighbours, over
// spans not longer than maxSpan (kNone: no maximum). A tolerance of exactly 0.05 works as 0.01.
// Indices in descending order.
void SimplifyPolyline(std::vector<Vec3>& points, bool closed, std::vector<int32_t>* removed,
                      float tolerance, float maxSpan = kNone,
                      const std::vector<uint8_t>* keep = nullptr);
void SimplifyPolyline2D(std::vector<Vec2>& points, bool closed, std::vector<int32_t>* removed,
                        float tolerance, float maxSpan = kNone,
                        const std::vector<uint8_t>* keep = nullptr);
// The same for two matched polylines (the sides of a wall, a strip): a point goes from both or
// from neither. The keep flags lose the entries of removed points.
void SimplifyPolylinePair(std::vector<Vec3>& a, std::vector<Vec3>& b, bool closed,
                          std::vector<int32_t>* removed, float tolerance, float maxSpan = kNone,
                          std::vector<uint8_t>* keep = nullptr);
// The same pass as the builders of walls, strips, shells and branches call it.
inline void SimplifyPolylineTo(std::vector<Vec3>& a, std::vector<Vec3>& b, bool closed, std::vector<int32_t>* removed,
                               float tolerance, float maxSpan = kNone, std::vector<uint8_t>* keep = nullptr)
{
    SimplifyPolylinePair(a, b, closed, removed, tolerance, maxSpan, keep);
}

// Even samples about `spacing` apart that keep every input vertex; the spacing restarts at each
// vertex. Gaps (info records with source -1) produce no samples. totalLength 0 measures it.
void ResamplePolyline(const std::vector<Vec3>& points, std::vector<Vec3>& out, float spacing,
                      int maxCount, bool closed, const std::vector<PolyVertexInfo>* info = nullptr,
                      float totalLength = 0.0f);
void ResamplePolyline2D(const std::vector<Vec2>& points, std::vector<Vec2>& out, float spacing,
                        int maxCount, bool closed,
                        const std::vector<PolyVertexInfo>* info = nullptr,
                        float totalLength = 0.0f);

// True when two non-adjacent segments of the plan polyline cross (touching at shared vertices
// does not count).
bool PolylineSelfIntersects(const std::vector<Vec2>& points, bool closed);

// Appends references to the points at least 0.1 apart in plan from the previously collected one.
void CollectDistinctPlanPoints(const std::vector<Vec3>& points, std::vector<const Vec3*>& out,
                               bool closed);

std::vector<Vec2> ToPlanPoints(const std::vector<Vec3>& points);
std::vector<Vec3> FromPlanPoints(const std::vector<Vec2>& points);

// True when q lies within the tolerance of the segment p-r (or of either end, per axis).
bool PointNearSegment(const Vec3d& p, const Vec3d& q, const Vec3d& r, double tolerance);
