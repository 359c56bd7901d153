#pragma once

// The 176 bytes of constants of one point (or profile) emitter.
struct LightEmitter;

struct PointLightParms
{
    float world[16];                 // light space to world, transposed
    float inverseViewProjection[16]; // transposed
    float position[3];
    float softEdge;
    float colour[3];
    float inverseRange;  // 1 / (range in metres)
    float inverseRange2; // its square
    float unused[3];

    void Fill(const LightEmitter& emitter);
};
static_assert(sizeof(PointLightParms) == 176);
