#pragma once

#include "core/Mat4.h"

#include <cstdint>

// The transform that maps the full-screen quad (-1..1 in x and y) onto a rectangle of pixels
// (left, top, right, bottom) of a viewport (left, top, width, height, ...).
Mat4 MakeScreenRectTransform(const int32_t rect[4], const float viewport[6]);
