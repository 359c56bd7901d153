/*
 * Computes vertex normals, packed tangents, skinned positions, polygon lists and grid indices for
 * meshes, and tests two triangles for intersection. The functions share no state and write into
 * storage the caller provides. Index values go unchecked, so they must lie below the vertex count.
 * Loops over triangles take whole index triples; one or two leftover indices are ignored.
 */
#include "core/MeshBuild.h"
#include "core/Mat4.h"
#include "core/Plane.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
using DVec = Vec3d;
// A vector no longer than 1e-5 comes back unscaled, so a zero sum stays zero instead of being
// divided by zero.
DVec Normalized(DVec a)
{
    const double l = std::sqrt(Dot(a, a));
    return l > 1e-5 ? a * (1.0 / l) : a;
}
DVec ToD(const Vec3& v) { return {v.x, v.y, v.z}; }

uint32_t PackUnit(double c)
{
    // Meshes from files may hold NaN or infinite values: such a component packs as 0 rather
    // than reaching the integer conversion.
    if (!std::isfinite(c))
        c = 0.0;
    // -1 gives 0, 0 gives 127.5 and so 128, 1 gives 255. The clamp must come before the cast,
    // since converting a negative double to unsigned is undefined.
    const double scaled = std::round((c * 0.5 + 0.5) * 255.0); // halves away from zero
    return static_cast<uint32_t>(std::clamp(scaled, 0.0, 255.0));
}

// Signed distances of a triangle to a plane; magnitudes below 0.01 count as on the plane.
void PlaneDistances(const Vec3d tri[3], const double plane[4], double d[3])
{
    for (int i = 0; i < 3; ++i) {
        d[i] = plane[0] * tri[i].x + plane[1] * tri[i].y + plane[2] * tri[i].z + plane[3];
        if (std::fabs(d[i]) < 0.01)
            d[i] = 0.0;
    }
}

// One distance of exactly 0 makes this false, so a triangle that touches the plane goes on to the
// interval test.
bool AllOneSide(const double d[3])
{
    return (d[0] > 0 && d[1] > 0 && d[2] > 0) || (d[0] < 0 && d[1] < 0 && d[2] < 0);
}

// Where the triangle crosses the other plane, along the chosen axis: from the vertex that lies
// alone on its side towards the other two.
bool CrossingInterval(const double p[3], const double d[3], double& lo, double& hi)
{
    // Picks a so that its distance differs from both others, which keeps the divisions below from
    // dividing by zero. This relies on AllOneSide having been ruled out: {1, 1, 1} would pick 2
    // and divide by 0. With {2, 0, -1} no two share a side, and vertex 0 is taken because it is
    // off the plane.
    int a;
    if (d[0] * d[1] > 0)
        a = 2;
    else if (d[0] * d[2] > 0)
        a = 1;
    else if (d[1] * d[2] > 0 || d[0] != 0)
        a = 0;
    else if (d[1] != 0)
        a = 1;
    else if (d[2] != 0)
        a = 2;
    else
        return false;
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    // With p = {0, 4, 8} and d = {2, -2, -2}, a is 0, t1 = 0 + 4 * 2 / 4 = 2 and t2 = 0 + 8 * 2 /
    // 4 = 4.
    const double t1 = p[a] + (p[b] - p[a]) * d[a] / (d[a] - d[b]);
    const double t2 = p[a] + (p[c] - p[a]) * d[a] / (d[a] - d[c]);
    lo = std::min(t1, t2);
    hi = std::max(t1, t2);
    return true;
}
} // namespace

void AccumulateVertexNormals(const void* vertices, Vec3* normals, int vertexCount,
                             const uint32_t* indices, int indexCount)
{
    // Not the size of MeshVertex, which is 32 bytes: an array of those would be read at wrong
    // offsets here.
    constexpr size_t kStride = 36;
    const auto* bytes = static_cast<const unsigned char*>(vertices);
    auto position = [&](uint32_t i) {
        Vec3 p;
        std::memcpy(&p, bytes + i * kStride, sizeof p);
        return p;
    };
    std::fill(normals, normals + vertexCount, Vec3{0, 0, 0});
    for (int t = 0; t + 2 < indexCount; t += 3) {
        Plane plane;
        PlaneFromPoints(plane, position(indices[t]), position(indices[t + 1]),
                        position(indices[t + 2]));
        for (int k = 0; k < 3; ++k)
            normals[indices[t + k]] += plane.normal;
    }
    for (int i = 0; i < vertexCount; ++i)
        Vec3Normalize(normals[i]);
}

void ComputePackedTangents(uint32_t* out, const MeshVertex* v, const uint32_t* indices,
                           int vertexCount, int indexCount, const Mat4& m)
{
    std::vector<DVec> tangent(vertexCount, DVec{0, 0, 0});
    std::vector<DVec> bitangent(vertexCount, DVec{0, 0, 0});
    // The offsets m[3] and m[7] cancel in the differences below; scale, rotation and shear of the
    // texture matrix are what shape the tangents.
    auto mapU = [&](const MeshVertex& x) { return m[0] * (double)x.u + m[1] * (double)x.v + m[3]; };
    auto mapV = [&](const MeshVertex& x) { return m[4] * (double)x.u + m[5] * (double)x.v + m[7]; };
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        const DVec p0 = ToD(v[i0].position);
        const DVec e1 = ToD(v[i1].position) - p0, e2 = ToD(v[i2].position) - p0;
        const double u0 = mapU(v[i0]), w0 = mapV(v[i0]);
        const double du1 = mapU(v[i1]) - u0, dv1 = mapV(v[i1]) - w0;
        const double du2 = mapU(v[i2]) - u0, dv2 = mapV(v[i2]) - w0;
        const double det = du1 * dv2 - du2 * dv1;
        // Written as a negation so that a NaN determinant is skipped too. Triangles whose mapped
        // texture coordinates span almost no area add nothing.
        if (!(std::fabs(det) > 1e-5))
            continue;
        // Solves e1 = du1 * tt + dv1 * bt and e2 = du2 * tt + dv2 * bt. With du1 = dv2 = 1 and du2
        // = dv1 = 0, tt is e1 and bt is e2.
        const DVec tt = (e1 * dv2 - e2 * dv1) * (1.0 / det);
        const DVec bt = (e2 * du1 - e1 * du2) * (1.0 / det);
        for (uint32_t i : {i0, i1, i2}) {
            tangent[i] = tangent[i] + tt;
            bitangent[i] = bitangent[i] + bt;
        }
    }
    for (int i = 0; i < vertexCount; ++i) {
        const DVec n = Normalized(ToD(v[i].normal));
        // Removes the part along the normal, so the tangent lies in the surface. A vertex that
        // received no tangent keeps a zero vector and packs as 128, 128, 128 with handedness byte
        // 255.
        const DVec t = Normalized(tangent[i] - n * Dot(n, tangent[i]));
        const DVec b = Normalized(bitangent[i]);
        const double handedness = Dot(Cross(n, t), b) < 0.0 ? -1.0 : 1.0;
        out[i] = PackUnit(t.x) | PackUnit(t.y) << 8 | PackUnit(t.z) << 16 | PackUnit(handedness) << 24;
    }
}

// Bone matrices hold their translation in elements 12 to 14, unlike the texture matrix above,
// whose offsets are read from 3 and 7.
Vec3 SkinnedPosition(const Vec3& p, const Mat4* bones, const BoneWeights& w)
{
    const float weights[4] = {w.w0, w.w1, w.w2, 1.0f - (w.w0 + w.w1 + w.w2)};
    Vec3 sum{0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        // Read even when the weight is 0, so all four bone numbers must be valid.
        const Mat4& m = bones[w.bones[k]];
        const Vec3 moved{p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12],
                         p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
                         p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
        sum += moved * weights[k];
    }
    return sum;
}

void AppendTrianglePolygons(std::vector<std::vector<MeshVertex>>& polygons,
                            const MeshVertex* vertices, const uint32_t* indices, int indexCount)
{
    polygons.reserve(polygons.size() + indexCount / 3);
    for (int t = 0; t + 2 < indexCount; t += 3)
        polygons.push_back({vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]});
}

// For 3 columns and 2 rows it writes 12 indices, starting 0, 3, 1, 1, 3, 4, and returns 3: the
// result is not the index count. A single column writes nothing yet returns rows - 1.
int GridTriangleIndices(uint32_t* out, int columns, int rows)
{
    if (columns < 1 || rows < 1)
        return 0;
    const uint32_t c = static_cast<uint32_t>(columns);
    for (int r = 0; r + 1 < rows; ++r) {
        for (int col = 0; col + 1 < columns; ++col) {
            const uint32_t i = static_cast<uint32_t>(r) * c + static_cast<uint32_t>(col);
            *out++ = i;
            *out++ = i + c;
            *out++ = i + 1;
            *out++ = i + 1;
            *out++ = i + c;
            *out++ = i + c + 1;
        }
    }
    return columns * (rows - 1);
}

bool TrianglesIntersect(const Vec3d tri1[3], const double plane1[4], const Vec3d tri2[3],
                        const double plane2[4])
{
    double d1[3], d2[3];
    PlaneDistances(tri1, plane2, d1);
    if (AllOneSide(d1))
        return false;
    PlaneDistances(tri2, plane1, d2);
    if (AllOneSide(d2))
        return false;
    // All three distances snapped to 0 means the triangle lies in the other's plane, where the
    // planes give no crossing line to compare along.
    if ((d1[0] == 0 && d1[1] == 0 && d1[2] == 0) || (d2[0] == 0 && d2[1] == 0 && d2[2] == 0))
        return false;
    const DVec dir = Cross(DVec{plane1[0], plane1[1], plane1[2]}, DVec{plane2[0], plane2[1], plane2[2]});
    const double ax = std::fabs(dir.x), ay = std::fabs(dir.y), az = std::fabs(dir.z);
    // Projects onto the axis where the crossing line runs longest, which keeps the order of points
    // along it without needing true distances. A direction of (0, -3, 1) picks y.
    auto coordinate = [&](const Vec3d& p) { return ax >= ay && ax >= az ? p.x : (ay >= az ? p.y : p.z); };
    const double p1[3] = {coordinate(tri1[0]), coordinate(tri1[1]), coordinate(tri1[2])};
    const double p2[3] = {coordinate(tri2[0]), coordinate(tri2[1]), coordinate(tri2[2])};
    double lo1, hi1, lo2, hi2;
    if (!CrossingInterval(p1, d1, lo1, hi1) || !CrossingInterval(p2, d2, lo2, hi2))
        return false;
    // Intervals 2..4 and 4..7 share the point 4 and count as a hit.
    return std::max(lo1, lo2) <= std::min(hi1, hi2);
}
