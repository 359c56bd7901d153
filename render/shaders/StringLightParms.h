#pragma once

// The 2,528 bytes of constants of one string light, shared by its bulb, light and glow draws:
// the effect values of the animation (one per 16-byte slot), the bulb colours, the tint and the
// bulb factors.
#include <cstddef>
#include <cstdint>

struct StringLightParms
{
    static constexpr int kMaxEffectValues = 150, kMaxColours = 5;

    uint32_t effect[kMaxEffectValues][4];
    float colours[kMaxColours][4]; // linear rgb, 1
    float tint[3];
    float intensity;      // percent / 100
    float bulbFactors[2]; // by bulb type
    int32_t colourCount;
    int32_t effectCount;
    float animating;      // 1 while the effect animation runs
    float plainBulb;      // 1 for lit bulbs of the plain styles (always in the light and glow)
    float glowingBulb;    // 0.2 for lit bulbs of the two glowing styles
    float unused;

    // Copies at most the layout's limits: a longer pattern is cut, extra colours dropped.
    void SetEffect(const uint32_t* values, int count);
    void SetColours(const float (*rgb)[3], int count);
};
static_assert(sizeof(StringLightParms) == 2528);
static_assert(offsetof(StringLightParms, colours) == 2400);
static_assert(offsetof(StringLightParms, tint) == 2480);
static_assert(offsetof(StringLightParms, intensity) == 2492);
static_assert(offsetof(StringLightParms, bulbFactors) == 2496);
static_assert(offsetof(StringLightParms, colourCount) == 2504);
static_assert(offsetof(StringLightParms, effectCount) == 2508);
static_assert(offsetof(StringLightParms, animating) == 2512);
static_assert(offsetof(StringLightParms, plainBulb) == 2516);
static_assert(offsetof(StringLightParms, glowingBulb) == 2520);
