#pragma once

#include "shape/kernels/Vec3D.h"

class SkeletonLineList;
class SkeletonVertexList;
struct SkeletonVertex;
class SkeletonEventQueue;

// The next event of a wavefront vertex: an edge event (an edge shrinks to nothing) or a split
// event (a reflex vertex reaches an opposite edge), at a point whose y is its height.
struct SkeletonEvent
{
    SkeletonEvent() = default;
    // The next event of vertex v; height kSkeletonNone when it has none.
    SkeletonEvent(const SkeletonVertexList& list, SkeletonVertex* v);

    bool IsLastThree() const;
    void ApplyEdge(SkeletonVertexList& list, SkeletonLineList& lines,
                   SkeletonEventQueue& queue) const;
    void ApplyLastThree(SkeletonVertexList& list, SkeletonLineList& lines) const;
    void ApplySplit(SkeletonVertexList& list, SkeletonLineList& lines,
                    SkeletonEventQueue& queue) const;

    Vec3D point{0, 0, 0};
    SkeletonVertex* left = nullptr;
    SkeletonVertex* right = nullptr;
    double height = 0.0;
    int kind = 0; // 0 edge event, 1 split event
};
