#pragma once

#include "core/Mat4.h"
#include "core/Plane.h"
#include "core/ViewRect.h"

// What geometry code needs of a view to clip and project into it: the camera's near plane, its
// view-projection matrix and the viewport.
struct ViewProjectionInfo
{
    Plane nearPlane;
    Mat4 viewProj;
    ViewRect viewport;
};
