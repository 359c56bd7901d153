#pragma once

#include "core/MathConst.h"

struct RenderContext;
struct Vec2;
struct Vec3;

// Float rectangle in screen or plan coordinates; empty when minX > maxX or minY > maxY.
struct Rect2
{
    float minX, minY, maxX, maxY;

    // Widens the rectangle by the screen projection of a box given as its eight corners in view
    // space (Box3GetCorners order); the box edges are cut at the near plane, and a box wholly
    // nearer than it adds nothing. Defined with the render context it reads.
    void AddProjectedBox(const Vec3 corners[8], const RenderContext& view);
    // Widens the rectangle by the four corners of a (turned) quad.
    void ExtendQuad(const Vec2 corners[4]);
};

inline constexpr Rect2 kEmptyRect2 = {kNone, kNone, -kNone, -kNone};

inline bool Rect2IsEmpty(const Rect2& r) { return r.minX > r.maxX || r.minY > r.maxY; }
void Rect2Union(Rect2& rect, const Rect2& other);
