#pragma once

// A render context looking from the origin along +z: 90 degrees, 100 x 100 pixels, near plane
// at 1. At depth 10 one unit is 5 pixels.
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "render/RenderContext.h"

inline RenderContext ForwardView()
{
    RenderContext rc{};
    Mat4LookAt(rc.View, {0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    Mat4PerspectiveFov(rc.Projection, kPi / 2, 1, 1, 1000);
    rc.ViewProjection = rc.View;
    Mat4Multiply(rc.ViewProjection, rc.Projection);
    rc.Viewport = {0, 0, 100, 100};
    rc.Clip = {0, 0, 99, 99};
    rc.NearDist = 1;
    return rc;
}
