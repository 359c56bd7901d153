#pragma once

// The falling snow around the camera: 2500 flakes, one per 24-inch cell of a 1200-inch block
// that repeats in every direction, so the camera is always in the middle of a full block. The
// effect lives in the design's effect list while snow falls but is never saved with it.
#include "animation/Effect.h"
#include "objects/ControlClass.h"

#include <vector>

struct RenderContext;

// A corner of a flake's camera-facing quad: its view-space position, its fade and its place on
// the flake picture (24 bytes, as the flake program reads them).
struct SnowflakeVertex
{
    float x, y, z, alpha;
    float u, v;
};
static_assert(sizeof(SnowflakeVertex) == 24);

class SnowEffect : public Effect
{
    SODWICK_CONTROL_CLASS(SnowEffect, Effect)
public:
    explicit SnowEffect(const ObjectHandle& handle) : Effect(handle) {}

    static constexpr int kGrid = 50;
    static constexpr int kFlakes = kGrid * kGrid;
    static constexpr float kCell = 24, kBlock = 1200, kHalfBlock = 600;
    // Flakes deeper in the view than this are not drawn.
    static constexpr float kFarthest = 540;

    // Offsets within the flake's cell (y: the height in -600..600), velocity and size.
    struct Flake
    {
        float x, y, z;
        float vx, vy, vz;
        float size;
    };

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

    // Every flake from the program's random generator, five values each: height, velocity x,
    // y and z, size; offsets x and z start at 0.
    void InitFlakes();
    // Moves the flakes by the frame's time step; a flake below the block wraps to its top.
    bool Step() override;
    void Step(float dt, int snowfall);
    void CountStats(EffectStats& stats) const override;
    // The quads of every flake for the context's camera, four corners each.
    const std::vector<SnowflakeVertex>& BuildVertices(const RenderContext& context, int snowfall);

    std::vector<Flake> flakes;
    // Made by the snow map when it takes the effect on.
    std::vector<SnowflakeVertex> vertices;
};
