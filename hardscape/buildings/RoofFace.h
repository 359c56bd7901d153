#pragma once

#include "shape/kernels/Vec3D.h"

#include <vector>

// One planar piece of the roof, swept by one wall's roof edge through one slab. Heights are in
// the roof's own frame: 0 is the top of the slab straight above the outer face of the walls.
struct RoofFace
{
    std::vector<Vec3D> points;
    // Kept in step with points; non-zero only where an underside corner was moved to meet its
    // neighbour at a pitch change.
    std::vector<Vec3D> offsets;
    int wall = 0;
    int plane = 0;
    // Vertical: swept by an edge that does not move (a gable wall).
    bool gable = false;
};
