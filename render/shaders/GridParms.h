#pragma once

// The 144 bytes the grid programs read: the major and minor line colours in linear light, the
// major spacing M and the spacing G (each as 1/s, 30 s, 1/(60 s), s), the terrain's extents
// and the transposed matrix that places the grid's quad.
#include <cstdint>

struct Mat4;
struct SettingsValues;

struct GridParms
{
    float majorColour[4] = {};
    float minorColour[4] = {};
    float major[4] = {};
    float minor[4] = {};
    float extent[4] = {};
    float transform[16] = {};

    // From the design settings "GridSize", "GridMajorLines", "GridMajorColor", "GridColor" and
    // the terrain's extents; planMatrix: the quad of the plan grid, else the identity. False
    // (nothing to draw) for a spacing that is not a positive number.
    bool Build(const SettingsValues& settings, float extentX, float extentZ, bool planMatrix);
    // The matrix that lays the screen quad over the terrain, flat in the plan.
    static void PlanGridMatrix(Mat4& m, float extentX, float extentZ);
};
static_assert(sizeof(GridParms) == 144);
