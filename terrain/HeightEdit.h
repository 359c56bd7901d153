#pragma once

#include "terrain/VertexRect.h"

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

    // An edit of the mode over the vertex rectangle, its arrays laid out as the rectangle.
    static HeightEdit Over(const VertexRect& rect, int mode, const float* target, const float* weights,
                           const uint8_t* mask)
    {
        HeightEdit edit;
        edit.mode = mode;
        edit.target = target;
        edit.weights = weights;
        edit.mask = mask;
        edit.width = rect.Width();
        edit.height = rect.Height();
        edit.x0 = rect.left;
        edit.z0 = rect.top;
        edit.x1 = rect.right;
        edit.z1 = rect.bottom;
        return edit;
    }
};
