#pragma once

#include "shape/kernels/Vec3D.h"

// A half-line in plan from a point with a height: an edge line (kind 0), whose slope is its
// edge's, or a bisector (kind 1), whose slope is the angle at which it rises.
struct SkeletonRay
{
    Vec3D origin{0, 0, 0};
    double angle = 0.0; // plan direction, atan2(dz, dx), in [-pi, pi)
    double slope = 0.0;
    int kind = 0;

    static SkeletonRay Towards(const Vec3D& origin, const Vec3D& target, double slope, int kind);
    // The bisector at O between the edge lines to A (slope sL) and to B (slope sR), pointing
    // into the polygon.
    static SkeletonRay Bisector(const Vec3D& o, const Vec3D& a, double sL, const Vec3D& b,
                                double sR);

    bool Contains(const Vec3D& p) const;
    bool IsParallel(const SkeletonRay& other) const;
    bool IsFacing(const SkeletonRay& other) const;
    double DistanceTo(const Vec3D& p) const;
    // Intersection as half-lines, or the none point.
    Vec3D IntersectForward(const SkeletonRay& other) const;
    // Intersection of the supporting lines, or the none point.
    Vec3D IntersectLines(const SkeletonRay& other) const;

private:
    Vec3D MeetingPoint(const SkeletonRay& other) const;
    // The cases both intersections share; false when the general solution is needed.
    bool SpecialIntersection(const SkeletonRay& other, Vec3D& out) const;
    // Where the two rays' lines cross: t along this ray, u along the other; false, with out the
    // answer, when they meet specially or run parallel.
    bool CrossingParameters(const SkeletonRay& other, Vec3D& out, double& t, double& u) const;
};

// Heights and coordinates of the none point.
inline constexpr double kSkeletonNone = 1.797693e308;
inline bool SkeletonSimilar(double a, double b)
{
    return (a > b ? a - b : b - a) < 5e-5;
}
inline bool IsSkeletonNone(const Vec3D& p)
{
    return SkeletonSimilar(p.x, kSkeletonNone);
}
inline Vec3D SkeletonNonePoint()
{
    return {kSkeletonNone, kSkeletonNone, kSkeletonNone};
}
double NormalizeSkeletonAngle(double a);
double PlanAngle(const Vec3D& from, const Vec3D& to);
double PlanDistance(const Vec3D& a, const Vec3D& b);
bool PlanSimilar(const Vec3D& a, const Vec3D& b);
