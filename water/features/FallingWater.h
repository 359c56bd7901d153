#pragma once

// What the falling-water features share: aiming the water past obstacles, finding where it
// lands, the path coordinates and fading of their sheet columns, and a one-shot ripple drop.
#include "core/Vec3.h"

#include <cstdint>
#include <vector>

class Object;
struct Mat4;
struct PickQuery;

// One column point of a falling sheet: position, packed colour (red low, alpha high), u across
// the sheet, v along the path.
struct FallingWaterPoint
{
    Vec3 position;
    uint32_t colour = 0xFFFFFFFFu;
    float u = 0, v = 0;
};

unsigned DropRipple(const Vec3& point, float onTime, float offTime);
bool PickScene(const Vec3& from, const Vec3& to, PickQuery& result, Object* skip);
Vec3 PitchDirection(const Mat4& frame, float pitch);
bool AimFallingWater(const Mat4& frame, const Vec3& start, Vec3& direction, float length, float pitchOffset,
                     bool forceClear, PickQuery& hit, Object* self);
void SetPathDistances(float start, std::vector<FallingWaterPoint>& points, float scale);
void FadeSharpBends(std::vector<FallingWaterPoint>& points);
