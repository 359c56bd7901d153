/*
 * Creates wavefront vertices and searches for the edge a reflex vertex would split. NearestSplit
 * tries the live edges in the list, ValidSplitPoint filters them by zone, and SplitPoint computes
 * where the rising planes meet. New vertices come back unlinked; the caller puts them in a list
 * and sets next and previous before any split search, since vertices without links are skipped.
 */
#include "shape/kernels/SkeletonVertex.h"

#include "shape/kernels/SkeletonVertexList.h"

#include <cmath>
#include <numbers>

SkeletonVertex SkeletonVertex::FromContour(const Vec3D& p, const Vec3D& previous,
                                           double previousSlope, const Vec3D& next, double slope)
{
    SkeletonVertex v;
    v.point = p;
    v.axis = SkeletonRay::Bisector(p, previous, previousSlope, next, slope);
    v.leftLine = SkeletonRay::Towards(p, previous, previousSlope, 0);
    v.rightLine = SkeletonRay::Towards(p, next, slope, 0);
    return v;
}

SkeletonVertex SkeletonVertex::FromEvent(const Vec3D& p, const SkeletonVertex& left,
                                         const SkeletonVertex& right)
{
    SkeletonVertex v;
    v.point = p;
    v.leftLine = left.leftLine;
    v.rightLine = right.rightLine;
    // LeftHeight reads leftLine, which therefore has to be assigned first.
    const double a = v.LeftHeight(p);
    v.axis.origin = p;
    v.axis.kind = 1;
    Vec3D meet = v.leftLine.IntersectForward(v.rightLine);
    bool behind = false;
    if (IsSkeletonNone(meet)) {
        meet = v.leftLine.IntersectLines(v.rightLine);
        behind = true;
    }
    if (!IsSkeletonNone(meet)) {
        // Towards the point where the two edge lines meet ahead, away from it when they meet
        // behind.
        v.axis.angle =
            NormalizeSkeletonAngle(PlanAngle(p, meet) + (behind ? std::numbers::pi : 0.0));
        // The slope is the height gained over the plan distance to the meeting point: a height of
        // 3 over a distance of 4 gives atan(0.75).
        v.axis.slope = std::atan(a / PlanDistance(p, meet));
        return v;
    }
    SkeletonRay turned = v.leftLine;
    turned.angle = NormalizeSkeletonAngle(turned.angle + std::numbers::pi);
    // Contains looks one way along a ray, so the reversed ray covers the other half of the line.
    // Collinear edges get an axis at right angles to them; parallel edges that lie apart get a
    // level axis along the left edge.
    if (v.leftLine.Contains(v.rightLine.origin) || turned.Contains(v.rightLine.origin)) {
        v.axis.angle = NormalizeSkeletonAngle(v.leftLine.angle + (std::numbers::pi / 2.0));
        v.axis.slope = v.leftLine.slope;
    } else {
        v.axis.angle = v.leftLine.angle;
        v.axis.slope = 0.0;
    }
    return v;
}

double SkeletonVertex::LeftHeight(const Vec3D& p) const
{
    // The distance has no sign and the origin's y is not added, so this is the rise above the edge
    // line on either side of it.
    return std::tan(leftLine.slope) * leftLine.DistanceTo(p);
}

Vec3D SkeletonVertex::SplitPoint(const SkeletonVertex& e0, const SkeletonVertex& e1) const
{
    const Vec3D o1 = rightLine.IntersectLines(e1.leftLine);
    const Vec3D o2 = leftLine.IntersectLines(e0.rightLine);
    // The edge lies ahead of this vertex's own edges.
    if (!IsSkeletonNone(o1) && !IsSkeletonNone(o2) &&
        (rightLine.Contains(o1) || leftLine.Contains(o2)))
        return SkeletonNonePoint();
    const Vec3D q = e0.rightLine.IntersectLines(axis);
    if (IsSkeletonNone(q))
        return SkeletonNonePoint();
    // Kind 1 is needed because for an edge line MeetingPoint would return the plain midpoint
    // instead of weighing the two slopes.
    SkeletonRay r = SkeletonRay::Towards(q, point, 0.0, 1);
    r.slope = std::atan(std::tan(e0.rightLine.slope) * std::sin(e0.rightLine.angle - r.angle));
    Vec3D s = axis.IntersectForward(r);
    if (IsSkeletonNone(s))
        return s;
    s.y = LeftHeight(s);
    return s;
}

Vec3D SkeletonVertex::ValidSplitPoint(const SkeletonVertex& e0, const SkeletonVertex& e1) const
{
    // The two rays run along the edge's line from opposite ends towards each other, so between
    // them they cover all of it.
    if (IsSkeletonNone(axis.IntersectForward(e0.rightLine)) &&
        IsSkeletonNone(axis.IntersectForward(e1.leftLine)))
        return SkeletonNonePoint();
    const Vec3D b = SplitPoint(e0, e1);
    if (IsSkeletonNone(b))
        return b;
    // b must lie in the zone bounded by the edge and the bisectors of its two ends.
    const double t = NormalizeSkeletonAngle(PlanAngle(e0.point, b) - e0.rightLine.angle);
    const double c = NormalizeSkeletonAngle(e0.axis.angle - e0.rightLine.angle);
    const double v = NormalizeSkeletonAngle(PlanAngle(e1.point, b) - e1.leftLine.angle);
    const double w = NormalizeSkeletonAngle(e1.axis.angle - e1.leftLine.angle);
    const bool inT = (c <= t && t <= 0.0) || SkeletonSimilar(t, 0.0) || SkeletonSimilar(t, c);
    const bool inV = (0.0 <= v && v <= w) || SkeletonSimilar(v, 0.0) || SkeletonSimilar(v, w);
    return inT && inV ? b : SkeletonNonePoint();
}

double SkeletonVertex::NearestSplit(const SkeletonVertexList& list, SkeletonVertex*& e0,
                                    SkeletonVertex*& e1, Vec3D& splitPoint) const
{
    double best = kSkeletonNone;
    SkeletonVertex* found = nullptr;
    for (size_t i = 0; i < list.Size(); ++i) {
        SkeletonVertex* c = list[i];
        // Here c stands for the edge from c to c->next, so the last two tests leave out the
        // vertex's own two edges.
        if (c->done || !c->next || !c->previous || c == this || c->next == this)
            continue;
        const Vec3D b = ValidSplitPoint(*c, *c->next);
        if (IsSkeletonNone(b))
            continue;
        const double d = PlanDistance(b, point);
        // A later edge must be nearer by more than 5e-5, so among near ties the first in the list
        // stays: 2.00003 is not replaced by 2.
        if (d < best - 5e-5) {
            best = d;
            found = c;
        }
    }
    // The three output arguments are left untouched in this case.
    if (!found)
        return kSkeletonNone;
    e0 = found;
    e1 = found->next;
    splitPoint = SplitPoint(*e0, *e1);
    return best;
}

SkeletonVertex* SkeletonVertex::Newest()
{
    SkeletonVertex* v = this;
    while (v->higher)
        v = v->higher;
    return v;
}
