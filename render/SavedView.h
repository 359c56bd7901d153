#pragma once

#include "core/Vec3.h"

#include <string>

// A viewpoint the user saved under a name.
struct SavedView
{
    int view = 2; // the camera record it belongs to: 0 plan, 2 perspective
    Vec3 eye{0, 0, 0};
    Vec3 at{0, 0, 0};
    std::wstring name;
};
