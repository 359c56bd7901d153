#pragma once

#include "core/Vec3.h"

#include <clipper.hpp>

#include <cmath>
#include <vector>

// Clipper as the reference for plan areas: its integer grid in thousandths of an inch.
inline constexpr double kClipperScale = 1000.0;

inline double SignedAreaXZ(const std::vector<Vec3>& polygon)
{
    double a = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec3& p = polygon[i];
        const Vec3& q = polygon[(i + 1) % polygon.size()];
        a += double(p.x) * q.z - double(q.x) * p.z;
    }
    return a * 0.5;
}

inline ClipperLib::Path ToClipperPath(const std::vector<Vec3>& polygon)
{
    ClipperLib::Path path;
    path.reserve(polygon.size());
    for (const Vec3& p : polygon)
        path.push_back({ClipperLib::cInt(std::llround(p.x * kClipperScale)),
                        ClipperLib::cInt(std::llround(p.z * kClipperScale))});
    return path;
}

inline double ClipperPathsArea(const ClipperLib::Paths& paths)
{
    double a = 0.0;
    for (const auto& p : paths)
        a += ClipperLib::Area(p);
    return std::fabs(a) / (kClipperScale * kClipperScale);
}

// Area of subject op clip, both given as lists of plan polygons (even-odd).
inline double ClipperArea(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip,
                          ClipperLib::ClipType type)
{
    ClipperLib::Clipper c;
    c.AddPaths(subject, ClipperLib::ptSubject, true);
    c.AddPaths(clip, ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    c.Execute(type, out, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return ClipperPathsArea(out);
}

// op: 0 union, 1 difference, 2 intersection, as the boolean of outlines numbers them.
inline ClipperLib::Paths ClipperBoolean(int op, const ClipperLib::Paths& a, const ClipperLib::Paths& b)
{
    static const ClipperLib::ClipType types[] = {ClipperLib::ctUnion, ClipperLib::ctDifference,
                                                 ClipperLib::ctIntersection};
    ClipperLib::Clipper c;
    c.AddPaths(a, ClipperLib::ptSubject, true);
    c.AddPaths(b, ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    c.Execute(types[op], out, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return out;
}
