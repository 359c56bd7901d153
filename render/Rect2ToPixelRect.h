#pragma once

#include <cstdint>

struct Rect2;

// A screen rectangle as pixels (left, top, right, bottom): each bound rounded to the nearest
// integer, halves away from zero, and ordered; an empty rectangle gives (2147483647,
// 2147483647, -2147483647, -2147483647).
void Rect2ToPixelRect(const Rect2& rect, int32_t out[4]);
