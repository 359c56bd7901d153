#pragma once

#include "core/MeshVertex.h"

#include <vector>

// The cross-section a paved strip or slab is swept with: x across the strip from its inner edge,
// y the height with the top at 0, v the distance along the section over its length.
struct EdgeProfile
{
    std::vector<MeshVertex> points;
    float length = 0.0f;
    int topStart = 0;
    int frontStart = 0;
    int frontEnd = 0;
    int backStart = -1;
    int backEnd = -1;
    float cornerRadius = 0.0f;
    float frontRadius = 0.0f;
};

// Appends the section of the kind (1..8) for width W, height H and overhang O; kind 0 and kinds
// above 8 leave the profile untouched.
void BuildEdgeProfile(int kind, EdgeProfile& profile, float W, float H, float O);
// Drops every point by drop, then measures the length and the v of every point.
void FinishEdgeProfile(EdgeProfile& profile, float drop);
