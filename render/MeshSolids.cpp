/*
 * Builds cylinders, extruded outlines and lathe solids and appends them to the mesh. Each method
 * first works out its corner rings in local arrays, then joins neighbouring corners with quads,
 * and last closes the ends if its cap condition holds. Normals are handed over with the vertices
 * and do not follow from the corner order, so the back of a wall is a second quad with the order
 * reversed and the normals negated. Wall texture coordinates are lengths multiplied by s.
 */
#include "core/Box3.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/PolylineOffset.h"
#include "render/Mesh.h"
#include "render/MeshMath.h"

#include <algorithm>
#include <cmath>

void Mesh::AddCylinder(float h, float r1, float r2, bool bottomCap, float s, int sides,
                       bool smooth, const Mat4* matrix)
{
    const int n = std::max(sides, 3);
    const float step = 2 * kPi / n;
    std::vector<Vec3> bottom(n), top(n), ringNormals(n);
    // The side runs from (r1, 0) to (r2, h) in the profile plane, so (h, r1 - r2) is perpendicular
    // to it. With h = 4, r1 = 3 and r2 = 0 it normalizes to (0.8, 0.6): outwards and a little up.
    Vec3 slope{h, r1 - r2, 0};
    Vec3Normalize(slope);
    for (int i = 0; i < n; ++i) {
        const float c = std::cos(i * step), sn = std::sin(i * step);
        bottom[i] = {r1 * c, 0, r1 * sn};
        top[i] = {r2 * c, h, r2 * sn};
        ringNormals[i] = {slope.x * c, slope.y, slope.x * sn};
    }
    // A ring with a radius below kEpsilon is a cone's tip and has no area to cap. Only the bottom
    // cap can be switched off by the caller.
    const bool hasBottom = bottomCap && r1 >= kEpsilon;
    const bool hasTop = r2 >= kEpsilon;
    const float slant = std::sqrt((r1 - r2) * (r1 - r2) + h * h);
    auto place = [matrix](MeshVertex v) {
        if (matrix) {
            v.position = TransformPoint(v.position, *matrix);
            v.normal = TransformNormal(v.normal, *matrix);
        }
        return v;
    };

    // u grows by the chord of the wider ring, and both ends of a side share it, so the texture
    // narrows towards a tip. The last side ends at the full girth instead of returning to 0, which
    // works because each quad has its own vertices.
    float u0 = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const float chord = r1 > r2 ? Length(bottom[j] - bottom[i]) : Length(top[j] - top[i]);
        const float u1 = u0 + chord * s;
        Vec3 ni = ringNormals[i], nj = ringNormals[j];
        if (!smooth) {
            // A cone standing on its tip has no bottom edge: the top edge gives the direction.
            const Vec3 along = r1 >= kEpsilon ? bottom[j] - bottom[i] : top[j] - top[i];
            // The diagonal from top[j] to bottom[i] keeps its length even when one ring is a
            // single point, so the cross product still gives a direction for cones.
            Vec3 flat = Cross(along, bottom[i] - top[j]);
            Vec3Normalize(flat);
            ni = nj = flat;
        }
        AddQuad(place({bottom[i], ni, u0, 0}), place({top[i], ni, u0, slant * s}),
                place({top[j], nj, u1, slant * s}), place({bottom[j], nj, u1, 0}));
        u0 = u1;
    }

    // Texture coordinates are taken after placing, so they follow the x and z of the finished
    // mesh, not those of the cylinder. The rings run from x towards z, which suits the downward
    // face; the top needs the reverse order to face up.
    auto cap = [&](const std::vector<Vec3>& ring, Vec3 normal, bool reverse) {
        std::vector<MeshVertex> fan;
        fan.reserve(n);
        for (const Vec3& p : ring) {
            MeshVertex v = place({p, normal, 0, 0});
            v.u = -s * v.position.x;
            v.v = s * v.position.z;
            fan.push_back(v);
        }
        if (reverse)
            std::reverse(fan.begin(), fan.end());
        AddFan(fan.data(), n);
    };
    if (hasBottom)
        cap(bottom, {0, -1, 0}, false);
    if (hasTop)
        cap(top, {0, 1, 0}, true);
}

// Raises the outline by h, one wall per edge, with the top ring drawn in by taper. A non-zero
// wallSkip entry leaves out the wall that starts at that point; entries past its end count as 0.
// Caps are made only for a closed outline.
void Mesh::AddExtrusion(const std::vector<Vec3>& outline, bool closed, float h, float taper,
                        bool caps, float s, float smoothingAngle,
                        const std::vector<uint8_t>* wallSkip)
{
    const size_t count = outline.size();
    if (count < 2)
        return;
    Box3 bounds = kEmptyBox3;
    for (const Vec3& p : outline)
        Box3Extend(bounds, p);
    const Vec3 centre = Box3Center(bounds);
    // The top shrinks in x and z towards the centre of the bounding box and keeps its height. With
    // centre x = 5 and taper 0.25, a point at x = 9 moves to 5 + 4 * 0.75 = 8.
    Mat4 taperMatrix = kIdentityMatrix;
    Mat4TranslateVec(taperMatrix, -centre);
    Mat4Scale(taperMatrix, 1 - taper, 1, 1 - taper);
    Mat4TranslateVec(taperMatrix, centre);
    std::vector<Vec3> top(count);
    for (size_t i = 0; i < count; ++i) {
        top[i] = outline[i] + Vec3{0, h, 0};
        if (taper > 0)
            top[i] = TransformPoint(top[i], taperMatrix);
    }
    auto skipped = [wallSkip](size_t i) {
        return wallSkip && i < wallSkip->size() && (*wallSkip)[i] != 0;
    };
    auto next = [count](size_t i) { return (i + 1) % count; };

    std::vector<Vec3> normals(count, Vec3{0, 0, 0});
    for (size_t i = 0; i < count; ++i) {
        // The last point of an open outline starts no wall, so it repeats the normal before it and
        // the last wall blends with itself. The check for two points above makes i - 1 valid here.
        if (!closed && i + 1 == count) {
            normals[i] = normals[i - 1];
            continue;
        }
        // A skipped wall keeps a zero normal, so blending with it returns the neighbour's own
        // normal.
        if (skipped(i))
            continue;
        const size_t j = next(i);
        normals[i] = Cross(top[j] - outline[i], outline[i] - outline[j]);
        Vec3Normalize(normals[i]);
    }

    const float cosSmooth = std::cos(smoothingAngle);
    // Averages two wall normals if the angle between them is less than smoothingAngle. At 0.5
    // radians the cosine is about 0.88: walls meeting at 20 degrees (0.94) blend, those at 90
    // degrees (0) keep their edge. An angle near zero switches blending off.
    auto blend = [&](const Vec3& own, const Vec3& other) {
        if (cosSmooth >= 0.99999f || Dot(other, own) <= cosSmooth)
            return own;
        Vec3 sum = own + other;
        Vec3Normalize(sum);
        return sum;
    };
    const size_t walls = closed ? count : count - 1;
    // Without caps, or with an open outline, the inner side of the walls can be seen and needs
    // faces too.
    const bool twoSided = !caps || !closed;
    float length = 0;
    for (size_t i = 0; i < walls; ++i) {
        // Leaving here also skips the length update, so the texture carries on after a gap as if
        // the missing wall had no width.
        if (skipped(i))
            continue;
        const size_t j = next(i);
        const size_t prev = i > 0 ? i - 1 : (closed ? count - 1 : 0);
        const Vec3 startNormal = blend(normals[i], normals[prev]);
        const Vec3 endNormal = blend(normals[i], normals[j]);
        const float edge = Length(outline[j] - outline[i]);
        MeshVertex q[4] = {{outline[i], startNormal, 0, 0}, {outline[j], endNormal, 0, 0},
                           {top[j], endNormal, 0, 0}, {top[i], startNormal, 0, 0}};
        if (taper > 0) {
            // Each slanted wall is mapped flat; u continues along the outline.
            Mat4 frame;
            Mat4FromPoints(frame, outline[i], outline[j], -normals[i], s);
            for (MeshVertex& v : q) {
                MapByMatrix(v, frame);
                v.u = -(v.u + length * s);
            }
        } else {
            // u runs negative along the outline: with s = 0.5, length 10 and edge 4 this wall
            // spans -5 to -7.
            q[0].u = q[3].u = -s * length;
            q[1].u = q[2].u = -s * (length + edge);
            q[2].v = q[3].v = s * h;
        }
        AddQuad(q[0], q[1], q[2], q[3]);
        if (twoSided) {
            for (MeshVertex& v : q)
                v.normal = -v.normal;
            AddQuad(q[3], q[2], q[1], q[0]);
        }
        length += edge;
    }

    if (!caps || !closed)
        return;
    Mat4 capMatrix;
    Mat4FromPoints(capMatrix, centre, centre + Vec3{1, 0, 0}, {0, 1, 0}, s);
    // The outline's own order faces up, so the bottom takes it reversed and the top refills ring
    // in the original order.
    std::vector<Vec3> ring(outline.rbegin(), outline.rend());
    AddPolygon(&ring, 1, {0, -1, 0}, capMatrix);
    // At taper 1 the top has shrunk to a point and needs no cap.
    if (taper < 1) {
        for (size_t i = 0; i < count; ++i)
            ring[i] = top[i];
        AddPolygon(&ring, 1, {0, 1, 0}, capMatrix);
    }
}

namespace {
// A contour ready to be turned. The three arrays run in parallel; a closed contour carries its
// first point again at the end, with v at the full perimeter instead of 0.
struct LatheContour
{
    std::vector<Vec3> points;  // in the axis frame
    std::vector<Vec3> normals; // mitre vectors
    std::vector<float> v;      // texture v: scaled length from the first point
};
} // namespace

// Turns the contours about an axis parallel to z in the axis frame, in k steps giving k + 1 rings.
// The outline supplies the bounds, the place of the axis and the end caps; the contours supply the
// turned walls.
void Mesh::AddLathe(const std::vector<Vec3>& outline, const std::vector<std::vector<Vec3>>& contours,
                    bool closed, int sides, float sweep, float axisOffset, float axisAngle,
                    bool caps, float s, bool smooth, std::vector<Vec3>* axisEnds)
{
    const int k = std::max(sides, 3);
    const bool full = std::fabs(std::fabs(sweep) - 2 * kPi) < kEpsilon;
    const bool mirrored = sweep < 0;
    const bool manyContours = contours.size() > 1;
    // A closed profile needs ends only when the turn is partial, and several contours force them
    // even without caps. An open profile gets its two discs only after a full turn.
    const bool makeCaps = closed ? ((caps || manyContours) && !full) : (caps && full);

    Mat4 axisFrame = kIdentityMatrix;
    Mat4RotateY(axisFrame, -axisAngle);
    Mat4 back = axisFrame;
    Mat4Invert(back);
    Box3 bounds = kEmptyBox3;
    for (const Vec3& p : outline) {
        Vec3 q;
        Box3Extend(bounds, TransformPointTo(p, q, axisFrame));
    }
    if (Box3IsEmpty(bounds))
        return;
    const float centreZ = (bounds.minZ + bounds.maxZ) / 2;
    // The sign of sweep picks the side of the axis. With x from 10 to 30 and axisOffset 5, the
    // axis stands at x = 5 for a positive sweep and at 35 for a negative one.
    const Vec3 axis{mirrored ? bounds.maxX + axisOffset : bounds.minX - axisOffset, bounds.minY,
                    centreZ};
    if (axisEnds) {
        // The axis line overruns the outline by 18 at each end. Its ends stay in the outline's
        // coordinates, whereas the mesh is built relative to the axis point.
        const float half = (bounds.maxZ - bounds.minZ + 36) / 2;
        Vec3 low{axis.x, axis.y, centreZ - half}, high{axis.x, axis.y, centreZ + half};
        *axisEnds = {TransformPoint(low, back), TransformPoint(high, back)};
    }

    std::vector<LatheContour> placed;
    for (const std::vector<Vec3>& contour : contours) {
        if (contour.size() < 2)
            continue;
        LatheContour c;
        for (const Vec3& p : contour) {
            c.points.push_back(p);
            TransformPoint(c.points.back(), axisFrame);
        }
        // An open contour has no inside of its own, so with the axis on the other side its order
        // is reversed to keep the same face turned away from the axis.
        if (mirrored && !closed)
            std::reverse(c.points.begin(), c.points.end());
        // Mitres are computed before the first point is repeated; afterwards the seam would hold
        // an edge of zero length.
        ComputeMiterVectors(c.points, nullptr, closed, c.normals);
        if (closed) {
            c.points.push_back(c.points.front());
            c.normals.push_back(c.normals.front());
        }
        c.v.assign(c.points.size(), 0.0f);
        for (size_t i = 1; i < c.points.size(); ++i)
            c.v[i] = c.v[i - 1] + s * Length(c.points[i] - c.points[i - 1]);
        placed.push_back(std::move(c));
    }

    // Ring r: around the axis by its angle, then back out of the axis frame. The solid stands
    // on its axis: the axis point becomes the origin.
    auto ringMatrix = [&](int r) {
        // The last ring of a full turn uses the angle 0 itself, so it meets the first ring without
        // a rounding gap.
        const float angle = full && r == k ? 0.0f : r * sweep / k;
        Mat4 m = kIdentityMatrix;
        Mat4TranslateVec(m, -axis);
        Mat4RotateZ(m, angle);
        Mat4Multiply(m, back);
        return m;
    };
    // One step of u is the arc walked at the far side of the bounds: width 20, offset 5 and a step
    // of 0.5 radians give 12.5 * s.
    const float du = (bounds.maxX - bounds.minX + axisOffset) * (sweep / k) * s;

    std::vector<std::vector<MeshVertex>> rings(k + 1);
    for (size_t ci = 0; ci < placed.size(); ++ci) {
        const LatheContour& c = placed[ci];
        for (int r = 0; r <= k; ++r) {
            const Mat4 m = ringMatrix(r);
            std::vector<MeshVertex>& ring = rings[r];
            ring.clear();
            for (size_t i = 0; i < c.points.size(); ++i) {
                Vec3 q;
                ring.push_back({TransformPointTo(c.points[i], q, m), TransformNormal(c.normals[i], m),
                                r * du, c.v[i]});
            }
        }
        // Backs are needed only where the inside stays visible: no caps, and either an open
        // profile or a partial turn.
        const bool backFaces = ci == 0 && !makeCaps && (!closed || !full);
        for (int r = 0; r < k; ++r) {
            const std::vector<MeshVertex>& a = rings[r];
            const std::vector<MeshVertex>& b = rings[r + 1];
            for (size_t l = 0; l + 1 < a.size(); ++l) {
                MeshVertex q[4] = {a[l + 1], b[l + 1], b[l], a[l]};
                if (!smooth) {
                    const Vec3 corners[4] = {q[0].position, q[1].position, q[2].position,
                                             q[3].position};
                    Vec3 flat;
                    PolygonNormal(flat, corners, 4);
                    for (MeshVertex& v : q)
                        v.normal = flat;
                }
                AddQuad(q[0], q[1], q[2], q[3]);
                if (backFaces) {
                    for (MeshVertex& v : q)
                        v.normal = -v.normal;
                    AddQuad(q[3], q[2], q[1], q[0]);
                }
            }
        }
    }
    if (!makeCaps || placed.empty())
        return;

    if (!closed) {
        // The ends of an open profile sweep out two discs.
        Mat4 texture = axisFrame;
        Mat4 planar;
        Mat4FromPoints(planar, {0, 0, 0}, {1, 0, 0}, {0, 0, -1}, s);
        Mat4Multiply(texture, planar);
        const LatheContour& c = placed[0];
        std::vector<Vec3> startDisc, endDisc;
        for (int r = 0; r <= k; ++r) {
            startDisc.push_back(c.points.front());
            TransformPoint(startDisc.back(), ringMatrix(r));
        }
        // Runs the rings the other way round, so the two discs face opposite ways.
        for (int r = k; r >= 0; --r) {
            endDisc.push_back(c.points.back());
            TransformPoint(endDisc.back(), ringMatrix(r));
        }
        for (std::vector<Vec3>* disc : {&startDisc, &endDisc}) {
            Vec3 normal{0, 1, 0};
            if (!disc->empty())
                PolygonNormal(normal, disc->data(), static_cast<int>(disc->size()));
            AddPolygon(disc, 1, normal, texture);
        }
        return;
    }

    // A partial revolution of a closed profile is closed at both ends by the profile itself,
    // mapped flat in the axis frame.
    for (int r : {0, k}) {
        const Mat4 m = ringMatrix(r);
        std::vector<Vec3> cap;
        for (const Vec3& p : outline) {
            cap.push_back(p);
            // ringMatrix expects points in the axis frame, so the outline goes through axisFrame
            // first.
            TransformPoint(TransformPoint(cap.back(), axisFrame), m);
        }
        if (r == 0)
            std::reverse(cap.begin(), cap.end());
        Vec3 normal;
        PolygonNormal(normal, cap.data(), static_cast<int>(cap.size()));
        // The inverse ring matrix takes the cap back to the axis frame, where planar sets u = s *
        // x and v = s * z. Both ends therefore get the same mapping whatever their angle.
        Mat4 texture = m;
        Mat4Invert(texture);
        Mat4 planar{};
        planar[0] = s;
        planar[9] = s;
        planar[15] = 1;
        Mat4Multiply(texture, planar);
        AddPolygon(&cap, 1, normal, texture);
    }
}
