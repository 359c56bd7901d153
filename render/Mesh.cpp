/*
 * Collects geometry as vertices plus an index list and turns it into drawable meshes. Adding by
 * corners goes through AppendVertex, which writes to the list the mode selects and, in weld mode,
 * marks the mesh unwelded. Weld merges equal corners again and is due before triangles are
 * filtered or normals computed; Finish keeps that order itself, while a direct caller of
 * ComputeNormals must see to it. Translate and UnweldFrom go the other way, splitting the mesh
 * into one vertex per corner, after which a weld is due again.
 */
#include "render/Mesh.h"
#include "core/Box3.h"
#include "core/Log.h"
#include "core/Mat4.h"
#include "core/PolylineEdit.h"
#include "core/PolylineOffset.h"
#include "core/Tessellator.h"
#include "core/VertexTessellator.h"
#include "core/WeldVertices.h"
#include "render/MeshData.h"
#include "render/MeshMath.h"
#include "render/ModelMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
MeshVertex Vertex(const Vec3& p, const Vec3& n, float u, float v) { return {p, n, u, v}; }
// Every component the same (a NaN never is).
bool SameVertex(const MeshVertex& a, const MeshVertex& b)
{
    return a.position.x == b.position.x && a.position.y == b.position.y && a.position.z == b.position.z &&
           a.normal.x == b.normal.x && a.normal.y == b.normal.y && a.normal.z == b.normal.z && a.u == b.u &&
           a.v == b.v;
}
} // namespace

uint32_t Mesh::AppendVertex(const MeshVertex& v)
{
    std::vector<MeshVertex>& list = Vertices();
    // The new vertex may repeat an earlier one, so the earlier weld no longer holds.
    if (weldMode)
        welded = false;
    list.push_back(v);
    return static_cast<uint32_t>(list.size() - 1);
}

// Lends the vertices to the welder by swapping, so the list is not copied on the way in or out,
// and takes over the welder's flag. The indices are handed over too, so index values a caller kept
// from before may no longer fit.
void Mesh::Weld()
{
    WeldableList<MeshVertex> list;
    list.Items.swap(weldVertices);
    list.Welded = welded;
    WeldVertices(list, indices, 1e-5f);
    list.Items.swap(weldVertices);
    welded = list.Welded;
}

void Mesh::Finish(std::vector<ModelMesh*>& target, const Material& material, bool clear,
                  bool cpuOnly)
{
    if (indices.size() >= 3) {
        // The weld has to come first: the degenerate test aborts on a weld-mode mesh that still
        // needs welding.
        if (weldMode)
            Weld();
        RemoveDegenerateTriangles();
        if (ModelMesh* mesh = CreateModelMesh(material, indices, Vertices(), cpuOnly))
            target.push_back(mesh);
    }
    // Runs even when no mesh was made, so leftovers of a too small piece do not leak into the next
    // one built with this object.
    if (clear) {
        welded = false;
        weldVertices.clear();
        plainVertices.clear();
        indices.clear();
    }
}

void Mesh::ComputeNormals()
{
    // This also enforces the weld. With split corners each vertex would gather only its own
    // triangle's normal, and a smooth surface would come out faceted.
    RemoveDegenerateTriangles();
    std::vector<MeshVertex>& v = Vertices();
    std::vector<Vec3> sum(v.size(), Vec3{0, 0, 0});
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vec3& a = v[indices[t]].position;
        const Vec3& b = v[indices[t + 1]].position;
        const Vec3& c = v[indices[t + 2]].position;
        // The unnormalised cross product weighs each face by its area.
        const Vec3 e1{b.x - a.x, b.y - a.y, b.z - a.z}, e2{c.x - a.x, c.y - a.y, c.z - a.z};
        const Vec3 n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
        for (int k = 0; k < 3; ++k) {
            Vec3& s = sum[indices[t + k]];
            s.x += n.x;
            s.y += n.y;
            s.z += n.z;
        }
    }
    for (size_t i = 0; i < v.size(); ++i) {
        const Vec3& s = sum[i];
        const double len = std::sqrt(double(s.x) * s.x + double(s.y) * s.y + double(s.z) * s.z);
        // Faces that oppose each other can cancel to a zero sum; the vertex then keeps its old
        // normal instead of being divided by zero.
        if (len > 0)
            v[i].normal = Vec3{float(s.x / len), float(s.y / len), float(s.z / len)};
    }
}

void Mesh::RemoveDegenerateTriangles()
{
    if (weldMode && weldRequired && !welded) {
        Log("Attempt to use unwelded verts");
        std::abort(); // a builder bug: degenerate tests need welded corners
    }
    const std::vector<MeshVertex>& v = Vertices();
    // Kept triangles are moved down within the same list. The write position never passes the read
    // position, so nothing unread is overwritten. Vertices stay even when no triangle uses them
    // any more, which keeps the other indices valid.
    size_t out = 0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vec3& a = v[indices[t]].position;
        const Vec3& b = v[indices[t + 1]].position;
        const Vec3& c = v[indices[t + 2]].position;
        const double e1x = (double)b.x - a.x, e1y = (double)b.y - a.y, e1z = (double)b.z - a.z;
        const double e2x = (double)c.x - a.x, e2y = (double)c.y - a.y, e2z = (double)c.z - a.z;
        const double cx = e1y * e2z - e1z * e2y, cy = e1z * e2x - e1x * e2z, cz = e1x * e2y - e1y * e2x;
        // The value is the squared length of the cross product, i.e. of twice the area. Legs of
        // 0.01 and 0.01 at a right angle give 1e-4, squared 1e-8, and stay; legs of 0.001 give
        // 1e-12 and go.
        if (cx * cx + cy * cy + cz * cz > 1e-10) {
            indices[out++] = indices[t];
            indices[out++] = indices[t + 1];
            indices[out++] = indices[t + 2];
        }
    }
    // Also cuts off a trailing one or two indices that do not make up a triangle.
    indices.resize(out);
}

void Mesh::AppendMesh(const Mesh& other)
{
    // An empty mesh of the same mode takes the lists over whole, shared vertices and weld state
    // included, so a welded source need not be welded again. Otherwise each triangle is added by
    // its corners, which drops the sharing until the next weld.
    if (other.weldMode == weldMode && Vertices().empty()) {
        Vertices() = other.Vertices();
        indices = other.indices;
        if (weldMode) {
            welded = other.welded;
            weldRequired = other.weldRequired;
        }
        return;
    }
    const std::vector<MeshVertex>& v = other.Vertices();
    for (size_t t = 0; t + 2 < other.indices.size(); t += 3)
        AddTriangle(v[other.indices[t]], v[other.indices[t + 1]], v[other.indices[t + 2]]);
}

void Mesh::AppendModelMesh(const ModelMesh& mesh, const Mat4* matrix, float textureOffset)
{
    if (!mesh.data)
        return;
    // Scratch kept between calls: builders append a small piece thousands of times per object.
    thread_local std::vector<MeshVertex> source;
    source.assign(mesh.data->vertices.begin(), mesh.data->vertices.end());
    for (MeshVertex& v : source) {
        if (matrix) {
            v.position = TransformPoint(v.position, *matrix);
            v.normal = TransformNormal(v.normal, *matrix);
        }
        if (textureOffset != 0.0f) {
            v.u += textureOffset;
            v.v += textureOffset;
        }
    }
    const std::vector<uint32_t>& idx = mesh.data->indices;
    if (!weldMode) {
        // Taken before the insert, since the source's indices count from its own first vertex:
        // with 10 vertices already here, its index 3 becomes 13.
        const uint32_t base = static_cast<uint32_t>(plainVertices.size());
        plainVertices.insert(plainVertices.end(), source.begin(), source.end());
        for (uint32_t i : idx)
            indices.push_back(base + i);
        return;
    }
    // Weld mode adds corner by corner, so this piece can later merge with its neighbours where all
    // attributes match.
    for (size_t t = 0; t + 2 < idx.size(); t += 3)
        AddTriangle(source[idx[t]], source[idx[t + 1]], source[idx[t + 2]]);
}

void Mesh::Transform(const Mat4& matrix)
{
    for (MeshVertex& v : plainVertices) {
        v.position = TransformPoint(v.position, matrix);
        v.normal = TransformNormal(v.normal, matrix);
        Vec3Normalize(v.normal);
    }
}

void Mesh::Translate(const Vec3& offset)
{
    // Welding first rebuilds the list with as few vertices as possible before it is split by
    // corner.
    Weld();
    if (weldRequired && !welded)
        return;
    if (weldVertices.empty())
        return;
    std::vector<MeshVertex> corners;
    corners.reserve(indices.size());
    for (uint32_t& index : indices) {
        // Each corner gets its own moved copy, so a vertex shared by several triangles is shifted
        // once per copy and never twice. A quad of 4 vertices and 6 indices becomes 6 vertices
        // indexed 0 to 5.
        MeshVertex v = weldVertices[index];
        v.position += offset;
        index = static_cast<uint32_t>(corners.size());
        corners.push_back(v);
    }
    weldVertices.swap(corners);
    // Both flags are needed: together they make the degenerate test refuse the split corners until
    // a weld has run.
    welded = false;
    weldRequired = true;
}

void Mesh::UnweldFrom(const std::vector<MeshVertex>& replacement)
{
    // The current indices are used to read the replacement, so it must run parallel to the welded
    // list; a list of another length is ignored and the mesh stays as it was.
    if (weldVertices.empty() || weldVertices.size() != replacement.size())
        return;
    std::vector<MeshVertex> corners;
    corners.reserve(indices.size());
    for (uint32_t& index : indices) {
        corners.push_back(replacement[index]);
        index = static_cast<uint32_t>(corners.size() - 1);
    }
    weldVertices.swap(corners);
    welded = false;
    weldRequired = true;
}

void Mesh::AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c)
{
    const uint32_t ia = AppendVertex(a), ib = AppendVertex(b), ic = AppendVertex(c);
    indices.insert(indices.end(), {ia, ib, ic});
}

void Mesh::AddQuad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d)
{
    const uint32_t ia = AppendVertex(a), ib = AppendVertex(b), ic = AppendVertex(c), id = AppendVertex(d);
    // Both triangles share the diagonal from a to c, so four fresh vertices serve six indices: 0 1
    // 2 and 0 2 3 on an empty mesh.
    indices.insert(indices.end(), {ia, ib, ic, ia, ic, id});
}

void Mesh::AddQuadByMatrix(MeshVertex a, MeshVertex b, MeshVertex c, MeshVertex d, const Mat4& m)
{
    // The corners came in by value, so the mapping leaves the caller's vertices alone.
    for (MeshVertex* v : {&a, &b, &c, &d})
        MapByMatrix(*v, m);
    AddQuad(a, b, c, d);
}

void Mesh::AddQuadMapped(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3,
                         float scale, float offset, const Vec3* xDirection)
{
    // The first three corners alone decide the plane; the fourth is taken to lie in it. If those
    // three are in line, the whole quad is skipped.
    Vec3 n = Cross(p1 - p0, p2 - p0);
    if (Vec3Normalize(n) < kEpsilon)
        return;
    // Planar frame: u along the x direction, v along x cross n, both made perpendicular to n.
    Vec3 x = (xDirection ? p0 + *xDirection : p1) - p0;
    if (Vec3Normalize(x) < kEpsilon)
        x = {1, 0, 0};
    // Shrinks to nothing only when x runs along the normal, which takes a given x direction or the
    // fallback above; an edge of the quad is already perpendicular to n.
    Vec3 y = Cross(x, n);
    if (Vec3Normalize(y) < kEpsilon)
        y = {0, 1, 0};
    // This is x with its part along the normal removed. For p0 (0,0,0), p1 (0,0,2), p2 (2,0,2) the
    // normal is (0,1,0), u runs along z and v along -x; with scale 0.5 and offset 0, p2 gets u =
    // 1, v = -1.
    const Vec3 xp = Cross(n, y);
    MeshVertex v[4];
    const Vec3 p[4] = {p0, p1, p2, p3};
    for (int k = 0; k < 4; ++k) {
        const Vec3 d = p[k] - p0;
        v[k] = Vertex(p[k], n, scale * Dot(xp, d) + offset, scale * Dot(y, d) + offset);
    }
    AddQuad(v[0], v[1], v[2], v[3]);
}

void Mesh::AddFan(const MeshVertex* vertices, int count)
{
    if (count < 3)
        return;
    // Five points give three triangles: 0 1 2, 0 2 3, 0 3 4. The first vertex is appended for each
    // of them and left to the weld to merge.
    for (int i = 2; i < count; ++i)
        AddTriangle(vertices[0], vertices[i - 1], vertices[i]);
}

void Mesh::AddFanByMatrix(const std::vector<MeshVertex>& vertices, const Mat4& m)
{
    std::vector<MeshVertex> mapped = vertices;
    for (MeshVertex& v : mapped)
        MapByMatrix(v, m);
    AddFan(mapped.data(), static_cast<int>(mapped.size()));
}

void Mesh::AddFlatFan(const std::vector<Vec3>& points)
{
    std::vector<MeshVertex> v;
    v.reserve(points.size());
    // The normal is straight up whatever the points' heights, and the texture coordinates stay at
    // zero.
    for (const Vec3& p : points)
        v.push_back(Vertex(p, {0, 1, 0}, 0, 0));
    AddFan(v.data(), static_cast<int>(v.size()));
}

void Mesh::AddFanWithNormal(const std::vector<Vec3>& points, const Vec3& normal, const Mat4& m)
{
    std::vector<MeshVertex> v;
    v.reserve(points.size());
    for (const Vec3& p : points) {
        v.push_back(Vertex(p, normal, 0, 0));
        MapByMatrix(v.back(), m);
    }
    AddFan(v.data(), static_cast<int>(v.size()));
}

void Mesh::AddPolygon(const std::vector<Vec3>* contours, int count, const Vec3& normal,
                      const Mat4& m)
{
    Tessellator tess;
    if (!tess.Triangulate(contours, count))
        return;
    // Room grows by halves at least: a surface added polygon by polygon (cell by cell of the
    // ground) would otherwise be moved whole for each one.
    auto grow = [](auto& list, size_t more) {
        // With capacity 1000, 990 vertices held and 30 more to come, this reserves 1500 rather
        // than 1020.
        if (list.capacity() < list.size() + more)
            list.reserve(std::max(list.size() + more, list.capacity() + list.capacity() / 2));
    };
    grow(Vertices(), tess.indices.size());
    grow(indices, tess.indices.size());
    // The tessellator's indices count into its own vertex list, so each one is turned into a fresh
    // vertex here and the new index is stored.
    for (int32_t i : tess.indices) {
        MeshVertex v = Vertex(tess.vertices[i], normal, 0, 0);
        MapByMatrix(v, m);
        indices.push_back(AppendVertex(v));
    }
}

void Mesh::AddVertexPolygon(const MeshVertex* vertices, int count, const Mat4* m)
{
    if (count < 3)
        return;
    // Unlike AddPolygon, this tessellates whole vertices, so normals and texture coordinates come
    // from its result; without a matrix they are used as they are.
    VertexTessellator tess;
    if (!tess.Triangulate(vertices, count))
        return;
    for (int32_t i : tess.indices) {
        MeshVertex v = tess.vertices[i];
        if (m)
            MapByMatrix(v, *m);
        indices.push_back(AppendVertex(v));
    }
}

void Mesh::AddBox(const Box3& box, const Mat4& matrix, float scale, bool bottom, float offset)
{
    Vec3 c[8];
    Box3GetCorners(box, c);
    // Corners are placed before the faces are mapped, so the texture scale applies to the box's
    // size after the transform, and a stretched box repeats its texture more often.
    for (Vec3& p : c)
        p = TransformPoint(p, matrix);
    AddQuadMapped(c[4], c[7], c[3], c[0], scale, offset);
    AddQuadMapped(c[6], c[5], c[1], c[2], scale, offset);
    AddQuadMapped(c[5], c[4], c[0], c[1], scale, offset);
    AddQuadMapped(c[7], c[6], c[2], c[3], scale, offset);
    AddQuadMapped(c[5], c[6], c[7], c[4], scale, offset);
    if (bottom)
        AddQuadMapped(c[2], c[1], c[0], c[3], scale, offset);
}

void Mesh::AddIndexedTriangle(uint32_t a, uint32_t b, uint32_t c)
{
    // No vertex is appended and the weld state is untouched: the indices must already be valid in
    // the vertex list in use.
    indices.insert(indices.end(), {a, b, c});
}

namespace {

// Each index of goneA that goneB holds too takes that point out of both lists, counted in the
// lists as the earlier ones left them. The points still there are counted in a tree of sums
// over their first places, so a long pair of lines is neither searched nor shifted per point.
void DropMatchedPoints(std::vector<Vec3>& a, std::vector<Vec3>& b, const std::vector<int32_t>& goneA,
                       std::vector<int32_t> goneB)
{
    std::sort(goneB.begin(), goneB.end());
    const size_t n = a.size();
    std::vector<int32_t> tree(n + 1, 0); // Fenwick sums of the points still there
    // Linear build: each node passes its sum to the next node that covers it. The step is the
    // lowest set bit, so node 6 covers 2 places (5 and 6, counted from 1) and passes on to node 8.
    for (size_t i = 1; i <= n; ++i) {
        tree[i] += 1;
        const size_t up = i + (i & (~i + 1));
        if (up <= n)
            tree[up] += tree[i];
    }
    size_t top = 1;
    while (top * 2 <= n)
        top *= 2;
    std::vector<uint8_t> dropped(n, 0);
    size_t left = n;
    for (int32_t i : goneA) {
        // The index must be below the number of points still there, not the first size, because
        // each drop shortens the lists.
        if (i < 0 || size_t(i) >= left || !std::binary_search(goneB.begin(), goneB.end(), i))
            continue;
        // The first place of the point now at index i: the (i + 1)th one still there.
        size_t at = 0;
        int32_t want = i + 1;
        // Walks down to the longest run of places holding fewer than the wanted number of points;
        // the point sits just after it. With 5 points and place 1 already dropped, index 1 wants
        // the 2nd: the run of 4 holds 3 and is refused, the run of 2 holds 1 and is taken, so
        // place 2 is found.
        for (size_t step = top; step > 0; step /= 2)
            if (at + step <= n && tree[at + step] < want) {
                at += step;
                want -= tree[at];
            }
        dropped[at] = 1;
        for (size_t k = at + 1; k <= n; k += k & (~k + 1))
            tree[k] -= 1;
        --left;
    }
    size_t kept = 0;
    for (size_t k = 0; k < n; ++k)
        if (!dropped[k]) {
            // Both lists are closed up with the same flags, so point k of one still faces point k
            // of the other. They must come in equally long.
            a[kept] = a[k];
            b[kept] = b[k];
            ++kept;
        }
    a.resize(kept);
    b.resize(kept);
}

} // namespace

void Mesh::AddStripBetween(const std::vector<Vec3>& polyA, const std::vector<Vec3>& polyB,
                           float s, bool closed, bool wallMode, bool smoothNormals,
                           float baseHeight, bool swapUV)
{
    // Points are paired by index, so polylines of different length cannot be joined and add
    // nothing.
    if (polyA.size() != polyB.size())
        return;
    std::vector<Vec3> a = polyA, b = polyB;
    {
        // Drop a point only where both polylines have a near-duplicate, so they stay matched.
        std::vector<Vec3> probeA = a, probeB = b;
        std::vector<int32_t> goneA, goneB;
        RemoveClosePoints(probeA, closed, &goneA, nullptr, 0.1f);
        RemoveClosePoints(probeB, closed, &goneB, nullptr, 0.1f);
        if (!goneA.empty() && !goneB.empty())
            DropMatchedPoints(a, b, goneA, goneB);
    }
    const size_t n = a.size();
    if (n < 2)
        return;
    std::vector<Vec3> mitres;
    if (wallMode)
        ComputeMiterVectors(a, nullptr, closed, mitres);
    std::vector<float> runA(n, 0.0f), runB(n, 0.0f);
    for (size_t i = 1; i < n; ++i) {
        // Lengths are taken in plan, without height, so a sloping top edge does not stretch the
        // texture along the wall.
        runA[i] = runA[i - 1] + std::hypot(a[i].x - a[i - 1].x, a[i].z - a[i - 1].z);
        runB[i] = runB[i - 1] + std::hypot(b[i].x - b[i - 1].x, b[i].z - b[i - 1].z);
    }
    // The closing segment ends at the full length instead of back at 0. Around a square of side 10
    // its u runs from 30 to 40; with 0 at the end the whole texture would be squeezed backwards
    // into that one side.
    const float closingA = runA[n - 1] + std::hypot(a[0].x - a[n - 1].x, a[0].z - a[n - 1].z);
    const float closingB = runB[n - 1] + std::hypot(b[0].x - b[n - 1].x, b[0].z - b[n - 1].z);
    const size_t segments = closed ? n : n - 1;
    MeshVertex lastA{}, lastB{};
    uint32_t lastIa = 0, lastIb = 0;
    bool shared = false;
    for (size_t s0 = 0; s0 < segments; ++s0) {
        const size_t i0 = s0, i1 = (s0 + 1) % n;
        const bool wraps = i1 == 0;
        Vec3 face = Cross(a[i1] - a[i0], b[i1] - a[i0]);
        // When the first triangle has no area, for example because both points of line a coincide,
        // the other half of the quad supplies the normal.
        if (LengthSq(face) < 1e-10f)
            face = Cross(b[i1] - a[i0], b[i0] - a[i0]);
        Vec3Normalize(face);
        Vec3 n0 = face, n1 = face;
        if (wallMode) {
            auto facing = [&](Vec3 m) {
                if (Dot(m, face) < 0)
                    m = -m;
                // For unit vectors 0.9 is about 26 degrees. A gentle bend keeps the mitre and is
                // shaded smoothly; at a sharper corner the face's own normal is used, so the edge
                // stays hard.
                return Dot(m, face) < 0.9f ? face : m;
            };
            n0 = facing(mitres[i0]);
            // Without smooth normals the end repeats the start's normal, giving the quad one
            // normal throughout.
            n1 = smoothNormals ? facing(mitres[i1]) : n0;
        }
        MeshVertex q[4] = {Vertex(a[i0], n0, 0, 0), Vertex(a[i1], n1, 0, 0), Vertex(b[i1], n1, 0, 0),
                           Vertex(b[i0], n0, 0, 0)};
        if (wallMode) {
            const float ua1 = wraps ? closingA : runA[i1], ub1 = wraps ? closingB : runB[i1];
            const float us[4] = {runA[i0], ua1, ub1, runB[i0]};
            for (int k = 0; k < 4; ++k) {
                q[k].u = us[k] * s;
                q[k].v = (q[k].position.y - baseHeight) * s;
            }
        } else {
            for (MeshVertex& v : q) {
                v.u = v.position.x * s;
                v.v = v.position.z * s;
            }
        }
        if (swapUV) {
            for (MeshVertex& v : q)
                std::swap(v.u, v.v);
        }
        if (!weldMode) {
            AddQuad(q[0], q[1], q[2], q[3]);
            continue;
        }
        // A quad starts where the one before ended, mostly with the very same vertices: those
        // are shared at once rather than appended for the weld to merge (the weld would merge
        // them into what it merges their first copies into). A strip along a million points
        // then holds half the vertices.
        const uint32_t ia = shared && SameVertex(q[0], lastA) ? lastIa : AppendVertex(q[0]);
        const uint32_t ib = AppendVertex(q[1]), ic = AppendVertex(q[2]);
        const uint32_t id = shared && SameVertex(q[3], lastB) ? lastIb : AppendVertex(q[3]);
        indices.insert(indices.end(), {ia, ib, ic, ia, ic, id});
        lastA = q[1];
        lastB = q[2];
        lastIa = ib;
        lastIb = ic;
        shared = true;
    }
}
