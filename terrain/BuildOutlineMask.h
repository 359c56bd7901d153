#pragma once

#include "core/Vec2.h"
#include "core/Vec3.h"
#include "terrain/VertexRect.h"

#include <cstdint>
#include <vector>

class Shape;

// The inputs of an outline edit from an object's outline: the sampled outline points (world
// plan x, z), one polyline per curve, optionally the sampled points, and the returned mask of
// the rectangle's vertices (row by row) that lie inside.
std::vector<uint8_t> BuildOutlineMask(const Shape& shape, const VertexRect& rect, std::vector<Vec2>& outline,
                                      std::vector<std::vector<Vec2>>& polylines, std::vector<Vec3>* points,
                                      float offset);
