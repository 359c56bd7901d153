#pragma once

#include <cstdint>

// An edit of the heights inside a hard-edged outline, filled by the object that shapes the
// ground. The arrays cover the edit rectangle row by row (stride width) and stay the caller's.
struct HeightEdit
{
    enum Mode : int {
        AddValue = 0,     // y + value
        LowerToValue = 1, // down to the ceiling value, by weight
        LowerToTarget = 2,
        SetToTarget = 3,
    };
    int mode = AddValue;
    const float* target = nullptr;
    const float* weights = nullptr; // null: weight 1
    const uint8_t* mask = nullptr;  // 1: known to lie inside the outline
    float value = 0.0f;
    int width = 0, height = 0;
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
};
