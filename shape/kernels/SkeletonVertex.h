#pragma once

#include "shape/kernels/SkeletonRay.h"

class SkeletonVertexList;

// A vertex of the moving wavefront of a straight skeleton.
struct SkeletonVertex
{
    // A contour vertex at p between its previous and next contour points.
    static SkeletonVertex FromContour(const Vec3D& p, const Vec3D& previous, double previousSlope,
                                      const Vec3D& next, double slope);
    // A vertex made by an event at p from a left and a right vertex.
    static SkeletonVertex FromEvent(const Vec3D& p, const SkeletonVertex& left,
                                    const SkeletonVertex& right);

    // Where this reflex vertex would split the edge e0 -> e1, or the none point.
    Vec3D SplitPoint(const SkeletonVertex& e0, const SkeletonVertex& e1) const;
    Vec3D ValidSplitPoint(const SkeletonVertex& e0, const SkeletonVertex& e1) const;
    // The nearest valid split over the list; the distance is kSkeletonNone when there is none.
    double NearestSplit(const SkeletonVertexList& list, SkeletonVertex*& e0, SkeletonVertex*& e1,
                        Vec3D& point) const;
    SkeletonVertex* Newest();
    // Height of a plan point on this vertex's left edge plane.
    double LeftHeight(const Vec3D& p) const;

    Vec3D point{0, 0, 0};
    SkeletonRay axis;
    SkeletonRay leftLine;
    SkeletonRay rightLine;
    SkeletonVertex* next = nullptr;
    SkeletonVertex* previous = nullptr;
    SkeletonVertex* higher = nullptr;
    bool done = false;
    int id = -1;
};
