#pragma once

// The 2,528 bytes of constants of one string light, shared by its bulb, light and glow draws:
// the effect steps of the animation (0..1, one per 16-byte slot), the bulb colours, the tint,
// the effect speed, the bulb size and the lit and idle factors.
#include <cstddef>
#include <cstdint>

struct StringLightParms
{
    static constexpr int kMaxEffectValues = 150, kMaxColours = 5;

    float effect[kMaxEffectValues][4]; // the step table in x
    float colours[kMaxColours][4]; // linear rgb, 1
    float tint[3];
    float intensity;      // effect speed: percent / 100
    float bulbFactors[2]; // the draw size of the bulb type: a body's width and length, a glow's twice its size
    int32_t colourCount;
    int32_t effectCount;
    float animating;      // 1 when the effect blends towards the next step, 0 when it holds
    float plainBulb;      // lit factor: 1 for lit bulbs of the plain styles (always in the light and glow)
    float glowingBulb;    // idle factor: 0.2 for lit bulbs of the two glowing styles
    float unused;

    // Copies at most the layout's limits: a longer pattern is cut, extra colours dropped.
    void SetEffect(const float* values, int count);
    void SetColours(const float (*rgb)[3], int count);
    // Everything at once: five colours (count of them in use), the steps, speed, smooth flag,
    // lit and idle factors, tint and size.
    void Fill(const float (*rgb)[3], int count, const float* stepValues, int stepCount, float speed, bool smooth,
              float lit, float idle, const float tintRgb[3], const float size[2]);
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
