/*
 * Turns the slab pairs of levels into faces and writes the top, gable and underside meshes.
 * BuildFaces makes a quad or triangle per edge and slab, collects edge records where slopes run
 * past gables, turns those into extra strip faces, and lets CleanFaces tidy the polygons and close
 * T-junctions. MeshTopSurfaces and BuildUndersideAndEdges then read the finished faces. Faces
 * refer to the shared planes list by index, and that list still grows while the undersides are
 * built, so references into it do not last.
 */
#include "hardscape/buildings/RoofBuilder.h"
#include "hardscape/buildings/RoofMath.h"

#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "render/Mesh.h"
#include "shape/kernels/GeometryD.h"
#include "shape/kernels/RoofOffset.h"

#include <algorithm>
#include <cmath>

namespace {

// Compares axis by axis, so the tolerance is a box and not a sphere.
bool Near3(const Vec3D& a, const Vec3D& b, double tol)
{
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol && std::fabs(a.z - b.z) < tol;
}

// Newell normal before normalising.
Vec3D NewellRaw(const std::vector<Vec3D>& p)
{
    // The length of the result is twice the polygon's area, which lets callers use it to reject
    // slivers.
    Vec3D n = {0, 0, 0};
    const size_t count = p.size();
    for (size_t i = 0; i < count; ++i) {
        const Vec3D& a = p[i];
        const Vec3D& b = p[(i + 1) % count];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// Measures to the infinite line; the parameter is 0 at a and 1 at b and may lie outside that
// range, so callers that need the segment must check it. When a and b coincide the distance is to
// a and the parameter is 0.
double PointLineDistSq(const Vec3D& p, const Vec3D& a, const Vec3D& b, double* param = nullptr)
{
    const Vec3D d = b - a;
    const double len = Dot(d, d);
    const double t = len > 0 ? Dot(p - a, d) / len : 0.0;
    if (param)
        *param = t;
    const Vec3D q = a + d * t;
    return Dot(p - q, p - q);
}

} // namespace

// How far a slope runs past the given gable wall: the overhang where the wall is flagged as an
// eave, otherwise 0.5. An index outside the flags also gets 0.5.
double RoofBuilder::WidthOfWall(int wall) const
{
    if (wall >= 0 && size_t(wall) < eaveFlags.size() && eaveFlags[size_t(wall)])
        return overhang;
    return 0.5;
}

// Returns the index of a plane within 0.01 in all four coefficients, or adds a new one. A match
// keeps the texture mapping of the face that created it, so coplanar faces share one continuous
// texture, and wall and gable matter only for a new plane.
int RoofBuilder::FindOrAddPlane(int wall, const PlaneD& plane, bool gable)
{
    for (size_t i = 0; i < planes.size(); ++i) {
        const RoofPlane& p = planes[i];
        if (std::fabs(p.nx - plane.a) < 0.01 && std::fabs(p.ny - plane.b) < 0.01 &&
            std::fabs(p.nz - plane.c) < 0.01 && std::fabs(p.d - plane.d) < 0.01)
            return int(i);
    }
    RoofPlane p;
    p.nx = plane.a;
    p.ny = plane.b;
    p.nz = plane.c;
    p.d = plane.d;
    // Gable textures start at the floor like the wall's below them.
    const float y = gable ? float(-(wallHeight + roofThickness)) : 0.0f;
    const size_t n = pointX.size();
    // The mapping is anchored to the wall's footprint edge; clamping keeps an out-of-range wall
    // from indexing past the points.
    const size_t a = size_t(std::clamp(wall, 0, int(n) - 1)), b = (a + 1) % n;
    const Vec3 start = {float(pointX[a]), y, float(pointZ[a])};
    const Vec3 end = {float(pointX[b]), y, float(pointZ[b])};
    Mat4FromPoints(p.mapping, end, start, {float(plane.a), float(plane.b), float(plane.c)},
                   0.02777778f);
    planes.push_back(p);
    return int(planes.size()) - 1;
}

// Queues one strip along a-b that extends the face by width, in directions given separately for
// both ends. Strips without width or length are dropped. The face needs only its wall and plane
// here; its points are not filled in yet.
void RoofBuilder::AddEdgeRecord(const Vec3D& a, const Vec3D& b, const Vec3D& dirA,
                                const Vec3D& dirB, const RoofFace& face, double width)
{
    if (width < 1e-5 || Near3(a, b, 1e-5))
        return;
    const RoofPlane& plane = planes[size_t(face.plane)];
    RoofEdge e{};
    e.startX = a.x;
    e.startY = a.y;
    e.startZ = a.z;
    e.endX = b.x;
    e.endY = b.y;
    e.endZ = b.z;
    e.startDirX = dirA.x;
    e.startDirY = dirA.y;
    e.startDirZ = dirA.z;
    e.endDirX = dirB.x;
    e.endDirY = dirB.y;
    e.endDirZ = dirB.z;
    e.nx = plane.nx;
    e.ny = plane.ny;
    e.nz = plane.nz;
    e.d = plane.d;
    // Wall in the low 16 bits, plane in the high 16: wall 3 on plane 2 gives 131075. BuildFaces
    // unpacks this when the strips come back, so wall and plane numbers must fit 16 bits.
    e.faceId = int32_t((face.wall & 0xFFFF) | (face.plane << 16));
    e.limit = width;
    // Holds the number of records queued so far, not an index into planes.
    e.planeIndex = int32_t(edges.size());
    AddRoofEdge(edges, e);
}

// Extends the horizontal edge a-b wherever it lies on a vertical wall's edge in the given level.
// It records the first overlap found, then calls itself for the uncovered rest on either side, so
// several gables along one edge are found in turn. The directions at a and b are blended along the
// edge.
void RoofBuilder::AddMatchedRecords(const RoofLevel& level, const Vec3D& a, const Vec3D& b,
                                    const Vec3D& dirA, const Vec3D& dirB, const RoofFace& face,
                                    int depth, int& searches)
{
    // The search count is shared by the whole recursion, so it bounds the total work as well as
    // the depth; exceeding it fails the roof.
    if (++searches > 100 || depth > 100) {
        failed = true;
        return;
    }
    const Vec3D d = b - a;
    const double len = Dot(d, d);
    if (len < 1e-10)
        return;
    for (const RoofLoop& loop : level.loops) {
        const size_t m = loop.vertices.size();
        for (size_t k = 0; k < m; ++k) {
            const WavefrontVertex& c0 = loop.vertices[k];
            if (c0.run >= 1e-5)
                continue;
            const WavefrontVertex& c1 = loop.vertices[(k + 1) % m];
            const Vec3D p = {c0.x, level.height, c0.z}, q = {c1.x, level.height, c1.z};
            double tp = 0, tq = 0;
            if (PointLineDistSq(p, a, b, &tp) > 1e-10 || PointLineDistSq(q, a, b, &tq) > 1e-10)
                continue;
            // Clamped to the edge: a wall spanning 0.3 to 0.7 records that part and leaves 0 to
            // 0.3 and 0.7 to 1 for the recursion. A wall beyond the end gives hi below lo and is
            // skipped.
            double lo = std::max(std::min(tp, tq), 0.0), hi = std::min(std::max(tp, tq), 1.0);
            if (lo < -1e-5 || hi > 1.00001 || hi - lo < 1e-5)
                continue;
            const Vec3D pa = a + d * lo, pb = a + d * hi;
            const Vec3D da = RoofUnit(dirA * (1 - lo) + dirB * lo),
                        db = RoofUnit(dirA * (1 - hi) + dirB * hi);
            // The width comes from the gable wall found, not from the sloped face's own wall.
            AddEdgeRecord(pa, pb, da, db, face, WidthOfWall(c0.wall));
            if (lo > 1e-5)
                AddMatchedRecords(level, a, pa, dirA, da, face, depth + 1, searches);
            if (hi < 1 - 1e-5)
                AddMatchedRecords(level, pb, b, db, dirB, face, depth + 1, searches);
            return;
        }
    }
}

// Queues the strips with which one sloped face runs past neighbouring gables: below its bottom
// edge, above its top edge in the last slab, and along its two sides. BuildFaces must work upward
// through the slabs, because the side strips are probed against the faces already built.
void RoofBuilder::AddRakeRecords(size_t slab, const RoofLoop& bottomLoop, const RoofLoop& topLoop,
                                 size_t i, const RoofFace& face)
{
    const std::vector<WavefrontVertex>& bv = bottomLoop.vertices;
    const std::vector<WavefrontVertex>& tv = topLoop.vertices;
    const size_t m = bv.size(), j = (i + 1) % m;
    const double hb = levels[slab].height, ht = levels[slab + 1].height;
    const Vec3D b0 = {bv[i].x, hb, bv[i].z}, b1 = {bv[j].x, hb, bv[j].z};
    const Vec3D t0 = {tv[i].x, ht, tv[i].z}, t1 = {tv[j].x, ht, tv[j].z};
    const bool topShrunk = Near3(t0, t1, 1e-5);

    if (slab >= 4) {
        // The level below is the top of the previous slab. Where a vertical wall ends there under
        // this slope, the slope is carried on downward, away from its top.
        int searches = 0;
        AddMatchedRecords(levels[slab - 1], b0, b1, RoofUnit(b0 - t0), RoofUnit(b1 - t1), face, 0,
                          searches);
    }
    // Only the last slab looks at its own top. On a shed roof the slope's top edge ends on the
    // opposite vertical wall, and the slope is carried on upward past it.
    if (slab + 2 == levels.size()) {
        int searches = 0;
        AddMatchedRecords(levels[slab + 1], t0, t1, RoofUnit(t0 - b0), RoofUnit(t1 - b1), face, 0,
                          searches);
    }

    // Tests whether the gable edge g turns away from the face's edge v at an outward corner. For v
    // = (-10, 0), g = (0, -10) and sign 1 the cross product is 100, so it does; sign is -1 at the
    // other end, where the turn is mirrored. Edges that are nearly parallel or have no length are
    // refused.
    auto convexCorner = [](double vx, double vz, double gx, double gz, double sign) {
        const double lv = std::sqrt(vx * vx + vz * vz), lg = std::sqrt(gx * gx + gz * gz);
        if (lv < 1e-5 || lg < 1e-5)
            return false;
        const double cross = (vx * gz - vz * gx) * sign;
        return cross > 1e-5 && (vx * gx + vz * gz) / (lv * lg) <= 0.9999999;
    };
    // A lower slab's faces may meet the strip below the gable corner: it grows towards where
    // the probe meets them instead.
    auto corrected = [&](const Vec3D& corner, const Vec3D& top, Vec3D dir, double width) {
        if (slab < 4)
            return dir;
        const Vec3D side = RoofUnit(corner - top);
        // The probe starts at the strip's outer tip and runs down the slope for about twice the
        // width, dipping slightly so that it can cut a face lying almost in line with it.
        const Vec3D p = corner + dir * width;
        Vec3D q = p + side * (2 * width);
        q.y -= 0.01;
        Vec3D probe = q - p;
        const double probeLength = NormalizeD(probe);
        double best = 1e30;
        Vec3D bestHit{};
        for (const RoofFace& f : faces) {
            if (f.gable || f.points.size() < 3)
                continue;
            // Faces still have three or four points here, since strips and inserted points come
            // later, so one or two triangles cover them.
            const size_t tris = f.points.size() == 4 ? 2 : 1;
            for (size_t t = 0; t < tris; ++t) {
                Vec3D hit;
                if (!SegmentHitsTriangle(p, probe, probeLength, nullptr, f.points[0],
                                           f.points[t + 1], f.points[t + 2], &hit, 1e-5))
                    continue;
                const double at = LengthD(hit - p);
                if (at < best) {
                    best = at;
                    bestHit = hit;
                }
            }
        }
        if (best < 1e30) {
            // Undoes the dip given to the probe before aiming from the corner at the nearest hit.
            bestHit.y += 0.01;
            return RoofUnit(bestHit - corner);
        }
        return dir;
    };

    const WavefrontVertex& next = bv[j];
    const WavefrontVertex& after = bv[(j + 1) % m];
    if (next.run < 1e-5 &&
        convexCorner(b0.x - b1.x, b0.z - b1.z, after.x - next.x, after.z - next.z, 1.0)) {
        const double width = WidthOfWall(next.wall);
        const Vec3D bottomDir = corrected(b1, t1, RoofUnit(b1 - b0), width);
        // A top edge that has shrunk to a point has no direction of its own, so the face's
        // opposite side, which leads up to that point, supplies one.
        const Vec3D topDir = topShrunk ? RoofUnit(t0 - b0) : RoofUnit(t1 - t0);
        // This side runs from bottom to top and the other from top to bottom, which follows the
        // face's winding b0, b1, t1, t0 in both cases.
        AddEdgeRecord(b1, t1, bottomDir, topDir, face, width);
    }
    const WavefrontVertex& prev = bv[(i + m - 1) % m];
    if (prev.run < 1e-5 &&
        convexCorner(b1.x - b0.x, b1.z - b0.z, prev.x - bv[i].x, prev.z - bv[i].z, -1.0)) {
        const double width = WidthOfWall(prev.wall);
        const Vec3D bottomDir = corrected(b0, t0, RoofUnit(b0 - b1), width);
        const Vec3D topDir = topShrunk ? RoofUnit(t1 - b1) : RoofUnit(t0 - t1);
        AddEdgeRecord(t0, b0, topDir, bottomDir, face, width);
    }
}

// Builds the faces slab by slab from the lowest level, then adds the strips and cleans the result.
// It returns early with failed set when a record search gives up, before any mesh is touched.
void RoofBuilder::BuildFaces()
{
    faces.clear();
    edges.clear();
    planes.clear();
    // Steps over pairs: levels s and s + 1 are the bottom and top of one slab. The levels s + 1
    // and s + 2 share a height and have no face between them.
    for (size_t s = 0; s + 1 < levels.size(); s += 2) {
        const RoofLevel& bottom = levels[s];
        const RoofLevel& top = levels[s + 1];
        const size_t loops = std::min(bottom.loops.size(), top.loops.size());
        for (size_t l = 0; l < loops; ++l) {
            const std::vector<WavefrontVertex>& bv = bottom.loops[l].vertices;
            const std::vector<WavefrontVertex>& tv = top.loops[l].vertices;
            if (bv.size() != tv.size())
                continue;
            const size_t m = bv.size();
            for (size_t i = 0; i < m; ++i) {
                const size_t j = (i + 1) % m;
                const Vec3D p[4] = {{bv[i].x, bottom.height, bv[i].z},
                                    {bv[j].x, bottom.height, bv[j].z},
                                    {tv[j].x, top.height, tv[j].z},
                                    {tv[i].x, top.height, tv[i].z}};
                // Quads without a usable normal, such as those of a slab with no height, are
                // skipped.
                const PlaneD plane = PolygonNormalNewell(p, 4);
                if (plane.a * plane.a + plane.b * plane.b + plane.c * plane.c < 0.01)
                    continue;
                RoofFace face;
                face.gable = bv[i].run < 1e-5;
                // Up to the footprint's level a vertical edge needs no gable piece; gables start
                // above it.
                if (face.gable && top.height < 1e-5)
                    continue;
                face.wall = bv[i].wall;
                face.plane = FindOrAddPlane(face.wall, plane, face.gable);
                // Must come before this face is added, so the probe never meets the face it
                // belongs to.
                if (!face.gable)
                    AddRakeRecords(s, bottom.loops[l], top.loops[l], i, face);
                if (failed)
                    return;
                // An edge that collapses at the top of the slab leaves a triangle.
                face.points.assign(p, p + (Near3(p[2], p[3], 1e-5) ? 3 : 4));
                faces.push_back(std::move(face));
            }
        }
    }
    if (!edges.empty()) {
        std::vector<RoofQuad> quads;
        RoofEdgeStrips(edges, quads);
        for (const RoofQuad& q : quads) {
            RoofFace face;
            for (const auto& c : q.corners)
                face.points.push_back({c[0], c[1], c[2]});
            face.wall = q.faceId & 0xFFFF;
            // The shift is done unsigned so that a plane number with its highest bit set does not
            // turn negative.
            face.plane = int(uint32_t(q.faceId) >> 16);
            if (face.plane < 0 || size_t(face.plane) >= planes.size())
                continue;
            faces.push_back(std::move(face));
        }
    }
    CleanFaces();
}

// Removes repeated and straight points, drops faces without area, then inserts the corners of
// touching faces into each other's edges. The offsets list must keep one entry per point, so it is
// refilled whenever the points change.
void RoofBuilder::CleanFaces()
{
    for (RoofFace& face : faces) {
        std::vector<Vec3D>& p = face.points;
        for (size_t i = 0; p.size() > 1 && i < p.size();) {
            const size_t j = (i + 1) % p.size();
            // On a repeat the later point goes, except at the wrap from last to first, where the
            // first one goes. The index stays put after an erase so the new neighbour is tested
            // too.
            if (Near3(p[i], p[j], 1e-5) && j != 0)
                p.erase(p.begin() + std::ptrdiff_t(j));
            else if (Near3(p[i], p[j], 1e-5))
                p.erase(p.begin());
            else
                ++i;
        }
        for (size_t i = 0; p.size() >= 3 && i < p.size();) {
            const size_t n = p.size();
            // Measured against the infinite line through the neighbours, so a point that doubles
            // back beyond them goes as well as one between them.
            if (PointLineDistSq(p[i], p[(i + n - 1) % n], p[(i + 1) % n]) < 1e-10)
                p.erase(p.begin() + std::ptrdiff_t(i));
            else
                ++i;
        }
        if (p.size() >= 3) {
            const Vec3D n = NewellRaw(p);
            if (Dot(n, n) < 1e-10)
                p.clear();
        }
        face.offsets.assign(p.size(), {0, 0, 0});
    }
    faces.erase(std::remove_if(faces.begin(), faces.end(),
                               [](const RoofFace& f) { return f.points.size() < 3; }),
                faces.end());
    // Close T-junctions between sloped faces so the meshes have no cracks. Inserted points lie
    // on the edges, so every face keeps its box; faces whose boxes are apart share no point.
    std::vector<BoundBoxD> boxes(faces.size());
    for (size_t f = 0; f < faces.size(); ++f)
        for (const Vec3D& p : faces[f].points) {
            const double q[3] = {p.x, p.y, p.z};
            boxes[f].AddPoint(q);
        }
    auto apart = [&](size_t a, size_t b) {
        const BoundBoxD& p = boxes[a];
        const BoundBoxD& q = boxes[b];
        // Wider than the 1e-5 junction tolerance below, so the box test cannot hide a junction.
        constexpr double g = 1e-4;
        return p.maxX < q.minX - g || p.minX > q.maxX + g || p.maxY < q.minY - g ||
               p.minY > q.maxY + g || p.maxZ < q.minZ - g || p.minZ > q.maxZ + g;
    };
    for (size_t a = 0; a < faces.size(); ++a) {
        if (faces[a].gable)
            continue;
        for (size_t b = 0; b < faces.size(); ++b) {
            if (a == b || faces[b].gable || apart(a, b))
                continue;
            // Holds the points that earlier rounds inserted into this face as well, so they can be
            // passed on to the next one.
            const std::vector<Vec3D> source = faces[a].points;
            std::vector<Vec3D>& target = faces[b].points;
            for (const Vec3D& p : source)
                for (size_t e = 0; e < target.size(); ++e) {
                    const Vec3D& s0 = target[e];
                    const Vec3D& s1 = target[(e + 1) % target.size()];
                    double t = 0;
                    if (PointLineDistSq(p, s0, s1, &t) < 1e-10 && t > 1e-5 && t < 0.99999) {
                        // Inserts the other face's own coordinates, so both faces share the
                        // identical position. The insert invalidates s0 and s1, and the break ends
                        // their use.
                        target.insert(target.begin() + std::ptrdiff_t(e) + 1, p);
                        break;
                    }
                }
            faces[b].offsets.assign(target.size(), {0, 0, 0});
        }
    }
}

// Fans sloped faces into the roof mesh and gables into an outside and an inside mesh. Absent
// meshes are skipped. The vertices are copies, so lowering the gables leaves the stored faces
// alone.
void RoofBuilder::MeshTopSurfaces()
{
    for (const RoofFace& face : faces) {
        const RoofPlane& plane = planes[size_t(face.plane)];
        const Vec3 normal = {float(plane.nx), float(plane.ny), float(plane.nz)};
        std::vector<MeshVertex> v;
        for (const Vec3D& p : face.points)
            v.push_back({RoofToFloat(p), normal, 0, 0});
        if (!face.gable) {
            if (roofMesh)
                roofMesh->AddMappedFan(v, plane.mapping);
            continue;
        }
        // The gable wall stands under the slab, except along the pitch-change line.
        for (size_t k = 0; k < v.size(); ++k)
            if (std::fabs(face.points[k].y - upperOffset) >= 0.1)
                v[k].position.y -= float(roofThickness);
        if (gableOutsideMesh)
            gableOutsideMesh->AddMappedFan(v, plane.mapping);
        // The inner side reuses the lowered vertices with the order and normals turned round.
        std::reverse(v.begin(), v.end());
        for (MeshVertex& mv : v)
            mv.normal = {-normal.x, -normal.y, -normal.z};
        if (gableInsideMesh)
            gableInsideMesh->AddMappedFan(v, plane.mapping);
    }
}

// Offsets the sloped faces downward to form the underside, makes neighbouring undersides meet at
// shared horizontal edges, and closes the slab with a strip along the border of each face. The
// points of an underside match those of its face by index.
void RoofBuilder::BuildUndersideAndEdges()
{
    struct Underside
    {
        std::vector<Vec3D> points;
        int plane;
        size_t face;
    };
    std::vector<Underside> undersides;
    for (size_t f = 0; f < faces.size(); ++f) {
        const RoofFace& face = faces[f];
        if (face.gable)
            continue;
        const RoofPlane& plane = planes[size_t(face.plane)];
        // Vertical drop that gives the wanted thickness at right angles to the slope: with ny =
        // 0.5 and a thickness of 6 it is 12. The floor keeps a nearly vertical face from dividing
        // by zero.
        const double drop = roofThickness / std::max(plane.ny, 0.01);
        Underside u;
        u.face = f;
        for (const Vec3D& p : face.points)
            u.points.push_back({double(float(p.x)), double(float(p.y - drop)), double(float(p.z))});
        const Vec3D n = NewellRaw(u.points);
        if (Dot(n, n) <= 0.0001)
            continue;
        // This can grow planes, so the plane reference above must not be used after it.
        u.plane = FindOrAddPlane(face.wall,
                                 PolygonNormalNewell(u.points.data(), int(u.points.size())), false);
        undersides.push_back(std::move(u));
    }

    // At a pitch change the two undersides are carried on until they meet below the line.
    if (upperOffset < kRoofTop) {
        for (Underside& u : undersides) {
            RoofFace& face = faces[u.face];
            const size_t n = face.points.size();
            for (size_t e = 0; e < n; ++e) {
                const Vec3D& a = face.points[e];
                const Vec3D& b = face.points[(e + 1) % n];
                // Only level edges above the footprint's height count; sloping edges and the eaves
                // keep the plain drop.
                if (a.y <= 1e-5 || std::fabs(a.y - b.y) >= 1e-5)
                    continue;
                const Underside* other = nullptr;
                for (const Underside& o : undersides) {
                    if (&o == &u)
                        continue;
                    const std::vector<Vec3D>& op = faces[o.face].points;
                    // Neighbouring faces run along a shared edge in opposite directions, hence the
                    // swapped ends. The points inserted by CleanFaces make such edges match corner
                    // for corner.
                    for (size_t k = 0; k < op.size() && !other; ++k)
                        if (Near3(op[k], b, 1e-5) && Near3(op[(k + 1) % op.size()], a, 1e-5))
                            other = &o;
                    if (other)
                        break;
                }
                if (!other)
                    continue;
                const RoofPlane& op = planes[size_t(other->plane)];
                const Vec3D on = {op.nx, op.ny, op.nz};
                for (size_t end : {e, (e + 1) % n}) {
                    // A corner can belong to two level edges; the first one that moves it wins.
                    if (face.offsets[end].x != 0 || face.offsets[end].y != 0 ||
                        face.offsets[end].z != 0)
                        continue;
                    // The neighbour across the corner that is not on this edge.
                    const size_t from = end == e ? (e + n - 1) % n : (end + 1) % n;
                    // Sliding along the side edge keeps the corner in its own underside's plane,
                    // so the plane stored for it stays valid.
                    const Vec3D start = u.points[from], point = u.points[end];
                    const Vec3D dir = RoofUnit(point - start);
                    const double along = Dot(on, dir);
                    // The side runs almost parallel to the other underside, and the meeting point
                    // would be extremely far away.
                    if (std::fabs(along) <= 0.01)
                        continue;
                    // Solves for the point on the other plane: at signed distance 2 with along =
                    // -0.5, the corner moves 4 forward.
                    const double t = -(Dot(on, point) + op.d) / along;
                    const Vec3D move = dir * t;
                    face.offsets[end] = move;
                    u.points[end] = point + move;
                }
            }
        }
    }

    // Checked this late because the offsets stored in the faces are filled in even when no
    // underside is meshed.
    if (!undersideMesh)
        return;
    for (const Underside& u : undersides) {
        const RoofFace& face = faces[u.face];
        const RoofPlane& plane = planes[size_t(u.plane)];
        const Vec3 normal = {float(-plane.nx), float(-plane.ny), float(-plane.nz)};
        std::vector<MeshVertex> v;
        std::vector<Vec3D> top = face.points, under = u.points;
        // Both lists are reversed together: the underside then faces down, and index k still names
        // the same corner above and below.
        std::reverse(top.begin(), top.end());
        std::reverse(under.begin(), under.end());
        for (const Vec3D& p : under)
            v.push_back({RoofToFloat(p), normal, 0, 0});
        undersideMesh->AddMappedFan(v, plane.mapping);
        const size_t n = under.size();
        for (size_t k = 0; k < n; ++k) {
            const size_t k1 = (k + 1) % n;
            // Joins one underside edge to the top edge above it. The strip takes its normal and
            // texture mapping from its own corners, because it lies in neither face's plane.
            const Vec3 quad[4] = {RoofToFloat(under[k1]), RoofToFloat(under[k]), RoofToFloat(top[k]),
                                  RoofToFloat(top[k1])};
            Vec3 qn;
            PolygonNormal(qn, quad, 4);
            // Strips with almost no area, as where the edge or the thickness is close to zero,
            // have no dependable normal and are left out.
            if (qn.x * qn.x + qn.y * qn.y + qn.z * qn.z <= 0.0001f)
                continue;
            Mat4 mapping;
            Mat4FromPoints(mapping, quad[0], quad[1], qn, 0.02777778f);
            std::vector<MeshVertex> strip;
            for (const Vec3& p : quad)
                strip.push_back({p, qn, 0, 0});
            undersideMesh->AddMappedFan(strip, mapping);
        }
    }
}
