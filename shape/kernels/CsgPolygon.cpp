/*
 * Builds triangles in double precision and cuts them by planes for mesh booleans. Both
 * constructors finish the same way: the corners are checked, a failed check is recorded as a null
 * material, and the bounds are computed, so callers must test material before keeping a new
 * triangle. SplitCsgPolygon sorts the corners into a front and a back outline, fans each into
 * triangles, reuses the given object for the first one and links new objects for the rest.
 */
#include "shape/kernels/CsgPolygon.h"

#include "core/MeshVertex.h"

#include <algorithm>
#include <cmath>

namespace {

CsgVertex WidenVertex(const MeshVertex& m)
{
    CsgVertex v{
        {m.position.x, m.position.y, m.position.z}, {m.normal.x, m.normal.y, m.normal.z}, m.u, m.v};
    NormalizeD(v.normal);
    return v;
}

// t = 0 gives a and t = 1 gives b. Blending two unit normals shortens the result, so it is brought
// back to unit length.
CsgVertex LerpCsgVertex(const CsgVertex& a, const CsgVertex& b, double t)
{
    CsgVertex x{a.position + (b.position - a.position) * t, a.normal + (b.normal - a.normal) * t,
                a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
    NormalizeD(x.normal);
    return x;
}

} // namespace

CsgPolygon::CsgPolygon(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                       const Material* material, int32_t id)
    : id(id), v{WidenVertex(a), WidenVertex(b), WidenVertex(c)}, material(material)
{
    Vec3D n = Cross(v[1].position - v[0].position, v[2].position - v[0].position);
    NormalizeD(n);
    // The offset makes the plane's value zero at v[0]. The normal follows the corner order, so
    // swapping two corners flips the plane.
    plane = {n.x, n.y, n.z, -Dot(n, v[0].position)};
    if (IsDegenerate())
        this->material = nullptr;
    UpdateBounds();
}

// The plane is taken over rather than recomputed, since a small piece's own corners would give a
// less exact normal than the triangle it was cut from.
CsgPolygon::CsgPolygon(const CsgVertex& a, const CsgVertex& b, const CsgVertex& c,
                       const PlaneD& plane, const Material* material, int32_t id)
    : id(id), v{a, b, c}, plane(plane), material(material)
{
    for (CsgVertex& x : v)
        NormalizeD(x.normal);
    if (IsDegenerate())
        this->material = nullptr;
    UpdateBounds();
}

void CsgPolygon::UpdateBounds()
{
    boundsMin = boundsMax = v[0].position;
    for (int i = 1; i < 3; ++i) {
        const Vec3D& p = v[i].position;
        boundsMin = {std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y),
                     std::min(boundsMin.z, p.z)};
        boundsMax = {std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y),
                     std::max(boundsMax.z, p.z)};
    }
    boundsMin = boundsMin - Vec3D{0.1, 0.1, 0.1};
    boundsMax = boundsMax + Vec3D{0.1, 0.1, 0.1};
}

bool CsgPolygon::IsDegenerate() const
{
    // A corner that is not a number can neither be cut nor classified.
    for (const CsgVertex& x : v)
        if (!std::isfinite(x.position.x) || !std::isfinite(x.position.y) ||
            !std::isfinite(x.position.z))
            return true;
    for (int i = 0; i < 3; ++i) {
        const Vec3D e = v[(i + 1) % 3].position - v[i].position;
        // Squared lengths are compared: an edge of 1e-6 gives 1e-12, below 1e-10.
        if (Dot(e, e) < 1e-5 * 1e-5)
            return true;
    }
    return false;
}

void SplitCsgPolygon(CsgPolygon* polygon, const PlaneD& plane)
{
    double d[3];
    int side[3];
    for (int k = 0; k < 3; ++k) {
        d[k] = plane.Value(polygon->v[k].position);
        side[k] = d[k] < -1e-5 ? -1 : (d[k] > 1e-5 ? 1 : 0);
    }
    int start = 0;
    // The walk must begin at a corner off the plane, so that s names a definite side for on-plane
    // corners to join.
    while (start < 3 && side[start] == 0)
        ++start;
    if (start == 3)
        return;
    if (side[0] != -side[start] && side[1] != -side[start] && side[2] != -side[start])
        return;

    // At most four corners per side: three corners and one crossing, plus one more crossing.
    CsgVertex lists[2][5];
    int counts[2] = {0, 0};
    auto push = [&](int s, const CsgVertex& x) {
        lists[s > 0 ? 0 : 1][counts[s > 0 ? 0 : 1]++] = x;
    };
    int s = side[start];
    int k = start;
    do {
        const int f = (k + 1) % 3;
        if (side[f] != 0 && side[f] != s) {
            // With d[f] = -1 and d[k] = 3, t is 0.25: the cut lies a quarter of the way from f to
            // k.
            const double t = d[f] / (d[f] - d[k]);
            const CsgVertex x = LerpCsgVertex(polygon->v[f], polygon->v[k], t);
            push(1, x);
            push(-1, x);
            push(side[f], polygon->v[f]);
            s = side[f];
        } else {
            push(s, polygon->v[f]);
        }
        k = f;
    } while (k != start);

    bool first = true;
    CsgPolygon* last = polygon;
    // Saved first, because linking a new piece overwrites polygon->next.
    CsgPolygon* const successor = polygon->next;
    for (int l = 0; l < 2; ++l) {
        const CsgVertex* L = lists[l];
        // One corner in front and two behind give lists of 3 and 4 corners, hence 1 + 2 triangles.
        // Corner order is kept, so the pieces face the same way as the original.
        for (int m = 2; m < counts[l]; ++m) {
            if (first) {
                polygon->v[0] = L[0];
                polygon->v[1] = L[m - 1];
                polygon->v[2] = L[m];
                polygon->UpdateBounds();
                first = false;
                continue;
            }
            CsgPolygon* piece = new CsgPolygon(L[0], L[m - 1], L[m], polygon->plane,
                                               polygon->material, polygon->id);
            if (!piece->material) {
                delete piece;
                continue;
            }
            piece->splitBy = polygon->splitBy;
            last->next = piece;
            last = piece;
        }
    }
    last->next = successor;
}
