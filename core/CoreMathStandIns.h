#pragma once

// Core math that the shape code calls and whose own home (matrix operations, geometric tests,
// polylines, angles, text numbers) is being built beside it. Each declaration matches the one
// the core will own; when the core's version lands, this file goes and its callers include the
// core's headers instead.

#include "core/Mat4.h"
#include "core/Vec3.h"

#include <cstdint>
#include <string>
#include <vector>

// M = inverse of M; a singular matrix logs "Matrix is non-invertable" and becomes the identity.
void Mat4Invert(Mat4& m);
// Affine transform of each point (row vectors, translation in elements 12 to 14).
void Mat4TransformPoints(const Mat4& m, Vec3* points, int count);

// Newell normal of the polygon, normalised; zero for fewer than 3 points.
Vec3& PolygonNormal(Vec3& out, const Vec3* points, int count);

// Closest point of the line a-b to p in double precision; t receives the unclamped parameter.
Vec3& ClosestPointOnSegment(Vec3& out, const Vec3& p, const Vec3& a, const Vec3& b, float* t,
                            bool clamp);
// Mutually closest points of two lines, each optionally clamped to its segment; false when
// parallel or degenerate.
bool ClosestPointsOfSegments(const Vec3& a0, const Vec3& a1, const Vec3& b0, const Vec3& b1,
                             Vec3& outA, Vec3& outB, float* tA, float* tB, bool clamp);

// Signed smallest turn from a to b (radians), in -pi..pi.
float AngleDelta(float a, float b);
// a (brought into 0..2 pi) plus AngleDelta(a, b) * t.
float AngleLerp(float a, float b, float t);

// Removes points lying on the line through their neighbours; removed indices in descending
// order. A tolerance of exactly 0.05 is applied as 0.01.
void SimplifyPolyline(std::vector<Vec3>& points, bool closed, std::vector<int>* removed,
                      float tolerance, float maxSpan, const std::vector<uint8_t>* keepFlags);

// Per point the unit plan mitre direction, optionally its offset factor and the plan length of
// the segment that starts there (0 for the last point of an open list).
void ComputeMiterVectors(const std::vector<Vec3>& points, const float* offsets, bool closed,
                         std::vector<Vec3>& miters, std::vector<float>* factors,
                         std::vector<float>* lengths);

// "%.6f" of the value with trailing zeros and a trailing point removed, then the separator
// unless it is 0.
std::wstring FloatToText(float value, wchar_t separator);

struct Vec2;
struct Rect2;
// Outcode bits of the point's clip coordinates (16 behind the eye) and its screen position.
int ProjectPoint(const Vec3& p, Vec2& screen, const float viewport[4], const Mat4& viewProj);
