#pragma once

#include <cstdint>

// A lower edge of a roof surface: it lies on a known roof plane and may move inward only up to
// its limit. Plan coordinates are x and z, heights y.
struct RoofEdge
{
    double startX, startY, startZ;
    double endX, endY, endZ;
    double startDirX, startDirY, startDirZ; // how the start point moves inward
    double endDirX, endDirY, endDirZ;
    double nx, ny, nz, d; // roof plane: n · p + d = 0
    int32_t faceId;       // two 16-bit values of the roof generator
    double limit;
    int32_t planeIndex; // the edge whose plane holds this edge's band
};
