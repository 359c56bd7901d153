/*
 * Sweeps a section along a path and appends the resulting tube or loft to the mesh. PreparePath
 * cleans the path and computes one frame per point; the sweeps then send the section through each
 * frame in turn and join every ring to the one before it. Only two rings are held at a time, a for
 * the previous and b for the current, swapped after each step. A closed path ends on its first
 * frame again, while an open one may get caps at both ends.
 */
#include "core/CurvePoints.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "render/Mesh.h"
#include "render/MeshMath.h"

#include <algorithm>
#include <cmath>

namespace {
// Path points closer than this are merged.
constexpr float kMergeDistanceSq = 0.01f;
// A mitred corner stretches the section by at most 1 / this.
constexpr float kLeastMitreCosine = 0.05f;

// A path ready for sweeping: merged points (with their flags and scales), unit directions and
// one frame per point that takes a section point to its place.
struct SweepPath
{
    // Points, flags and scales share one index and must be erased together. Directions and frames
    // are computed once the points are final.
    std::vector<Vec3> points;
    std::vector<uint8_t> flags;
    std::vector<float> scales;
    // Entry k leads from point k to the next one; the last point of an open path repeats the
    // direction of the last segment.
    std::vector<Vec3> directions;
    std::vector<Mat4> frames;
    bool closed = false;

    size_t Count() const { return points.size(); }
    // The previous direction: the closing one before a closed path's first point, the point's
    // own at the start of an open path.
    const Vec3& Before(size_t k) const
    {
        return k > 0 ? directions[k - 1] : directions[closed ? Count() - 1 : 0];
    }
    // Closed paths repeat their first ring at the end.
    size_t Rings() const { return closed ? Count() + 1 : Count(); }
    // The remainder sends the extra ring of a closed path to frame 0: with 5 points, ring 5 uses
    // the frame of ring 0.
    const Mat4& RingFrame(size_t r) const { return frames[r % Count()]; }
};

void Erase(SweepPath& path, size_t i)
{
    path.points.erase(path.points.begin() + i);
    path.flags.erase(path.flags.begin() + i);
    path.scales.erase(path.scales.begin() + i);
}

// Missing flags count as 0 and missing scales as 1. The path must have at least two points, as
// both callers check: the last direction of an open path reads the point before it.
SweepPath PreparePath(const std::vector<Vec3>& points, bool closed,
                      const std::vector<uint8_t>* flags, const std::vector<float>* scales)
{
    SweepPath path;
    path.closed = closed;
    path.points = points;
    path.flags.assign(points.size(), 0);
    path.scales.assign(points.size(), 1.0f);
    for (size_t i = 0; i < points.size(); ++i) {
        if (flags && i < flags->size())
            path.flags[i] = (*flags)[i];
        if (scales && i < scales->size())
            path.scales[i] = (*scales)[i];
    }
    // Points less than 0.1 apart are merged, but never below two points. After an erase i stays in
    // place, so the kept point is measured against its new neighbour.
    for (size_t i = 0; i + 1 < path.Count() && path.Count() >= 3;) {
        if (LengthSq(path.points[i + 1] - path.points[i]) >= kMergeDistanceSq) {
            ++i;
            continue;
        }
        // The end point of an open path stays where it is.
        if (!closed && i + 2 == path.Count()) {
            // Here the earlier point goes instead. For 0, 5, 5.05 on a line the 5 is dropped and
            // 5.05 remains; stepping back lets the new last pair be measured as well.
            Erase(path, i);
            i = i > 0 ? i - 1 : 0;
        } else {
            Erase(path, i + 1);
        }
    }
    // The closing segment is not covered by the loop. Left in, a last point lying on the first
    // would give a direction without length.
    if (closed && path.Count() >= 3 &&
        LengthSq(path.points.back() - path.points.front()) < kMergeDistanceSq)
        Erase(path, path.Count() - 1);

    const size_t n = path.Count();
    path.directions.resize(n);
    for (size_t k = 0; k < n; ++k) {
        if (k + 1 < n || closed)
            path.directions[k] = path.points[(k + 1) % n] - path.points[k];
        else
            path.directions[k] = path.points[k] - path.points[k - 1];
        Vec3Normalize(path.directions[k]);
    }

    // The up vector is carried from corner to corner, so the section does not twist.
    Vec3 up{0, 1, 0};
    Vec3Orthonormalize(path.directions[closed ? n - 1 : 0], up);
    Vec3 forward = path.Before(0);
    path.frames.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const Vec3& before = path.Before(k);
        const Vec3& dir = path.directions[k];
        Vec3 bisector = before + dir;
        Vec3Normalize(bisector);
        // Turning about this axis by the angle between bisector and dir makes half of the corner.
        // On a straight stretch, and at both ends of an open path, its length is near zero and the
        // frame simply keeps the current forward and up.
        Vec3 axis = Cross(bisector, dir);
        Mat4 frame = kIdentityMatrix;
        Mat4Scale(frame, path.scales[k], path.scales[k], path.scales[k]);
        Vec3 facing = forward;
        Mat4 turn = kIdentityMatrix;
        const bool bends = Vec3Normalize(axis) >= kEpsilon;
        if (bends) {
            // Rounding can push the dot product just past 1, where acos has no value; the clamp
            // prevents that.
            const float half = std::acos(std::clamp(Dot(bisector, dir), -1.0f, 1.0f));
            Mat4RotateAxis(turn, axis, half);
            // The first half of the turn brings up onto the mitre plane; the second half, after
            // the frame is stored, carries it on to the next segment.
            up = TransformNormal(up, turn);
            Vec3Orthonormalize(bisector, up);
            facing = bisector;
            if (closed || k + 1 < n) {
                // Stretch the section along the bend, seen in the corner's own view.
                const float factor = 1.0f / std::max(Dot(bisector, dir), kLeastMitreCosine);
                Vec3 bend = dir - before;
                Vec3Normalize(bend);
                Mat4 view;
                Mat4LookAt(view, {0, 0, 0}, bisector, up);
                const Vec3 local = TransformNormal(bend, view);
                const float angle = std::atan2(local.y, local.x);
                // Turns the bend onto the x axis, stretches x alone and turns back, so the section
                // keeps its size across the bend.
                Mat4RotateZ(frame, -angle);
                Mat4Scale(frame, factor, 1, 1);
                Mat4RotateZ(frame, angle);
            }
        }
        Mat4 place;
        Mat4Orient(place, path.points[k], path.points[k] + facing * 10.0f, up);
        // Scale and stretch act in the section's own plane and so must come before the placing.
        Mat4Multiply(frame, place);
        path.frames[k] = frame;
        if (bends) {
            up = TransformNormal(up, turn);
            forward = dir;
            Vec3Orthonormalize(forward, up);
        }
    }
    return path;
}

// The section's edge normal from p to q, in the section plane.
Vec3 EdgeNormal(const Vec3& p, const Vec3& q)
{
    // A quarter turn to the left of the edge: an edge along (1, 0) gives (0, 1). The order of the
    // section's points therefore decides which side is outside.
    Vec3 n{-(q.y - p.y), q.x - p.x, q.z - p.z};
    Vec3Normalize(n);
    return n;
}

MeshVertex ThroughFrame(MeshVertex v, const Mat4& frame)
{
    v.position = TransformPoint(v.position, frame);
    v.normal = TransformNormal(v.normal, frame);
    // Frames scale and stretch, so the normal's length has to be restored.
    Vec3Normalize(v.normal);
    return v;
}

std::vector<Vec3> ThroughFrame(std::vector<Vec3> points, const Mat4& frame, bool reverse)
{
    if (reverse)
        std::reverse(points.begin(), points.end());
    Mat4TransformPoints(frame, points.data(), static_cast<int>(points.size()));
    return points;
}
} // namespace

// Sweeps a closed section without scales, hard edges or wall texture: each corner takes the mean
// of its two edge normals, and u and v stay 0.
void Mesh::AddTube(const std::vector<Vec3>& section, const std::vector<Vec3>& pathPoints,
                   bool pathClosed)
{
    const size_t m = section.size();
    if (m < 3 || pathPoints.size() < 2)
        return;
    const SweepPath path = PreparePath(pathPoints, pathClosed, nullptr, nullptr);
    std::vector<MeshVertex> ring(m + 1);
    for (size_t l = 0; l < m; ++l) {
        // Adding m first keeps the unsigned index valid at l = 0: with m = 8 it gives 7.
        const Vec3& prev = section[(l + m - 1) % m];
        const Vec3& next = section[(l + 1) % m];
        Vec3 n = EdgeNormal(prev, section[l]) + EdgeNormal(section[l], next);
        Vec3Normalize(n);
        ring[l] = {section[l], n, 0, 0};
    }
    ring[m] = ring[0];

    std::vector<MeshVertex> a(m + 1), b(m + 1);
    for (size_t r = 0; r < path.Rings(); ++r) {
        for (size_t l = 0; l <= m; ++l)
            b[l] = ThroughFrame(ring[l], path.RingFrame(r));
        if (r > 0) {
            for (size_t l = 0; l < m; ++l)
                AddQuad(a[l], b[l], b[l + 1], a[l + 1]);
        }
        a.swap(b);
    }
    if (pathClosed)
        return;
    for (bool end : {false, true}) {
        // The end cap takes the section in reverse order, so it faces away from the start cap.
        const std::vector<Vec3> cap =
            ThroughFrame(section, end ? path.frames.back() : path.frames.front(), end);
        Vec3 normal;
        PolygonNormal(normal, cap.data(), static_cast<int>(cap.size()));
        AddFanWithNormal(cap, normal, kIdentityMatrix);
    }
}

// The walls follow profile while the caps are cut from capOutline, so the two may hold different
// points. Flags mark hard points both on the profile and on the path.
void Mesh::AddLoft(const std::vector<Vec3>& capOutline, const std::vector<Vec3>& profile,
                   const std::vector<uint8_t>& profileFlags, bool profileClosed,
                   const std::vector<Vec3>& pathPoints, const std::vector<uint8_t>& pathFlags,
                   bool pathClosed, const std::vector<float>& pathScales, bool caps, float s,
                   bool twoSided)
{
    const size_t m = profile.size();
    if (m < 2 || pathPoints.size() < 2)
        return;
    const SweepPath path = PreparePath(pathPoints, pathClosed, &pathFlags, &pathScales);
    auto hard = [&profileFlags](size_t l) { return l < profileFlags.size() && profileFlags[l]; };

    // The section: normals in its plane, u along it.
    std::vector<MeshVertex> section;
    float length = 0;
    for (size_t l = 0; l < m; ++l) {
        // The end points of an open profile touch one edge only; the missing edge adds a zero
        // vector.
        const bool hasIn = profileClosed || l > 0, hasOut = profileClosed || l + 1 < m;
        const Vec3 in = hasIn ? EdgeNormal(profile[(l + m - 1) % m], profile[l]) : Vec3{0, 0, 0};
        const Vec3 out = hasOut ? EdgeNormal(profile[l], profile[(l + 1) % m]) : Vec3{0, 0, 0};
        // A hard point uses only the normal of the edge it starts. The wall loop below copies it
        // to the edge's far end, so that edge is shaded flat.
        Vec3 n = hard(l) ? out : in + out;
        Vec3Normalize(n);
        if (l > 0)
            length += Length(profile[l] - profile[l - 1]);
        section.push_back({profile[l], n, s * length, 0});
    }
    if (profileClosed) {
        // The repeated corner needs its own u: a unit square with s = 1 runs 0, 1, 2, 3, 4, and
        // without it the last wall would run back from 3 to 0.
        section.push_back(section.front());
        section.back().u = s * (length + Length(profile.front() - profile.back()));
    }
    const size_t count = section.size();

    std::vector<MeshVertex> a(count), b(count);
    float travelled = 0;
    for (size_t r = 0; r < path.Rings(); ++r) {
        for (size_t l = 0; l < count; ++l)
            b[l] = ThroughFrame(section[l], path.RingFrame(r));
        if (r > 0) {
            const size_t k = r - 1;
            const Vec3& start = path.points[k];
            const Vec3& dir = path.directions[k];
            // Texture and flat normals belong to one segment, so copies are changed; b still has
            // to start the next segment unaltered.
            std::vector<MeshVertex> from = a, to = b;
            for (std::vector<MeshVertex>* ringList : {&from, &to})
                for (MeshVertex& v : *ringList)
                    v.v = s * (travelled + Dot(dir, v.position - start));
            if (path.flags[k]) {
                // A hard path point: the segment is flat along the path.
                for (size_t l = 0; l < count; ++l) {
                    // Removing the part along dir leaves a normal square to the segment, shared by
                    // both its ends.
                    Vec3 n = from[l].normal - dir * Dot(from[l].normal, dir);
                    Vec3Normalize(n);
                    from[l].normal = to[l].normal = n;
                }
            }
            for (size_t l = 0; l + 1 < count; ++l) {
                MeshVertex q[4] = {from[l], to[l], to[l + 1], from[l + 1]};
                if (hard(l)) {
                    q[2].normal = q[1].normal;
                    q[3].normal = q[0].normal;
                }
                AddQuad(q[0], q[1], q[2], q[3]);
                if (twoSided) {
                    for (MeshVertex& v : q)
                        v.normal = -v.normal;
                    AddQuad(q[3], q[2], q[1], q[0]);
                }
            }
            // The remainder lets the closing segment measure back to the first point.
            travelled += Length(path.points[(k + 1) % path.Count()] - start);
        }
        a.swap(b);
    }

    if (!caps || !profileClosed || pathClosed)
        return;
    for (bool end : {false, true}) {
        const size_t k = end ? path.Count() - 1 : 0;
        const std::vector<Vec3> cap = ThroughFrame(capOutline, path.frames[k], end);
        if (cap.size() < 3)
            continue;
        Vec3 normal;
        PolygonNormal(normal, cap.data(), static_cast<int>(cap.size()));
        Mat4 texture, planar;
        Mat4LookAt(texture, path.points[k], path.points[k] + path.directions[k], {0, 1, 0});
        Mat4FromPoints(planar, {0, 0, 0}, {1, 0, 0}, {0, 0, -1}, s);
        Mat4Multiply(texture, planar);
        AddPolygon(&cap, 1, normal, texture);
    }
}

void BuildSweptLightMesh(Mesh& mesh, const std::vector<Vec3>& section, const std::vector<Vec3>& path, bool closed)
{
    mesh.AddTube(section, path, closed);
}

std::vector<Vec3> MakeTubeSection(float radius, int count)
{
    std::vector<Vec3> ring;
    MakeArcPoints(Vec3{0, 0, 0}, ring, 0.0f, 2 * kPi, radius, count);
    // The arc goes the whole way round, so its last point falls on the first; AddTube closes the
    // section itself.
    if (!ring.empty())
        ring.pop_back();
    Mat4 turn = kIdentityMatrix;
    // AddTube takes edge normals in x and y, so the ring is turned a quarter about x to lie in
    // that plane.
    Mat4RotateX(turn, -kPi / 2);
    Mat4TransformPoints(turn, ring.data(), int(ring.size()));
    return ring;
}
