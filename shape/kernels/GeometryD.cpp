#include "shape/kernels/GeometryD.h"

#include "core/RayBoxSlab.h"

#include <algorithm>
#include <cmath>

namespace {

double SegmentDistanceSqD(const Vec3D& p, const Vec3D& a, const Vec3D& b)
{
    const Vec3D e = b - a;
    const double len = Dot(e, e);
    Vec3D q = a;
    if (len > 0.0) {
        const double t = std::clamp(Dot(p - a, e) / len, 0.0, 1.0);
        q = a + e * t;
    }
    const Vec3D d = p - q;
    return Dot(d, d);
}

// Interval on one axis that a triangle covers along the line where it meets the other plane.
void CutInterval(const Vec3D* t, const double* dist, int axis, double& lo, double& hi)
{
    auto coord = [axis](const Vec3D& v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
    lo = 1e300;
    hi = -1e300;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        if (dist[i] == 0.0) {
            lo = std::min(lo, coord(t[i]));
            hi = std::max(hi, coord(t[i]));
        }
        if ((dist[i] < 0.0 && dist[j] > 0.0) || (dist[i] > 0.0 && dist[j] < 0.0)) {
            const double pi = coord(t[i]), pj = coord(t[j]);
            const double x = pi + (pj - pi) * (dist[i] / (dist[i] - dist[j]));
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    }
}

// Signed distances of the corners with the 0.01 dead band; false when all lie strictly on one
// side.
bool CornerDistances(const Vec3D* t, const PlaneD& plane, double* dist)
{
    int pos = 0, neg = 0;
    for (int i = 0; i < 3; ++i) {
        dist[i] = plane.Value(t[i]);
        if (std::fabs(dist[i]) < 0.01)
            dist[i] = 0.0;
        pos += dist[i] > 0.0;
        neg += dist[i] < 0.0;
    }
    return pos != 3 && neg != 3;
}

} // namespace

bool PointInTriangleD(const Vec3D& p, const Vec3D& a, const Vec3D& b, const Vec3D& c,
                      bool* nearEdge)
{
    const Vec3D e0 = c - a, e1 = b - a, e2 = p - a;
    const double d00 = Dot(e0, e0), d01 = Dot(e0, e1), d02 = Dot(e0, e2);
    const double d11 = Dot(e1, e1), d12 = Dot(e1, e2);
    const double den = d00 * d11 - d01 * d01;
    if (den == 0.0)
        return false;
    const double u = (d11 * d02 - d01 * d12) / den;
    const double v = (d00 * d12 - d01 * d02) / den;
    if (nearEdge) {
        if (u < -0.01 || v < -0.01 || u + v >= 1.01)
            *nearEdge = false;
        else
            *nearEdge = std::min({SegmentDistanceSqD(p, a, b), SegmentDistanceSqD(p, b, c),
                                  SegmentDistanceSqD(p, c, a)}) < 1e-5;
    }
    return u >= -1e-5 && v >= -1e-5 && u + v < 1.00001;
}

bool RayIntersectBoxD(const BoundBoxD& box, const Vec3D& origin, const Vec3D& direction,
                      double maxT)
{
    const double lo[3] = {box.minX, box.minY, box.minZ};
    const double hi[3] = {box.maxX, box.maxY, box.maxZ};
    const double o[3] = {origin.x, origin.y, origin.z};
    const double d[3] = {direction.x, direction.y, direction.z};
    return RayBoxSlab(lo, hi, o, d, 1e-5, maxT, 1e-5, static_cast<double*>(nullptr));
}

PlaneD PolygonNormalNewell(const Vec3D* points, int count)
{
    if (count < 3)
        return {0, 0, 0, 0};
    Vec3D n{0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const Vec3D& a = points[i];
        const Vec3D& b = points[(i + 1) % count];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    NormalizeD(n);
    return {n.x, n.y, n.z, -Dot(n, points[0])};
}

bool TriTriIntersect(const Vec3D* a, const PlaneD& planeA, const Vec3D* b, const PlaneD& planeB)
{
    double da[3], db[3];
    if (!CornerDistances(a, planeB, da) || !CornerDistances(b, planeA, db))
        return false;
    if (da[0] == 0.0 && da[1] == 0.0 && da[2] == 0.0)
        return false;
    if (db[0] == 0.0 && db[1] == 0.0 && db[2] == 0.0)
        return false;
    const Vec3D line = Cross(Vec3D{planeA.a, planeA.b, planeA.c}, Vec3D{planeB.a, planeB.b, planeB.c});
    const double ax = std::fabs(line.x), ay = std::fabs(line.y), az = std::fabs(line.z);
    const int axis = (ax >= ay && ax >= az) ? 0 : (ay >= az ? 1 : 2);
    double aLo, aHi, bLo, bHi;
    CutInterval(a, da, axis, aLo, aHi);
    CutInterval(b, db, axis, bLo, bHi);
    return aLo <= bHi && bLo <= aHi;
}
