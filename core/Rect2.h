#pragma once

#include "core/MathConst.h"

// Float rectangle in screen or plan coordinates; empty when minX > maxX or minY > maxY.
struct Rect2
{
    float minX, minY, maxX, maxY;
};

inline constexpr Rect2 kEmptyRect2 = {kNone, kNone, -kNone, -kNone};

inline bool Rect2IsEmpty(const Rect2& r) { return r.minX > r.maxX || r.minY > r.maxY; }
void Rect2Union(Rect2& rect, const Rect2& other);
