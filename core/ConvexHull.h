#pragma once

#include <cstdint>
#include <vector>

struct Vec3;

// Indices of the points that are vertices of the convex hull of the set (QuickHull with a
// tolerance of 0.0001 times the set's size), each once, in order of first appearance in the
// hull's triangles. Degenerate sets (fewer than five points, all equal, on a line, in a plane)
// give a tetrahedron's or a flat hull's indices; an empty set gives none.
std::vector<int32_t> ConvexHullIndices(const Vec3* points, uint32_t count);
