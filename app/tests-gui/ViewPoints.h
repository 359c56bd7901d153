#pragma once

// Where a design point shows on the view's client area, in whole pixels and exactly.
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "render/View.h"
#include "render/Viewport.h"

#include <cmath>

inline void ToClientExact(const View& view, const Vec3& world, double out[2])
{
    const Rect client = view.viewport->GetClientRect();
    Vec3 p{};
    Mat4TransformPointProjective(view.viewProjection, p, world);
    out[0] = (p.x + 1) * 0.5 * client.Width();
    out[1] = (1 - p.y) * 0.5 * client.Height();
}

inline Point ToClient(const View& view, const Vec3& world)
{
    double p[2];
    ToClientExact(view, world, p);
    return {static_cast<int>(std::lround(p[0])), static_cast<int>(std::lround(p[1]))};
}
