/*
 * Clips and splits segments, polygons and polylines against planes, lines, axis values, a view
 * volume or an outline. Most routines take the signed value of both ends of an edge and, where the
 * signs differ, cut at the ratio of those values. The versions for several planes or sides run
 * stage by stage, the output of one feeding the next. ClipPolygonToPlane compares with exact zero,
 * while code that goes through Side treats values within 1e-5 as lying on the boundary.
 */
#include "shape/kernels/ConvexClip.h"

#include "core/ClipPolygonByPlanes.h"
#include "core/GeometryHelpers.h"
#include "core/MathConst.h"

#include <cmath>

namespace {

// Tolerant side of a signed value: -1 below -1e-5, +1 above 1e-5, 0 on.
int Side(float value)
{
    if (value < -kEpsilon)
        return -1;
    return value > kEpsilon ? 1 : 0;
}

float PlaneValue(const Plane& plane, const Vec3& p) { return Dot(plane.normal, p) + plane.d; }

float LineValue(const Line2& line, const Vec2& p) { return line.nx * p.x + line.ny * p.y + line.c; }

float Component(const Vec2& p, int axis) { return axis == 0 ? p.x : p.y; }

float Component(const MeshVertex& v, int c)
{
    return c == 0 ? v.position.x : (c == 1 ? v.position.y : v.position.z);
}

MeshVertex LerpVertex(const MeshVertex& a, const MeshVertex& b, float t)
{
    MeshVertex r;
    r.position = a.position + (b.position - a.position) * t;
    r.normal = a.normal + (b.normal - a.normal) * t;
    r.u = a.u + (b.u - a.u) * t;
    r.v = a.v + (b.v - a.v) * t;
    return r;
}

} // namespace

// Clips an open chain, keeping the side where the plane value is at least 0; a closed ring must
// repeat its first point at the end. Segments write up to two points each and the last point one,
// so out needs room for 2n - 1 points and must not overlap in.
int ClipPolygonToPlane(const Vec3* in, int n, Vec3* out, const Plane& plane)
{
    int written = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const float d0 = PlaneValue(plane, in[i]);
        const float d1 = PlaneValue(plane, in[i + 1]);
        if (d0 >= 0.0f) {
            out[written++] = in[i];
            // A point on the plane is its own crossing: no second copy of it.
            if (d0 > 0.0f && d1 < 0.0f)
                out[written++] = in[i] + (in[i + 1] - in[i]) * (d0 / (d0 - d1));
        } else if (d1 > 0.0f) {
            // Both crossings are measured from the kept end: with values -1 and 3 the cut lies 3/4
            // of the way from in[i + 1] back to in[i].
            out[written++] = in[i + 1] + (in[i] - in[i + 1]) * (d1 / (d1 - d0));
        }
    }
    if (n > 0 && PlaneValue(plane, in[n - 1]) >= 0.0f)
        out[written++] = in[n - 1];
    return written;
}

bool ClipPolygonToPlanes(std::vector<Vec3>& points, const Plane* planes, int planeCount)
{
    if (points.size() < 2) {
        points.clear();
        return false;
    }
    // Two work buffers for the whole call; each stage writes at most 2n points for n read.
    std::vector<Vec3> src(points), dst;
    for (int i = 0; i < planeCount; ++i) {
        dst.resize(2 * src.size());
        dst.resize(ClipPolygonToPlane(src.data(), int(src.size()), dst.data(), planes[i]));
        if (dst.size() < 2) {
            points.clear();
            return false;
        }
        src.swap(dst);
    }
    points.swap(src);
    return true;
}

bool ClipClosedPolygonToPlanes(std::vector<Vec3>& points, const Plane* planes, int planeCount)
{
    std::vector<Vec3> next;
    for (int p = 0; p < planeCount && !points.empty(); ++p) {
        next.resize(2 * points.size());
        next.resize(ClipPolygonAgainstPlane(points.data(), int(points.size()), next.data(), planes[p]));
        points.swap(next);
    }
    // Fewer than three points enclose no area, so such a remainder is cleared and reported as
    // false.
    if (points.size() > 2)
        return true;
    points.clear();
    return false;
}

// Trims the segment in place. On false, earlier planes may already have moved the ends and set
// moved, so neither is a usable result.
bool ClipSegmentToPlanes(Vec3& p0, Vec3& p1, const Plane* planes, int planeCount, bool& moved)
{
    moved = false;
    for (int i = 0; i < planeCount; ++i) {
        const float d0 = PlaneValue(planes[i], p0);
        const float d1 = PlaneValue(planes[i], p1);
        const int s0 = Side(d0), s1 = Side(d1);
        if (s0 != -1 && s1 != -1)
            continue;
        // Only the end behind the plane moves: with values -2 and 6, p0 goes 2/8 of the way to p1.
        // In the remaining cases no end is strictly in front, and the segment is rejected.
        if (s0 != 0 && s1 != 0 && (s0 == 1 || s1 == 1)) {
            const Vec3 crossing = p0 + (p1 - p0) * (d0 / (d0 - d1));
            (s0 == -1 ? p0 : p1) = crossing;
            moved = true;
            continue;
        }
        return false;
    }
    return true;
}

// Appends to both lists without clearing them. A segment lying on the line counts as front; one
// that only touches it from behind goes to back whole. A cut puts the same point in both lists, so
// the pieces meet exactly.
void SplitSegmentByLine2D(const Vec2& start, const Vec2& end, const Line2& line,
                          std::vector<Vec2>& front, std::vector<Vec2>& back)
{
    const float d0 = LineValue(line, start), d1 = LineValue(line, end);
    const int s0 = Side(d0), s1 = Side(d1);
    if (s0 != -1 && s1 != -1) {
        front.push_back(start);
        front.push_back(end);
    } else if (s0 * s1 == -1) {
        const Vec2 x = start + (end - start) * (d0 / (d0 - d1));
        std::vector<Vec2>& first = s0 == -1 ? back : front;
        std::vector<Vec2>& second = s0 == -1 ? front : back;
        first.push_back(start);
        first.push_back(x);
        second.push_back(x);
        second.push_back(end);
    } else {
        back.push_back(start);
        back.push_back(end);
    }
}

void SplitSegmentsByConvexPolygon2D(const std::vector<Vec2>& segments,
                                    const std::vector<Vec2>& outline, std::vector<Vec2>& outside,
                                    std::vector<Vec2>& inside)
{
    const size_t n = outline.size();
    std::vector<Line2> lines(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2& p0 = outline[i];
        const Vec2& p1 = outline[(i + 1) % n];
        // Left-hand normal, so front means outside for an outline that runs clockwise with y up.
        // The edge (0, 0) to (0, 10) gives (-1, 0): points with x < 0 are outside.
        Vec2 normal{-(p1.y - p0.y), p1.x - p0.x};
        Vec2Normalize(normal);
        lines[i] = {normal.x, normal.y, -Dot(normal, p0)};
    }
    std::vector<Vec2> work, back;
    for (size_t s = 0; s + 1 < segments.size(); s += 2) {
        work.assign({segments[s], segments[s + 1]});
        // What lies in front of one edge is outside a convex outline for good; only the part
        // behind goes on to the next edge, and what is behind them all is inside.
        for (const Line2& line : lines) {
            back.clear();
            for (size_t k = 0; k + 1 < work.size(); k += 2)
                SplitSegmentByLine2D(work[k], work[k + 1], line, outside, back);
            work.swap(back);
        }
        inside.insert(inside.end(), work.begin(), work.end());
    }
}

void ClipPolygonToAxis2D(const std::vector<Vec2>& in, std::vector<Vec2>& out, int axis,
                         float value, int side)
{
    out.clear();
    const int n = int(in.size());
    int first = -1;
    // The walk starts at a vertex strictly on the kept side, so that current is known. Without one
    // the output stays empty, even if points lie on the line.
    for (int i = 0; i < n && first < 0; ++i) {
        if (Side(Component(in[i], axis) - value) == side)
            first = i;
    }
    if (first < 0)
        return;
    int current = side;
    for (int step = 1; step <= n; ++step) {
        const int i = (first + step) % n;
        const Vec2& v = in[i];
        const Vec2& prev = in[(i + n - 1) % n];
        const float cv = Component(v, axis);
        const int s = Side(cv - value);
        // A vertex on the line does not change sides: it is kept during a kept run and dropped
        // otherwise. If the polygon re-enters from it, the crossing below creates it again.
        if (s == 0 || s == current) {
            if (current == side)
                out.push_back(v);
            continue;
        }
        const float cp = Component(prev, axis);
        // A previous vertex on the line is the crossing itself and was kept already.
        if (!(Side(cp - value) == 0 && current == side))
            out.push_back(v + (prev - v) * ((cv - value) / (cv - cp)));
        if (s == side)
            out.push_back(v);
        current = s;
    }
}

void ClipPolygonToRect2D(std::vector<Vec2>& polygon, const Rect2& rect)
{
    struct Stage { int axis; float value; int side; };
    const Stage stages[4] = {{0, rect.minX, 1}, {0, rect.maxX, -1}, {1, rect.minY, 1},
                             {1, rect.maxY, -1}};
    std::vector<Vec2> next;
    for (const Stage& s : stages) {
        ClipPolygonToAxis2D(polygon, next, s.axis, s.value, s.side);
        polygon.swap(next);
        if (polygon.empty())
            return;
    }
    if (polygon.size() < 3)
        polygon.clear();
}

// The comparisons are strict, so a point on a boundary gets no bit for it. Bits combine: x = -2, y
// = 3, z = 0, w = 1 gives 1 + 4 = 5.
int ClipPointOutcode(const ClipPoint& p)
{
    int code = 0;
    if (p.x < -p.w)
        code |= 1;
    if (p.x > p.w)
        code |= 2;
    if (p.y > p.w)
        code |= 4;
    if (p.y < -p.w)
        code |= 8;
    if (p.z < 0.0f)
        code |= 16;
    if (p.z > p.w)
        code |= 32;
    return code;
}

// The outcodes passed in must be those of a and b. On false the ends may already have been moved.
bool ClipSegmentToViewVolume(ClipPoint& a, ClipPoint& b, int outcodeA, int outcodeB)
{
    int maskA = 0x3f, maskB = 0x3f;
    for (;;) {
        if (outcodeA == 0 && outcodeB == 0)
            return true;
        if (outcodeA & outcodeB)
            return false;
        const bool moveA = outcodeA != 0;
        ClipPoint& P = moveA ? a : b;
        const ClipPoint& Q = moveA ? b : a;
        int& code = moveA ? outcodeA : outcodeB;
        int& mask = moveA ? maskA : maskB;
        const int bit = code & -code;
        float t;
        switch (bit) {
        // Solves x = -w along P to Q: x from -3 to 1 with w = 1 gives t = 2/4, which lands on x =
        // -1. The other cases solve their own boundary alike.
        case 1: t = (-P.w - P.x) / ((Q.x - P.x) + (Q.w - P.w)); break;
        case 2: t = (P.w - P.x) / ((Q.x - P.x) - (Q.w - P.w)); break;
        case 4: t = (P.w - P.y) / ((Q.y - P.y) - (Q.w - P.w)); break;
        case 8: t = (-P.w - P.y) / ((Q.y - P.y) + (Q.w - P.w)); break;
        case 16: t = -P.z / (Q.z - P.z); break;
        default: t = (P.w - P.z) / ((Q.z - P.z) - (Q.w - P.w)); break;
        }
        P = {P.x + (Q.x - P.x) * t, P.y + (Q.y - P.y) * t, P.z + (Q.z - P.z) * t,
             P.w + (Q.w - P.w) * t};
        // Rounding could leave the moved point just outside the boundary it was put on. Masking
        // that bit out stops a second cut there, so an end moves at most six times and the loop
        // ends.
        mask &= ~bit;
        code = ClipPointOutcode(P) & mask;
    }
}

// Walks the closed polygon once from a vertex off the coordinate, sharing crossing vertices
// between both results. Both stay empty when all vertices lie on the coordinate. Neither output
// may be the input polygon, as they are cleared first.
void SplitPolygonAtCoordinate(const std::vector<MeshVertex>& polygon,
                              std::vector<MeshVertex>& above, std::vector<MeshVertex>& below,
                              int component, float value)
{
    above.clear();
    below.clear();
    const int n = int(polygon.size());
    int first = -1;
    for (int i = 0; i < n && first < 0; ++i) {
        if (Side(Component(polygon[i], component) - value) != 0)
            first = i;
    }
    if (first < 0)
        return;
    int current = Side(Component(polygon[first], component) - value);
    for (int step = 1; step <= n; ++step) {
        const int i = (first + step) % n;
        const MeshVertex& v = polygon[i];
        const float cv = Component(v, component);
        const int s = Side(cv - value);
        if (s == 0 || s == current) {
            (current > 0 ? above : below).push_back(v);
            continue;
        }
        const MeshVertex& prev = polygon[(i + n - 1) % n];
        const float cp = Component(prev, component);
        if (Side(cp - value) == 0) {
            // The previous vertex lies on the coordinate: it is the crossing, no new vertex.
            (s > 0 ? above : below).push_back(prev);
        } else {
            const MeshVertex x = LerpVertex(v, prev, (cv - value) / (cv - cp));
            below.push_back(x);
            above.push_back(x);
        }
        (s > 0 ? above : below).push_back(v);
        current = s;
    }
}

// Copies the polyline up to its first meeting in plan with the closed outline and ends it there;
// without a meeting it is copied whole.
void ClipPolylineAtOutline(const std::vector<Vec3>& polyline, const std::vector<Vec3>& outline,
                           std::vector<Vec3>& result)
{
    if (polyline.size() < 2 || outline.size() < 2) {
        if (&result != &polyline)
            result = polyline;
        return;
    }
    const std::vector<Vec3> source = polyline;  // result may alias the polyline
    const size_t m = outline.size();
    result.assign(1, source[0]);
    for (size_t i = 0; i + 1 < source.size(); ++i) {
        const Vec3& P = source[i];
        const Vec3& P2 = source[i + 1];
        float best = kNone;
        Vec3 cut{};
        bool found = false;
        for (size_t j = 0; j < m; ++j) {
            const Vec3& Q = outline[j];
            const Vec3& Q2 = outline[(j + 1) % m];
            const Vec3 u{P2.x - P.x, 0.0f, P2.z - P.z};
            const Vec3 v{Q2.x - Q.x, 0.0f, Q2.z - Q.z};
            Vec3 un = u, vn = v;
            if (Vec3Normalize(un) <= kEpsilon || Vec3Normalize(vn) <= kEpsilon)
                continue;
            if (std::fabs(Dot(un, vn)) >= 1.0f)
                continue;
            const Vec3 w = P - Q;
            const float a = Dot(u, u), b = Dot(u, v), c = Dot(v, v);
            const float D = a * c - b * b;
            if (D == 0.0f)
                continue;
            const float wv = Dot(w, v), wu = Dot(w, u);
            // Nearest points of the two plan lines, as fractions of u and v: (0, 0) to (10, 0)
            // against (4, -5) to (4, 5) gives s = 0.4 and t = 0.5. The clamps below hold both
            // points on their segments.
            float s = (b * wv - c * wu) / D;
            float t = (s * b + wv) / c;
            s = std::fmin(std::fmax(s, 0.0f), 1.0f);
            t = std::fmin(std::fmax(t, 0.0f), 1.0f);
            Vec3 X = P + u * s;
            // The cut takes the height of the segment's end; it is not interpolated.
            X.y = P2.y;
            const Vec3 Y = Q + v * t;
            const float gapX = X.x - Y.x, gapZ = X.z - Y.z;
            // A plan gap under 0.1 counts as a meeting. The lowest s wins, since outline edges are
            // not tested in order along the segment.
            if (gapX * gapX + gapZ * gapZ < 0.01f && s < best) {
                best = s;
                cut = X;
                found = true;
            }
        }
        if (found) {
            result.push_back(cut);
            return;
        }
        result.push_back(P2);
    }
}
