#pragma once

#include "core/Vec3.h"
#include "objects/ObjectHandle.h"

#include <cstdint>

struct Bird;

// A landing place a placed model offers the walkthrough's birds, and which ways its sky is open.
struct BirdPerch
{
    static constexpr uint32_t kNotEvaluated = 0x80000000u;

    // Which of the four directions (base angle + k quarter turns) have open sky at 30, 45 and
    // 60 degrees up: bit 1 << k.
    void Evaluate();

    ObjectHandle host = kNoHandle;
    int32_t hostStamp = 0;
    Vec3 position{0, 0, 0};
    float baseAngle = 0;
    uint32_t directions = kNotEvaluated;
    Bird* occupant = nullptr;
};
