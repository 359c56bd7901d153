#pragma once

#include "shape/kernels/SkeletonEvent.h"

#include <vector>

class SkeletonVertexList;

// Binary heap of skeleton events, lowest first; heights within 5e-5 compare equal.
class SkeletonEventQueue
{
public:
    // Queues the next event of the vertex unless it has none.
    void QueueNext(const SkeletonVertexList& list, SkeletonVertex* v);
    void Push(const SkeletonEvent& event);
    SkeletonEvent Pop();
    bool Empty() const { return m_heap.empty(); }
    void Clear() { m_heap.clear(); }

private:
    std::vector<SkeletonEvent> m_heap;
};
