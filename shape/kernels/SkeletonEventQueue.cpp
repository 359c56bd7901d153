#include "shape/kernels/SkeletonEventQueue.h"

#include "shape/kernels/SkeletonRay.h"

#include <algorithm>

namespace {

// Heap order: b comes before a when its height is lower by at least 5e-5.
bool LaterSkeletonEvent(const SkeletonEvent& a, const SkeletonEvent& b)
{
    return b.height <= a.height - 5e-5;
}

} // namespace

void SkeletonEventQueue::QueueNext(const SkeletonVertexList& list, SkeletonVertex* v)
{
    SkeletonEvent event(list, v);
    if (event.height != kSkeletonNone)
        Push(event);
}

void SkeletonEventQueue::Push(const SkeletonEvent& event)
{
    m_heap.push_back(event);
    std::push_heap(m_heap.begin(), m_heap.end(), LaterSkeletonEvent);
}

SkeletonEvent SkeletonEventQueue::Pop()
{
    std::pop_heap(m_heap.begin(), m_heap.end(), LaterSkeletonEvent);
    SkeletonEvent event = m_heap.back();
    m_heap.pop_back();
    return event;
}
