#pragma once

// The ripple height field of one pool, pond or stream surface: two ping-pong GPU states of one
// cell per inch, stepped at a fixed 1/30 s and stamped by ripple sources.
#include "core/ResourceRef.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gpu {
class Texture2D;
class TextureView;
} // namespace gpu
struct Rect2;
struct WaterSimInputs;

struct WaterDisturbance
{
    unsigned id = 0;
    int cellX = 0, cellY = 0;
    // Cells; -1: half the ripple stamp's width.
    int radius = -1;
    float start = 0;
    float onTime = 0, offTime = 0;
    float lastFire = -100;
    bool repeat = false;
};

class WaterSim
{
public:
    static constexpr float kStepLength = 1.0f / 30.0f;

    WaterSim(const Rect2& rect, bool flow);
    ~WaterSim();
    WaterSim(const WaterSim&) = delete;
    WaterSim& operator=(const WaterSim&) = delete;

    void Step();
    void AddSource(std::unique_ptr<WaterDisturbance> source);
    void RemoveSource(unsigned id);
    // The cell of a surface point, clamped into the grid.
    void CellOf(float s, float t, int& cx, int& cy) const;
    // What the surface programs read.
    void Inputs(WaterSimInputs& out) const;

    int cellsX = 4, cellsY = 4;
    gpu::TextureView* targetViews[2] = {nullptr, nullptr};
    gpu::TextureView* resourceViews[2] = {nullptr, nullptr};
    gpu::Texture2D* textures[2] = {nullptr, nullptr};
    float lastStepTime = 0;
    float stepLength = 0;
    int current = 0;
    ResourceRef rippleStamp;
    float offsetS = 0, offsetT = 0;
    float scaleS = 1, scaleT = 1;
    bool flow = false;
    std::vector<std::unique_ptr<WaterDisturbance>> sources;
    // Stamps queued by the last Step (what a test without a device can see).
    int lastStamps = 0;

private:
    void Stamp(const WaterDisturbance& source);
};

class Water;
class Object;
struct Box3;
struct Vec3;

// The sample grid of a steaming surface: whole twelfths of the extents, at least 9 (below 10),
// at most 48.
void SpaSteamGrid(const Box3& bounds, int& columns, int& rows);
// Scatters "spa_steam" effects over the surface where the owner's pick finds it, one at the top
// centre when it finds it nowhere; answers the sample points found.
int SpawnSpaSteam(Water& surface, Object& owner);
