#pragma once

#include "core/Vec3.h"

#include <cstdint>
#include <string>
#include <vector>

// One arrow head: its outline in the arrow's local frame (one unit long along x, the tip at the
// origin, centred on z = 0).
struct ArrowShape
{
    std::wstring name;
    std::vector<Vec3> points;
    bool filled = false;
    bool closed = false;
    // The 20 x 16 picker picture; 0 until the drawing layer makes pictures.
    uint32_t bitmap = 0;
};
