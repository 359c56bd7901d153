#pragma once

#include <cstdint>

// One swept band of a roof offset: new position of vertex k, new position of vertex k + 1, old
// position of vertex k + 1, old position of vertex k, and the face id of the band's plane.
struct RoofQuad
{
    double corners[4][3];
    int32_t faceId;
};
