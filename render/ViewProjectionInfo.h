#pragma once

#include "core/Mat4.h"
#include "core/Plane.h"

// What geometry code needs of a view to clip and project into it: the camera's near plane, its
// view-projection matrix and the viewport (left, top, width, height in pixels).
struct ViewProjectionInfo
{
    Plane nearPlane;
    Mat4 viewProj;
    float viewport[4];
};
