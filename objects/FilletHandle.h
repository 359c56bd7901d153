#pragma once

// A corner of an outline that is already rounded (or a curve that is a whole circle): the
// rounding tool shows its radius there and lets a press on its centre take those points.
#include "core/Vec3.h"

#include <cstdint>
#include <vector>

class Object;

struct FilletHandle
{
    Object* object = nullptr;
    std::vector<int32_t> ids; // the corner's point, or every point of a circle
    Vec3 centre{0, 0, 0};     // world
    float radius = 0;

    // The circle, the radius line, the centre marker and the "R" label in the current view.
    void Draw() const;
};
