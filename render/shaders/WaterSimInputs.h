#pragma once

// What a surface's ripple simulation hands the surface programs: its current state texture,
// where its grid lies on the surface (two float pairs) and its extent in x and y. A surface
// without a simulation passes none, and the programs get the white picture and neutral values.
namespace gpu {
class TextureView;
}

struct WaterSimInputs
{
    gpu::TextureView* state = nullptr; // the simulation's, not held
    float placement[4] = {0, 0, 1, 1};
    float extent[2] = {0, 0};
};

// The placement and reciprocal extents the constant blocks carry: the simulation's, or (0, 0),
// (1, 1) and (0, 0) without one. An extent of 0 gives 0 rather than an infinity.
void WaterSimConstants(const WaterSimInputs* sim, float placement[4], float inverseExtent[2]);
