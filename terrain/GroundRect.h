#pragma once

// What the two rectangle shapers (height grid and height map) share: a Width x Length rectangle
// placed by a heading and a centre, its corners on the ground, its vertex rectangle of the
// terrain and the steps of a drag.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "terrain/VertexRect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sculptor {

// (-W/2, -L/2), (-W/2, L/2), (W/2, L/2), (W/2, -L/2) through the placement, dropped to the ground.
void PlaceCorners(const Mat4& placement, float width, float length, Vec3 corners[4]);
// The corners' plan bounds; in height the corners' own heights, or 0 with flatHeight.
Box3 CornerBounds(const Vec3 corners[4], bool flatHeight);
// The terrain vertices under the bounds; empty without a terrain, on the Flat resolution or for
// empty bounds.
VertexRect TerrainRectUnder(const Box3& bounds);
// Drops offsets made before a change (any of the low 16 change bits); true when offsets remain
// to be applied again as they are.
bool KeepOffsets(uint32_t changeMask, std::vector<float>& offsets, VertexRect& rect);
// Adds the offsets to the terrain over the rectangle, when both exist.
void AddToTerrain(const VertexRect& rect, const std::vector<float>& offsets);
// "x,y,z"; a missing or unreadable part is 0.
Vec3 ParsePosition(const std::wstring& text);
// The base position turned about the vertical axis through the pivot.
Vec3 TurnAbout(const Vec3& pivot, const Vec3& basePosition, float delta);
// Centre and heading of placement x matrix (the heading wrapped into -pi..pi); true when the
// result is mirrored.
bool TransformPlacement(const Mat4& placement, const Mat4& matrix, Vec3& position, float& angle);

}  // namespace sculptor
