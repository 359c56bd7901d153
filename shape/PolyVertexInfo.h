#pragma once

#include <cstdint>

// Per-vertex record of a sampled outline: where the vertex came from.
struct PolyVertexInfo
{
    int32_t source; // sub-object id of the span's start point; -1: the span is a gap
    float t;        // curve parameter within the span
    int32_t type;   // the start point's type as sampled
};
