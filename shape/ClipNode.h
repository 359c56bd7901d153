#pragma once

#include <cstdint>

class Curve;

// One vertex of a clipping ring: a dense sample of a curve, or an intersection with the other
// polygon's rings that becomes a control point of its curve.
struct alignas(64) ClipNode
{
    float x = 0.0f, z = 0.0f;
    Curve* curve = nullptr;
    int32_t span = 0;   // the span's start point; after the splits, the point the node stands for
    float t = 0.0f;     // parameter within the span; -1 marks an intersection already traced
    ClipNode* next = nullptr;
    ClipNode* prev = nullptr;
    ClipNode* neighbour = nullptr;  // an intersection's twin in the other polygon
    ClipNode* child = nullptr;      // further rings of a polygon hang from its first ring's head
    float alpha = 0.0f;  // where along its edge an intersection lies
    // The flags last, side by side: a node fills one cache line.
    uint8_t isIntersection = 0;
    uint8_t entry = 0;   // trace forward from here (1) or backward (0)
};
