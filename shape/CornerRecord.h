#pragma once

// One corner of a curve that corner rounding will replace by a fillet or a bevel.
struct CornerRecord
{
    int pointIndex = 0;
    double previousLength = 0.0; // plan distance from the corner to the previous point
    double nextLength = 0.0;     // plan distance to the next point
    float radius = 0.0f;         // asked for, then limited to what the edges allow
    float oldRadius = 0.0f;      // radius of the arc the corner replaces, 0 for a plain corner
    double tangentFactor = 1.0;  // tan of half the corner angle, at least 1e-5
};
