#pragma once

#include "core/Vec3.h"

#include <cstdint>
#include <vector>

class Object;

// An arc or a circle found in an outline (radial dimensions measure them).
struct ArcRecord
{
    Object* object = nullptr;
    int32_t id = -1;               // the arc's middle point, or point 0 of a circle's curve
    std::vector<int32_t> pointIds; // a circle: all its points; an arc: the middle point
    Vec3 centre = {0, 0, 0};       // world
    float radius = 0.0f;
    float startAngle = 0.0f; // radians from +z towards +x
    float endAngle = 0.0f;   // a circle: 0 and 2 pi
};
