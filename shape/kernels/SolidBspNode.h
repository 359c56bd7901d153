#pragma once

#include <memory>

// A node of a solid clipping tree: the plane of one source triangle and the subtrees of its
// non-negative (front) and negative (back) side.
struct SolidBspNode
{
    int plane = 0;
    std::unique_ptr<SolidBspNode> front;
    std::unique_ptr<SolidBspNode> back;

    SolidBspNode() = default;
    // Frees the subtrees without recursion: a convex solid makes a chain as deep as its
    // triangle count.
    ~SolidBspNode();
};
