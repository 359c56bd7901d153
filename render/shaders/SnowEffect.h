#pragma once

#include "animation/Effect.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class SnowEffect : public Effect
{
    SODWICK_CONTROL_CLASS(SnowEffect, Effect)
public:
    explicit SnowEffect(const ObjectHandle& handle) : Effect(handle) {}

    static constexpr int kFlakes = 2500;
    static constexpr float kBlock = 1200, kHalfBlock = 600;
    // The speed and size tables hold one entry per snowfall level, 0 to 3: a design's value is
    // clamped into them.
    static int SnowfallLevel(int snowfall) { return snowfall < 0 ? 0 : snowfall > 3 ? 3 : snowfall; }
    static float SpeedFactor(int snowfall)
    {
        static constexpr float kSpeed[4] = {0, 1, 4, 8};
        return kSpeed[SnowfallLevel(snowfall)];
    }
    static float SizeFactor(int snowfall)
    {
        static constexpr float kSize[4] = {1, 1, 2, 3};
        return kSize[SnowfallLevel(snowfall)];
    }
    // Flakes fade out over the last 12 in at the top and bottom of their block.
    static float Fade(float y)
    {
        const float e = (kHalfBlock - (y < 0 ? -y : y)) / 12;
        return e < 0 ? 0 : e > 1 ? 1 : e;
    }
};
