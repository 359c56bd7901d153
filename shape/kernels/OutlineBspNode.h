#pragma once

#include <memory>

// One edge line of an outline partition tree: the signed value of a plan point (x, z) is
// nx * x + ny * z + d, negative towards the inside of the outline.
struct OutlineBspNode
{
    std::unique_ptr<OutlineBspNode> left;   // negative side
    std::unique_ptr<OutlineBspNode> right;  // positive side
    float nx = 0.0f, ny = 0.0f, d = 0.0f;

    float Value(float x, float z) const { return nx * x + ny * z + d; }
};
