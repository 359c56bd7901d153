#pragma once

struct Box3;
struct Mat4;
struct Rect2;
struct RenderContext;
struct Vec3;

// Screen rectangles (pixels of a view) covered by projected geometry. Each call widens the
// rectangle, so several calls can accumulate into one; start from an empty Rect2. Defined with
// the render context they read (render/ScreenRect.cpp).

void Rect2FromProjectedBox(Rect2& rect, const Box3& box, const RenderContext& view);
// count Vec3 points read every stride bytes; returns the outcode of the last point.
unsigned Rect2AddProjectedPoints(Rect2& rect, const Mat4& world, const void* points, int count,
                                 int stride, const RenderContext& view);
