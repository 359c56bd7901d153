#pragma once

#include "core/Rect2.h"
#include "core/Vec2.h"

#include <vector>

// Sutherland-Hodgman against the rectangle's four sides in turn (left, right, bottom, top);
// a point on a side is inside. Empty when nothing of the polygon lies in the rectangle.
std::vector<Vec2> ClipPolygonToRect(const std::vector<Vec2>& polygon, const Rect2& rect);
