#pragma once

#include <cstdint>

// Where one sampled vertex came from: the point id (or index) of the control point that starts
// its span (-1 on a hole bridge), the span parameter and the start point's type as sampled.
struct PolyVertexInfo
{
    int32_t source;
    float t;
    int32_t type;
};
