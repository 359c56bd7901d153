#pragma once

#include "core/Vec2.h"
#include "core/Vec3.h"
#include <cstdint>
#include <vector>

// Pushing lines sideways: mitre vectors of offsets, outlines of centrelines and strokes, and the
// orientation frames of 3D paths. Everything but the frames works in the plan (x and z); the
// left normal of a plan direction d is (-d.z, 0, d.x), so a line running along +x has its left
// side at +z. Widths are inches, angles radians.

// Per point the mitre vector scaled for a unit offset (at most 32 long); optionally the turn
// angle at each point.
void ComputeCornerMiters(const std::vector<Vec3>& points, bool closed, std::vector<Vec3>& miters,
                         std::vector<float>* turnAngles = nullptr);
// Per point 1 where the turn angle exceeds the threshold.
void MarkCorners(const std::vector<Vec3>& points, float threshold, bool closed,
                 std::vector<uint8_t>& corners);
// Per point the unit mitre direction; optionally the factor that keeps both adjacent offset
// edges at the offset (times the point's offset value, at most 10 per unit) and the plan length
// of the segment that starts there.
void ComputeMiterVectors(const std::vector<Vec3>& points, const std::vector<float>* offsets,
                         bool closed, std::vector<Vec3>& directions,
                         std::vector<float>* factors = nullptr,
                         std::vector<float>* segmentLengths = nullptr);
// The mitre directions and widening factors of a plan polyline, as a sweep along it needs them.
inline void PolylineMitres(const std::vector<Vec3>& polyline, std::vector<Vec3>& directions,
                           std::vector<float>& scales, bool closed)
{
    ComputeMiterVectors(polyline, nullptr, closed, directions, &scales);
}
void ComputeMiterVectors2D(const std::vector<Vec2>& points, bool closed,
                           std::vector<Vec2>& directions, std::vector<float>* factors = nullptr);

// The closed outline around an open centre line: each point pushed half its width both ways
// along the bisector of its segments' perpendiculars (dz, -dx), at most 32 half widths; one side
// forward, the other back, so n points give 2n and the edges from n - 1 and 2n - 1 are the ends.
// Points closer than 0.1 to the one before merge while more than two are left; the end types
// become 0 (Line). Fewer than two distinct points give nothing.
void BuildCenterLineOutline(const std::vector<Vec3>& centre, const std::vector<int32_t>& types,
                            std::vector<Vec3>& outline, std::vector<int32_t>& outlineTypes,
                            const std::vector<float>& widths);
// The closed outline of a centreline drawn with per-point widths: side A (left) forward, then
// side B back. The per-point values (curve point types) follow the outline, 0 at the ends.
void CentrelineToOutline(const std::vector<Vec3>& centreline, const std::vector<int32_t>& values,
                         const std::vector<float>& widths, std::vector<Vec3>& outline,
                         std::vector<int32_t>& outlineValues);

// The filled outline of a polyline drawn with a width: contours of the covered area (an open
// stroke one loop, a closed one its outer boundary and hole) and the two side lines, matched
// point by point. joins[j] 1 mitres the outer corner at point j, 0 rounds it.
void StrokePolyline(const std::vector<Vec3>& points, float width, const std::vector<uint8_t>& joins,
                    bool closed, std::vector<std::vector<Vec3>>& contours,
                    std::vector<Vec3>& sideA, std::vector<Vec3>& sideB);
// The same stroke as the draped outlines ask for it: the ribbon of a sampled path, with the
// corner flags as the joins.
inline void BuildPathRibbon(const std::vector<Vec3>& points, float width, const std::vector<uint8_t>& corners,
                            std::vector<std::vector<Vec3>>& polylines, std::vector<Vec3>& sideA,
                            std::vector<Vec3>& sideB, bool closed)
{
    StrokePolyline(points, width, corners, closed, polylines, sideA, sideB);
}

// Tangent, side and up at every point of a 3D path, carried along without twisting, then turned
// about the tangent by the optional twist angles. Sharp points take their outgoing direction.
void ComputePathFrames(const std::vector<Vec3>& path, const std::vector<uint8_t>* sharp,
                       const std::vector<float>* twist, bool closed, std::vector<Vec3>& tangents,
                       std::vector<Vec3>& sides, std::vector<Vec3>& ups);
