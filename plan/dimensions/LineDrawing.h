#pragma once

#include "core/Rect2.h"
#include "core/Vec3.h"

#include <cstdint>

// Plan line drawing shared by outlines, dimensions and labels.

// Draws the world points clipped to the view volume as lines of the colour and width (0 = the
// default width).
void DrawClippedPolyline(const Vec3* points, int count, bool closed, int flag, uint32_t colour,
                         float width);
// Draws the screen rectangle as a closed line: highlight or selection style; nothing when empty.
void DrawRectOutline(const Rect2& rect, bool highlight);
