#pragma once

// The crossings of a segment with some edges of a closed outline, for a caller that knows which
// edges the segment can meet (the framing of a deck cuts thousands of parallel lines through an
// outline of thousands of points, each line near a few of its edges).
#include "core/Vec2.h"

#include <cstdint>
#include <vector>

// As SegmentPolygonIntersections over the listed edges only (edge i runs from point i to the
// next), listed in rising order: when they hold every edge a-b meets, the same crossings in the
// same order.
void SegmentPolygonEdgeIntersections(const Vec2& a, const Vec2& b, const std::vector<Vec2>& outline,
                                     std::vector<Vec2>& out, const uint8_t* skipFlags,
                                     const std::vector<uint32_t>& edges);
