#pragma once

// The 192 bytes of constants of one spot emitter.
struct LightEmitter;

struct SpotLightParms
{
    float viewProjection[16];        // world to light clip space, transposed
    float inverseViewProjection[16]; // light clip space to world, transposed
    float position[3];
    float inverseShadowSize;         // 1 / shadow-map texels; 1 without a map
    float towardsLight[3];           // the negated direction
    float inverseRange2;             // 1 / (range in metres)^2
    float colour[3];
    float softEdge;
    float coneScale, coneOffset;
    float fadeStart;                 // 0.9 x fade end
    float fadeEnd;                   // max(10 x range, 240) inches

    void Fill(const LightEmitter& emitter);
};
static_assert(sizeof(SpotLightParms) == 192);
