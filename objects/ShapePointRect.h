#pragma once

// Where one control point of a shape lies on the screen, for objects that hold several shapes
// and answer for each of them.
#include "core/Rect2.h"

struct RenderContext;
class Shape;

// Empty for an id the shape has no point for.
Rect2 ShapePointScreenRect(const Shape& shape, const RenderContext& view, int id);
