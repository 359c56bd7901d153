/*
 * Keeps a polyline sampled from a curve and answers length, nearest-point, picking and drawing
 * requests on it. SampleCurve fills the points and their parallel records, and SetFromPoints
 * reaches it through a temporary Curve. A record with source -1 marks the end of a run, where the
 * drawing code lifts the pen. Functions that need a record for every vertex compare the two sizes
 * first, and otherwise treat the points as one run or do nothing. Bounds, lengths and the styled
 * line are computed on first use and kept; Clear drops them all, SetHeight those that depend on
 * height.
 */
#include "shape/Poly.h"

#include "core/GeomTests.h"
#include "core/Vec2.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/dimensions/WideLine.h"
#include "render/SceneRenderer.h"
#include "render/ViewProjectionInfo.h"
#include "shape/Curve.h"
#include "shape/SubObjectId.h"
#include "shape/kernels/ConvexClip.h"

#include <algorithm>
#include <cmath>

namespace {

// Draw calls upload at most this many vertices per run.
constexpr size_t kMaxRunVertices = 500;

// Widens the rectangle by the screen positions of the points in front of the eye.
void AddProjectedPoints(Rect2& rect, const std::vector<Vec3>& points,
                        const ViewProjectionInfo& view)
{
    for (const Vec3& p : points) {
        Vec2 s;
        if (ProjectPoint(p, s, view.viewport, view.viewProj) & OutBehind)
            continue;
        rect.minX = std::min(rect.minX, s.x);
        rect.minY = std::min(rect.minY, s.y);
        rect.maxX = std::max(rect.maxX, s.x);
        rect.maxY = std::max(rect.maxY, s.y);
    }
}

} // namespace

// Besides emptying the outline this marks each cached value as not computed: -1 for the lengths,
// an inverted box for the bounds and no line for the ribbon.
void Poly::Clear()
{
    points.clear();
    records.clear();
    closed = false;
    m_length3D = m_lengthPlan = -1.0f;
    m_bounds = kEmptyBox3;
    m_styledLine.line.reset();
}

void Poly::Assign(const Poly& other)
{
    if (this != &other)
        *this = other;
}

void Poly::SampleCurve(const Curve& curve, int elevationMode, bool useIds, float maxSegmentLength,
                       int pointsPerSpan, float floorHeight, bool stepped, int pickMask)
{
    // Clear must come first, since it also resets the closed flag set on the next line.
    Clear();
    closed = curve.closed;
    curve.Sample(points, useIds, &records, maxSegmentLength, elevationMode, pointsPerSpan, kNone,
                 floorHeight, pickMask);
    // Turns sloping heights into steps: each point takes the height of the last one whose record
    // has t of 0. Heights 1, 1.5, 2, 2.5 with t of 0 at the first and third become 1, 1, 2, 2.
    if (stepped && !points.empty()) {
        float held = points[0].y;
        for (size_t i = 0; i < points.size(); ++i) {
            if (i < records.size() && records[i].t == 0.0f)
                held = points[i].y;
            points[i].y = held;
        }
    }
}

void Poly::SetFromPoints(const std::vector<Vec3>& positions, const std::vector<int>& types,
                         bool isClosed, int elevationMode)
{
    Curve curve;
    // Types are passed only when there is one per position; a list of another length is ignored as
    // a whole, so the curve never reads past its end.
    curve.SetPoints(positions, types.size() == positions.size() ? types.data() : nullptr,
                    isClosed);
    SampleCurve(curve, elevationMode, false);
}

// Four points have four edges when closed and three when open. Edges across a gap are included, so
// callers that must leave them out also ask SkipsEdge.
size_t Poly::EdgeCount() const
{
    if (points.size() < 2)
        return 0;
    return closed ? points.size() : points.size() - 1;
}

Box3 Poly::GetBounds()
{
    // An inverted box means the bounds have not been computed since the last reset.
    if (m_bounds.minX > m_bounds.maxX || m_bounds.minY > m_bounds.maxY ||
        m_bounds.minZ > m_bounds.maxZ) {
        m_bounds = kEmptyBox3;
        for (const Vec3& p : points)
            Box3Extend(m_bounds, p);
        float* mins[3] = {&m_bounds.minX, &m_bounds.minY, &m_bounds.minZ};
        float* maxs[3] = {&m_bounds.maxX, &m_bounds.maxY, &m_bounds.maxZ};
        // Gives flat outlines some thickness: an outline lying wholly at y = 3 gets bounds from
        // 2.5 to 3.5. Any side shorter than 1 grows by 1 in total, so 0.8 becomes 1.8.
        for (int a = 0; a < 3; ++a) {
            if (*maxs[a] - *mins[a] < 1.0f) {
                *mins[a] -= 0.5f;
                *maxs[a] += 0.5f;
            }
        }
    }
    return m_bounds;
}

float Poly::GetLength()
{
    if (m_length3D < 0.0f) {
        float sum = 0.0f;
        const size_t n = points.size();
        for (size_t i = 0; i < EdgeCount(); ++i)
            sum += Length(points[(i + 1) % n] - points[i]);
        m_length3D = sum;
    }
    return m_length3D;
}

float Poly::GetPlanLength()
{
    // A negative value means not yet measured, so an outline of length 0 is still cached.
    if (m_lengthPlan < 0.0f) {
        float sum = 0.0f;
        const size_t n = points.size();
        for (size_t i = 0; i < EdgeCount(); ++i) {
            if (SkipsEdge(i))
                continue;
            const Vec3 d = points[(i + 1) % n] - points[i];
            sum += std::sqrt(d.x * d.x + d.z * d.z);
        }
        m_lengthPlan = sum;
    }
    return m_lengthPlan;
}

// The plan length stays cached because it uses only x and z, which do not change here.
void Poly::SetHeight(float y)
{
    for (Vec3& p : points)
        p.y = y;
    m_bounds = kEmptyBox3;
    m_length3D = -1.0f;
    // A ribbon built at the old heights would go on drawing there.
    m_styledLine.line.reset();
}

// For a closed outline with records the result is indexed by curve number, and points with source
// -1 are left out. The lists do not repeat their first point. Other outlines come back as one
// list.
std::vector<std::vector<Vec3>> Poly::GetCurvePolylines() const
{
    std::vector<std::vector<Vec3>> lines;
    if (closed && !records.empty()) {
        for (size_t i = 0; i < points.size() && i < records.size(); ++i) {
            const int source = records[i].source;
            if (source == -1)
                continue;
            const size_t curve = size_t(SubObjectId::Curve(source));
            // If the first point seen belongs to curve 2, three lists are made at once. A curve
            // number without points keeps an empty list, so callers check the size.
            if (lines.size() <= curve)
                lines.resize(curve + 1);
            lines[curve].push_back(points[i]);
        }
    } else {
        lines.push_back(points);
    }
    return lines;
}

// Closed curves get their first point repeated at the end, so that each part can be followed as a
// plain open line. An open outline is cut after every point with source -1.
std::vector<std::vector<Vec3>> Poly::GetOutlineParts() const
{
    std::vector<std::vector<Vec3>> parts(1);
    if (closed) {
        parts = GetCurvePolylines();
        for (std::vector<Vec3>& line : parts) {
            if (line.size() > 1)
                line.push_back(line.front());
        }
    } else if (records.size() != points.size()) {
        parts[0] = points;
    } else {
        for (size_t i = 0; i < points.size(); ++i) {
            parts.back().push_back(points[i]);
            if (records[i].source == -1)
                parts.emplace_back();
        }
    }
    return parts;
}

// Walks the edges outside gaps until the distance falls within one. With edges of length 3 and 4,
// distance 5 lands halfway along the second, (5 - 3) / 4 = 0.5. A distance past the end gives the
// last point.
Vec3 Poly::PointAtDistance(float distance) const
{
    if (points.empty())
        return {0, 0, 0};
    const size_t n = points.size();
    float walked = 0.0f;
    for (size_t i = 0; i < EdgeCount(); ++i) {
        if (SkipsEdge(i))
            continue;
        const Vec3& a = points[i];
        const Vec3& b = points[(i + 1) % n];
        const float len = Length(b - a);
        if (walked + len >= distance) {
            // An edge of length zero would divide by zero, so its start point is used.
            const float f = len > 0.0f ? (distance - walked) / len : 0.0f;
            return a + (b - a) * f;
        }
        walked += len;
    }
    return points.back();
}

// The reported index is the edge's end vertex when the nearest point is that vertex.
static int NearestIndex(const Vec3& nearest, const Vec3& end, size_t start, size_t endIndex)
{
    const bool atEnd = std::fabs(nearest.x - end.x) <= kEpsilon &&
                       std::fabs(nearest.y - end.y) <= kEpsilon &&
                       std::fabs(nearest.z - end.z) <= kEpsilon;
    return int(atEnd ? endIndex : start);
}

// Compares squared distances and takes one root at the end. On a tie the earlier edge wins. With
// no usable edge it returns kNone, sets index to -1 and leaves nearest untouched.
float Poly::NearestPoint(const Vec3& point, Vec3* nearest, int* index) const
{
    float best = 1e14f;
    int bestIndex = -1;
    Vec3 bestPoint{0, 0, 0};
    const size_t n = points.size();
    for (size_t i = 0; i < EdgeCount(); ++i) {
        if (SkipsEdge(i))
            continue;
        const size_t e = (i + 1) % n;
        Vec3 c;
        ClosestPointOnSegment(c, point, points[i], points[e], nullptr, true);
        const float d2 = LengthSq(c - point);
        if (d2 < best) {
            best = d2;
            bestPoint = c;
            bestIndex = NearestIndex(c, points[e], i, e);
        }
    }
    if (index)
        *index = bestIndex;
    if (bestIndex < 0)
        return kNone;
    if (nearest)
        *nearest = bestPoint;
    return std::sqrt(best);
}

// The same search seen from above: heights are ignored and the arithmetic is done in double.
double Poly::NearestPointPlan(double x, double z, double* nearestX, double* nearestZ,
                              int* index) const
{
    double best = 1e14;
    int bestIndex = -1;
    double bx = 0.0, bz = 0.0;
    const size_t n = points.size();
    for (size_t i = 0; i < EdgeCount(); ++i) {
        if (SkipsEdge(i))
            continue;
        const size_t e = (i + 1) % n;
        const double ax = points[i].x, az = points[i].z;
        const double dx = double(points[e].x) - ax, dz = double(points[e].z) - az;
        const double l2 = dx * dx + dz * dz;
        // The projection onto the edge's line, clamped so that the point stays on the edge. An
        // edge with no extent in plan uses its start, which avoids dividing by zero.
        double t = l2 > 0.0 ? ((x - ax) * dx + (z - az) * dz) / l2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double cx = ax + dx * t, cz = az + dz * t;
        const double d2 = (cx - x) * (cx - x) + (cz - z) * (cz - z);
        if (d2 < best) {
            best = d2;
            bx = cx;
            bz = cz;
            const bool atEnd = std::fabs(cx - points[e].x) <= kEpsilon &&
                               std::fabs(cz - points[e].z) <= kEpsilon;
            bestIndex = int(atEnd ? e : i);
        }
    }
    if (index)
        *index = bestIndex;
    if (bestIndex < 0)
        return kNone;
    if (nearestX)
        *nearestX = bx;
    if (nearestZ)
        *nearestZ = bz;
    return std::sqrt(best);
}

// Reports the start vertex of the nearest edge as index, even when the closest point is the edge's
// end. On a miss it returns kNone and writes none of the outputs.
float Poly::ClosestToSegment(const Vec3& a, const Vec3& b, Vec3* onSegment, Vec3* onPoly,
                             int* index) const
{
    float best = kNoneSquared;
    int bestIndex = -1;
    Vec3 bestA{}, bestB{};
    const size_t n = points.size();
    for (size_t i = 0; i < EdgeCount(); ++i) {
        if (SkipsEdge(i))
            continue;
        Vec3 pa, pb;
        if (!ClosestPointsOfSegments(a, b, points[i], points[(i + 1) % n], pa, pb, nullptr,
                                     nullptr, true))
            continue;
        const float d2 = LengthSq(pb - pa);
        if (d2 < best) {
            best = d2;
            bestA = pa;
            bestB = pb;
            bestIndex = int(i);
        }
    }
    if (bestIndex < 0)
        return kNone;
    if (onSegment)
        *onSegment = bestA;
    if (onPoly)
        *onPoly = bestB;
    if (index)
        *index = bestIndex;
    return std::sqrt(best);
}

// The result is the world distance between ray and outline, not the distance along the ray. hit
// and index are written only on success.
float Poly::PickDistance(const Vec3& rayStart, const Vec3& rayEnd, Vec3& hit, int* index,
                         float pixelRadiusSq, const ViewProjectionInfo* view) const
{
    Vec3 onRay, onPoly;
    int edge = -1;
    const float distance = ClosestToSegment(rayStart, rayEnd, &onRay, &onPoly, &edge);
    if (distance >= kNone)
        return kNone;
    // A radius of -1 or a missing view turns the screen test off. Otherwise both points are
    // rounded to whole pixels and must lie strictly inside the radius: an offset of 3 by 4 pixels
    // gives 25 and misses when pixelRadiusSq is 25.
    if (pixelRadiusSq != -1.0f && view) {
        Vec2 s0, s1;
        ProjectPoint(onRay, s0, view->viewport, view->viewProj);
        ProjectPoint(onPoly, s1, view->viewport, view->viewProj);
        const float dx = std::round(s0.x) - std::round(s1.x);
        const float dy = std::round(s0.y) - std::round(s1.y);
        if (!(dx * dx + dy * dy < pixelRadiusSq))
            return kNone;
    }
    hit = onPoly;
    if (index)
        *index = edge;
    return distance;
}

Rect2 Poly::GetViewRect(const ViewProjectionInfo& view) const
{
    Rect2 rect = kEmptyRect2;
    if (points.empty())
        return rect;
    // Clipping before projecting keeps edges that run behind the eye: AddProjectedPoints would
    // drop their hidden vertices, while the clip puts points on the plane in their place. It works
    // on a copy because it changes the list.
    Plane nearPlane = view.nearPlane;
    nearPlane.d -= 1.0f;
    std::vector<Vec3> copy = points;
    const bool kept = closed ? ClipClosedPolygonToPlanes(copy, &nearPlane, 1)
                             : ClipPolygonToPlanes(copy, &nearPlane, 1);
    if (!kept)
        return rect;
    AddProjectedPoints(rect, copy, view);
    return rect;
}

namespace {

// Collects vertices into runs ended by bridge vertices and drawn at most 500 at a time.
class RunDrawer
{
public:
    template <class Flush>
    void Add(const Vec3& p, Flush&& flush)
    {
        m_run.push_back(p);
        if (m_run.size() >= kMaxRunVertices) {
            flush(m_run);
            // The last vertex stays as the start of the next batch, so the line has no break
            // between two draw calls.
            m_run.erase(m_run.begin(), m_run.end() - 1);
        }
    }
    template <class Flush>
    void End(Flush&& flush)
    {
        // A single vertex, such as the one left over after a full batch, makes no line and is
        // dropped.
        if (m_run.size() >= 2)
            flush(m_run);
        m_run.clear();
    }

private:
    std::vector<Vec3> m_run;
};

} // namespace

// A height other than kNone flattens the line to that height and selects the other shader slot.
// The lambda changes the run it is given, so it works on copies and the stored points keep their
// heights.
void Poly::DrawLines(uint32_t colour, float height) const
{
    if (points.size() < 2)
        return;
    const int slot = height == kNone ? kLineStripShaderSlot : kLineStripZShaderSlot;
    auto draw = [&](std::vector<Vec3>& run) {
        if (height != kNone) {
            for (Vec3& p : run)
                p.y = height;
        }
        GetSceneRenderer().DrawLineStrip(slot, run.data(), int(run.size()), colour);
    };
    if (closed && records.size() == points.size()) {
        RunDrawer runs;
        for (size_t i = 0; i < points.size(); ++i) {
            runs.Add(points[i], draw);
            if (records[i].source == -1)
                runs.End(draw);
        }
        // The closing edge is added only when the last vertex does not end a run; otherwise it
        // would bridge a gap.
        if (records.back().source != -1)
            runs.Add(points.front(), draw);
        runs.End(draw);
        return;
    }
    std::vector<Vec3> all = points;
    draw(all);
    if (closed) {
        std::vector<Vec3> closing{points.back(), points.front()};
        draw(closing);
    }
}

// Closed outlines are drawn one curve at a time, so no line joins separate curves. Open ones are
// split at source -1 when the records match the points, and drawn in one piece otherwise.
void Poly::DrawPlanEdges(int flag, uint32_t colour, float width) const
{
    if (points.size() < 2)
        return;
    if (closed) {
        for (const std::vector<Vec3>& line : GetCurvePolylines()) {
            if (line.size() > 1)
                DrawClippedPolyline(line.data(), int(line.size()), true, flag, colour, width);
        }
        return;
    }
    auto draw = [&](std::vector<Vec3>& run) {
        DrawClippedPolyline(run.data(), int(run.size()), false, flag, colour, width);
    };
    if (records.size() == points.size()) {
        RunDrawer runs;
        for (size_t i = 0; i < points.size(); ++i) {
            runs.Add(points[i], draw);
            if (records[i].source == -1)
                runs.End(draw);
        }
        runs.End(draw);
        return;
    }
    DrawClippedPolyline(points.data(), int(points.size()), false, flag, colour, width);
}

void Poly::DrawBoundsRect(bool highlight, const ViewProjectionInfo& view) const
{
    Rect2 rect = kEmptyRect2;
    AddProjectedPoints(rect, points, view);
    DrawRectOutline(rect, highlight);
}

void Poly::DrawSourceRun(int sourceId, uint32_t colour, float width) const
{
    if (sourceId == -1 || records.size() != points.size() || points.size() < 2)
        return;
    std::vector<Vec3> run;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        if (records[i].source != sourceId)
            continue;
        run.push_back(points[i]);
        // The edge leaving the source's last vertex belongs to it too, so the following vertex is
        // added. For sources 5, 5, 7 a request for 5 draws all three points.
        if (i + 1 < n && records[i + 1].source != sourceId)
            run.push_back(points[i + 1]);
    }
    // The closing edge belongs to the source of the last vertex.
    if (closed && records.back().source == sourceId)
        run.push_back(points.front());
    if (run.size() >= 2)
        DrawClippedPolyline(run.data(), int(run.size()), false, 0, colour, width);
}

// Splits the outline into stretches of equal source, where neighbours share their border vertex.
// Open sources 5, 5, 7, 7 give vertices 0 to 2 and 2 to 3. Vertices with source -1 start no run,
// but can end one.
std::vector<std::vector<Vec3>> Poly::GetSourceRuns() const
{
    std::vector<std::vector<Vec3>> runs;
    if (points.empty() || records.size() != points.size())
        return runs;
    std::vector<Vec3> v = points;
    std::vector<int32_t> ids;
    for (const PolyVertexInfo& r : records)
        ids.push_back(r.source);
    // Repeating the first vertex turns the closing edge into an ordinary one for the loop below.
    if (closed) {
        v.push_back(v.front());
        ids.push_back(ids.front());
    }
    const size_t n = v.size();
    for (size_t b = 0; b < n;) {
        while (b < n && ids[b] == -1)
            ++b;
        if (b >= n)
            break;
        size_t e = b + 1;
        while (e < n && ids[e] == ids[b])
            ++e;
        // The final run has no following vertex to share, so it stops at the last one. A run that
        // would consist of that vertex alone ends the loop.
        if (e >= n)
            e = n - 1;
        if (e == b)
            break;
        runs.emplace_back(v.begin() + long(b), v.begin() + long(e) + 1);
        b = e;
    }
    return runs;
}

// The ribbon is built on the first call and reused until it is reset, so elevation and noScale
// count only on the call that builds it, while style and planSortValue are passed on at every
// draw.
void Poly::DrawStyledOutline(const LineStyle& style, float elevation, bool noScale, float planSortValue)
{
    if (!m_styledLine.line) {
        if (style.type == 0)
            return;
        if (closed && !records.empty())
            m_styledLine.line = std::make_shared<WideLine>(style, GetCurvePolylines(), true, elevation, 0.0f,
                                                           noScale, false);
        else
            m_styledLine.line = std::make_shared<WideLine>(style, points, closed, elevation, 0.0f, noScale);
    }
    m_styledLine.line->Draw(style, planSortValue);
}
