#pragma once

// A block of 32-bit pixels (0xAARRGGBB, rows packed) drawn scaled into a rectangle of the
// context; nothing for an empty block.
#include "platform/draw/DrawContext.h"

#include <cstdint>

void DrawPixelsScaled(DrawContext& dc, const uint32_t* pixels, int width, int height, const Rect& dest);
