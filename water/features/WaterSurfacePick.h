#pragma once

// What pool and stream surfaces share: the pick along their own triangles and the ripple source
// dropped onto them.
#include <cstdint>
#include <vector>

class Object;
class Water;
class WaterSim;
struct PickQuery;
struct Vec3;

// A vertex as the pick reads it: position and surface coordinates.
struct WaterPickPoint
{
    float x, y, z, s, t;
};

constexpr int kWaterHitKind = 5;

// The first triangle hit (index order, not the nearest) is recorded as a water hit of the
// element when it beats the query's best; the element goes into the query's HitWater.
void PickWaterSurface(PickQuery& query, Object* owner, Water& element, const WaterPickPoint* points,
                      size_t pointCount, const std::vector<uint32_t>& indices);
// Drops the point vertically onto the element and adds a ripple source there; 0 when it misses.
unsigned AddSurfaceDisturbance(Water& element, WaterSim* simulation, Object* owner, const Vec3& point, int mode,
                               float start, float onTime, float offTime, bool repeat);
