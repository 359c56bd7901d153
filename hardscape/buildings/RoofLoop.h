#pragma once

#include <cstdint>
#include <vector>

// A vertex of the moving roof outline. Its outgoing edge keeps the normal and the wall it was
// made from for its whole life, also when a split cuts it.
struct WavefrontVertex
{
    double x = 0, z = 0;
    double vx = 0, vz = 0; // plan displacement per inch of rise
    double nx = 0, nz = 0; // unit normal of the outgoing edge, into the footprint
    double run = 0;        // 1 / tan(pitch); 0 for a vertical edge, negative in the overhang
    int32_t wall = 0;
};

// One closed outline: edge i runs from vertex i to vertex i + 1, the last back to vertex 0.
struct RoofLoop
{
    std::vector<WavefrontVertex> vertices;
};
