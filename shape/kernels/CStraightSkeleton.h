#pragma once

#include "shape/kernels/SkeletonEventQueue.h"
#include "shape/kernels/SkeletonLineList.h"
#include "shape/kernels/SkeletonPoint.h"
#include "shape/kernels/SkeletonVertexList.h"

#include <vector>

// Weighted straight skeleton of closed plan contours whose edges rise at slopes of their own,
// by the event-driven wavefront method. Contours run clockwise in (x, z): the inside lies to the
// right of every edge.
class CStraightSkeleton
{
public:
    CStraightSkeleton() = default;
    virtual ~CStraightSkeleton();
    CStraightSkeleton(const CStraightSkeleton&) = delete;
    CStraightSkeleton& operator=(const CStraightSkeleton&) = delete;

    // Removes consecutive duplicate points from the contours in place, then computes the
    // skeleton. The lines belong to the object.
    const SkeletonLineList& MakeSkeleton(std::vector<std::vector<SkeletonPoint>>& contours);
    // Completes the graph for the (cleaned) contour and returns a copy of every line, border
    // lines first (line i runs from point i to point i + 1), or nothing when the faces cannot
    // be linked. The copies point to vertices and lines of this object.
    std::vector<SkeletonLine> GetFaces(const std::vector<SkeletonPoint>& contour);

private:
    bool LinkFaces(const std::vector<SkeletonPoint>& contour);
    SkeletonLine* NextFaceLine(const SkeletonLine* r, bool upwards, bool& nextUpwards) const;

    SkeletonEventQueue m_queue;
    SkeletonVertexList m_vertices;
    SkeletonLineList m_lines;
    SkeletonLineList m_borders;
    int m_contourVertices = 0;
};
