#pragma once

#include "core/Box3.h"
#include "core/Vec3.h"

// One tile of 64 x 64 terrain cells. Its GPU geometry joins it with the tile meshes.
struct TerrainTile
{
    // World x and z of the low corner; y is the height of a tile that is flat above 0.
    Vec3 origin{0, 0, 0};
    bool custom = false;   // built from cell polygons with buffers of its own
    int maxLevel = 0;      // coarsest level of detail its shape allows
    int drawLevel = 0;     // level chosen for the frame; 5 = not drawn
    Box3 bounds = kEmptyBox3;
};
