#pragma once

#include "core/Vec3.h"

#include <vector>

class Model;
struct ObjectMaterial;

// The rock models hold their pieces side by side along x, made for a rock of this size.
inline constexpr float kRockModelSize = 12.0f;
// A walk never places more rocks than this in one call, whatever the line and the spacing.
inline constexpr int kMaxRocksPerBorder = 20000;

// Lays the pieces of the rock border model along the polyline, in file order and at file
// spacing scaled to the size, each turned to face from the previous rock; all rocks become one
// mesh on the target's root part. The volume (when given) is the rock count times the size
// cubed. Fewer than two points, or no usable piece, build nothing.
void BuildRockBorder(Model* target, const ObjectMaterial& material, const std::vector<Vec3>& points, float size,
                     bool smooth, float* volume);
// The same placement under the name the pools and streams give it.
inline void PlaceRocksAlongPolyline(Model* target, const ObjectMaterial& material, const std::vector<Vec3>& polyline,
                                    float size, bool smooth, float* volume)
{
    BuildRockBorder(target, material, polyline, size, smooth, volume);
}
