#pragma once

// Core helpers that the shape code calls and whose own home (polyline clean-up and offsetting,
// text numbers) is being built beside it. Each declaration matches the one
// the core will own; when the core's version lands, this file goes and its callers include the
// core's headers instead.

#include "core/Mat4.h"
#include "core/Vec3.h"

#include <cstdint>
#include <string>
#include <vector>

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

