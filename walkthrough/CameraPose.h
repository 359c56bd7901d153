#pragma once

// One frame of a camera path's film, and the incoming view of a frame inside a blend.
#include "core/Vec3.h"

#include <vector>

struct CameraPose
{
    Vec3 eye{0, 0, 0};
    Vec3 target{0, 0, 1};
    int segment = 0;
    float hour = 0;
    float focusStart = 0;
    float focusRange = 0;
    float blur = 0;
};

struct TransitionFrame : CameraPose
{
    int kind = 0;
    float progress = 0;
};

// One stretch of travel: the eye runs along one polyline while it looks at the other.
struct PathSegment
{
    std::vector<Vec3> eyes;
    std::vector<Vec3> targets;
    float eyeLength = 1;
    float targetLength = 1;
};
