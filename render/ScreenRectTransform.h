#pragma once

#include "core/Mat4.h"

#include <cstdint>

struct Rect2;
struct ViewRect;

// The transform that maps the unit quad (-1..1 in x and y) onto a rectangle of pixels (y down)
// of a viewport, turned by angle radians about the view axis before it is scaled and placed.
void MakeScreenRectTransform(Mat4& out, const Rect2& rect, const ViewRect& viewport, float angle);
// The same for an integer rectangle (left, top, right, bottom) of a viewport (left, top, width,
// height, ...), unturned.
Mat4 MakeScreenRectTransform(const int32_t rect[4], const float viewport[6]);
