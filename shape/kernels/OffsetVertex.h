#pragma once

// A vertex of a moving roof polyline; normal and plane index belong to the edge it starts.
struct OffsetVertex
{
    double x, z;
    double vx, vz; // plan movement per unit of offset
    double nx, nz; // unit plan normal
    int planeIndex;
    double limit; // remaining
};
