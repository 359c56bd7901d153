#pragma once

// A render context looking from the origin along +z: 90 degrees, 100 x 100 pixels, near plane
// at 1. At depth 10 one unit is 5 pixels.
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "render/RenderContext.h"

// The same lens and picture looking from the eye at the target.
inline RenderContext ViewFrom(const Vec3& eye, const Vec3& target, const Vec3& up, float farPlane = 1000)
{
    RenderContext rc{};
    Mat4LookAt(rc.View, eye, target, up);
    Mat4PerspectiveFov(rc.Projection, kPi / 2, 1, 1, farPlane);
    rc.ViewProjection = rc.View;
    Mat4Multiply(rc.ViewProjection, rc.Projection);
    rc.Viewport = {0, 0, 100, 100};
    rc.Clip = {0, 0, 99, 99};
    rc.NearDist = 1;
    return rc;
}

inline RenderContext ForwardView() { return ViewFrom({0, 0, 0}, {0, 0, 1}, {0, 1, 0}); }
