/*
 * Turns a stream's plan outline and flow line into a water mesh. The outline is clipped to the
 * lot, sampled along its edge and on an inner grid, set on the ground and triangulated; each
 * vertex then gets texture coordinates from the nearest point of the flow line. Lowering to the
 * water level comes last, because the cover test needs ground heights. In the plan points, y holds
 * the design's z.
 */
#include "water/features/StreamWater.h"

#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/PolylineEdit.h"
#include "objects/Object.h"
#include "shape/PolygonEdgeTable.h"
#include "terrain/DelaunayTriangulation.h"
#include "water/features/PointMap.h"

#include <algorithm>
#include <cmath>

bool ClipPlanPolygon(std::vector<Vec2>& points, const float planes[][3], int planeCount)
{
    std::vector<Vec2> next;
    for (int p = 0; p < planeCount && points.size() >= 3; ++p) {
        const float a = planes[p][0], b = planes[p][1], c = planes[p][2];
        next.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const Vec2& s = points[i];
            const Vec2& e = points[(i + 1) % points.size()];
            // Signed values of the plane at both ends; 0 or more is the side that is kept.
            const float ds = a * s.x + b * s.y + c, de = a * e.x + b * e.y + c;
            if (ds >= 0)
                next.push_back(s);
            if ((ds >= 0) != (de >= 0)) {
                // The ends lie on different sides, so the divisor cannot be 0. With ds = 3 and de
                // = -1, t is 0.75, three quarters of the way to e.
                const float t = ds / (ds - de);
                next.push_back({s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t});
            }
        }
        points.swap(next);
    }
    if (points.size() < 3) {
        points.clear();
        return false;
    }
    return true;
}

// A null object is refused too, before its class name is asked for.
bool SkipStreamsFilter(const PickQuery&, Object* object)
{
    return object && object->ClassName() != std::wstring_view(L"Stream");
}

// A perimeter of 2400 gives 0.1 * 48 + 12 = 16.8, and 24000 or more gives 60. One that is not
// finite counts as the longest, giving the coarsest grid.
float StreamGridStep(float perimeter)
{
    const float share = std::isfinite(perimeter) ? std::clamp(perimeter / 24000.0f, 0.0f, 1.0f) : 1.0f;
    return share * 48.0f + 12.0f;
}

namespace {
constexpr int kMaxSamples = 10000;

bool Inside(const PolygonEdgeTable& table, float x, float z) { return table.Contains({x, z}); }

// The nearest crossing of the segment from a along dir (length r) with the polygon's edges.
bool NearestCrossing(const Vec2& a, const Vec2& dir, float r, const std::vector<Vec2>& polygon, Vec2& out)
{
    const Vec2 b = {a.x + dir.x * r, a.y + dir.y * r};
    float best = 3.4e38f;
    bool found = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& p = polygon[i];
        const Vec2& q = polygon[(i + 1) % polygon.size()];
        Vec2 onA, onB;
        float ta = 0, tb = 0;
        IntersectSegments2D(a, b, p, q, onA, onB, ta, tb);
        const float dx = onA.x - onB.x, dy = onA.y - onB.y;
        // The two points must practically coincide, within about 0.003, for the segments to count
        // as crossing.
        if (dx * dx + dy * dy > 1e-5f)
            continue;
        const float d = (onA.x - a.x) * (onA.x - a.x) + (onA.y - a.y) * (onA.y - a.y);
        if (d < best) {
            best = d;
            out = onA;
            found = true;
        }
    }
    return found;
}

// Gives a unit vector, except for points closer than 1e-5, whose difference is returned as it is
// to avoid dividing by almost 0.
Vec2 Direction(const Vec2& from, const Vec2& to)
{
    Vec2 d = {to.x - from.x, to.y - from.y};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len > 1e-5f)
        d = {d.x / len, d.y / len};
    return d;
}
} // namespace

// When this returns false, out may hold a partly filled mesh, so it is for use only after true.
bool BuildStreamWaterMesh(const StreamWaterInput& in, StreamWaterMesh& out)
{
    out = {};
    std::vector<Vec2> polygon = in.outline;
    // Checked before clipping, since comparisons with NaN are false and would sort such points
    // wrongly.
    for (const Vec2& p : polygon)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    // In order: z up to lotDepth, z from 0, x from 0, x up to lotWidth.
    const float planes[4][3] = {{0, -1, in.lotDepth}, {0, 1, 0}, {1, 0, 0}, {-1, 0, in.lotWidth}};
    if (!ClipPlanPolygon(polygon, planes, 4))
        return false;
    const float perimeter = PolylineLength2D(polygon.data(), int(polygon.size()), true);
    float minX = 3.4e38f, minZ = 3.4e38f, maxX = -3.4e38f, maxZ = -3.4e38f;
    for (const Vec2& p : polygon) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.y), maxZ = std::max(maxZ, p.y);
    }
    // One unit of margin keeps the outline's own points off the edge of the triangulation's box.
    const float wideMinX = minX - 1, wideMaxX = maxX + 1, wideMinZ = minZ - 1, wideMaxZ = maxZ + 1;
    const PolygonEdgeTable table(polygon);

    std::vector<Vec2> plan;
    // The edge samples go in first, so an index below boundaryCount marks a point on the outline;
    // the triangle check below depends on it.
    ResamplePolyline2D(polygon, plan, 12.0f, kMaxSamples, true);
    out.boundaryCount = int(plan.size());
    const float step = StreamGridStep(perimeter);
    out.gridStep = step;
    for (float z = minZ; z < maxZ; z += step)
        for (float x = minX; x < maxX; x += step)
            if (Inside(table, x, z))
                plan.push_back({x, z});

    out.vertices.resize(plan.size());
    for (size_t i = 0; i < plan.size(); ++i) {
        Vec3 normal = {0, 1, 0};
        const float height = in.ground ? in.ground(plan[i].x, plan[i].y, normal) : 0.0f;
        // Vertices keep the order of plan, so the triangulation's indices fit both arrays.
        out.vertices[i] = {plan[i].x, height, plan[i].y, 0xFFFFFFFFu, normal.x, normal.y, normal.z, 0, 0};
    }

    std::vector<Vec3> points(plan.size());
    // Triangulated flat at y = 0, so the ground's height has no influence on which points are
    // joined.
    for (size_t i = 0; i < plan.size(); ++i)
        points[i] = {plan[i].x, 0, plan[i].y};
    std::vector<int> triangles;
    const Box3 box = {wideMinX, 0, wideMinZ, wideMaxX, 1, wideMaxZ};
    TriangulatePointSet(box, points, triangles);
    const int boundary = out.boundaryCount;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || size_t(a) >= plan.size() || size_t(b) >= plan.size() ||
            size_t(c) >= plan.size())
            continue;
        // The triangulation knows nothing of the outline and also fills its hollows. Triangles
        // that touch the edge are therefore kept only if their centre lies inside; those made of
        // grid points alone go untested.
        if (a < boundary || b < boundary || c < boundary) {
            const float cx = (plan[a].x + plan[b].x + plan[c].x) / 3, cz = (plan[a].y + plan[b].y + plan[c].y) / 3;
            if (!Inside(table, cx, cz))
                continue;
        }
        const WaterVertex &va = out.vertices[a], &vb = out.vertices[b], &vc = out.vertices[c];
        const Vec3 n = Cross(Vec3{vb.x - va.x, vb.y - va.y, vb.z - va.z}, Vec3{vc.x - va.x, vc.y - va.y, vc.z - va.z});
        // Swapping two corners turns the triangle over, so that no normal points down. For
        // (0,0,0), (1,0,0), (0,0,1) the cross product has y = -1, and a and c change places.
        if (n.y < 0)
            std::swap(a, c);
        out.indices.insert(out.indices.end(), {uint32_t(a), uint32_t(b), uint32_t(c)});
    }
    if (out.indices.empty())
        return false;

    // The flow line, its ends carried out to the outline when they lie inside it.
    std::vector<Vec2> flow;
    for (const Vec2& p : in.flowSamples)
        if (std::isfinite(p.x) && std::isfinite(p.y))
            flow.push_back(p);
    // Too few usable samples: a 10-unit line along x from the middle of the box stands in.
    if (flow.size() < 2) {
        const Vec2 mid = {(wideMinX + wideMaxX) * 0.5f, (wideMinZ + wideMaxZ) * 0.5f};
        flow = {mid, {mid.x + 10, mid.y}};
    }
    // Twice the longer side exceeds the box's diagonal, so a ray from any inside point gets past
    // the outline.
    const float reach = 2 * std::max(wideMaxX - wideMinX, wideMaxZ - wideMinZ);
    Vec2 crossing;
    // The direction runs from the second point to the first, continuing the line backwards beyond
    // its start.
    if (Inside(table, flow.front().x, flow.front().y) &&
        NearestCrossing(flow.front(), Direction(flow[1], flow[0]), reach, polygon, crossing))
        flow.insert(flow.begin(), crossing);
    if (Inside(table, flow.back().x, flow.back().y) &&
        NearestCrossing(flow.back(), Direction(flow[flow.size() - 2], flow.back()), reach, polygon, crossing))
        flow.push_back(crossing);
    std::vector<Vec2>& line = out.flowLine;
    ResamplePolyline2D(flow, line, step / 4, kMaxSamples, false);
    // flow has at least two points, so line cannot end up empty and m - 1 below does not wrap
    // round.
    if (line.empty())
        line = flow;
    const size_t m = line.size();
    // The length is that of the path itself, without the added ends. It is spread evenly over the
    // points: a length of 360 on 11 points gives 1 for each step, so point 5 gets v = 5.
    const float length = std::isfinite(in.flowPlanLength) ? in.flowPlanLength : 0.0f;
    // Flow points that meet in plan leave one point: it gets v = 0 rather than a division by 0.
    const float perPoint = m > 1 ? (length / 36.0f) / float(m - 1) : 0.0f;
    // The map's tree grows in insertion order: points fed along the line would make it a list,
    // so they go in middle first. An exact repeat keeps the index it first had, as in line order.
    std::vector<size_t> unique;
    {
        std::vector<size_t> order(m);
        for (size_t j = 0; j < m; ++j)
            order[j] = j;
        // Equal points end up side by side with the lowest index first, and that is the one keep
        // marks.
        std::sort(order.begin(), order.end(), [&line](size_t a, size_t b) {
            return line[a].x != line[b].x ? line[a].x < line[b].x : line[a].y != line[b].y ? line[a].y < line[b].y : a < b;
        });
        std::vector<bool> keep(m, false);
        for (size_t k = 0; k < order.size(); ++k)
            keep[order[k]] = k == 0 || line[order[k]].x != line[order[k - 1]].x || line[order[k]].y != line[order[k - 1]].y;
        for (size_t j = 0; j < m; ++j)
            if (keep[j])
                unique.push_back(j);
    }
    PointMap map;
    // A stack of index ranges: each adds its middle, then its lower half and its upper half are
    // handled. Seven points go in as 3, 1, 0, 2, 5, 4, 6.
    std::vector<std::pair<size_t, size_t>> spans = {{0, unique.size()}};
    while (!spans.empty()) {
        const auto [lo, hi] = spans.back();
        spans.pop_back();
        if (lo >= hi)
            continue;
        const size_t mid = lo + (hi - lo) / 2;
        const size_t j = unique[mid];
        map.Add({line[j].x, 0, line[j].y}, int(j));
        spans.push_back({mid + 1, hi});
        spans.push_back({lo, mid});
    }

    // At level 100 the water lies 2 above the ground. With topologyHeight -24 and level 75 it is
    // -24 * 0.25 + 2 = -4.
    const float lowering = in.topologyHeight * (1.0f - in.waterLevel / 100.0f) + 2.0f;
    for (WaterVertex& v : out.vertices) {
        const PointMap::Result nearest = map.FindNearest({v.x, 0, v.z});
        const size_t j = nearest.found ? size_t(nearest.value) : 0;
        const Vec2 f = line[std::min(j, m - 1)];
        Vec2 d, b;
        // The direction is that of the segment leaving the nearest point; the last point has none
        // and uses the one arriving at it, and a single point takes the x axis.
        if (j + 1 < m) {
            d = {line[j + 1].x - f.x, line[j + 1].y - f.y};
            b = f;
        } else if (m > 1) {
            d = {f.x - line[j - 1].x, f.y - line[j - 1].y};
            b = line[j - 1];
        } else {
            d = {1, 0};
            b = f;
        }
        // The cross product's sign tells the side of the flow line, so u runs from negative to
        // positive across the stream. A vertex 18 from the nearest point gets 0.5 or -0.5.
        const float side = d.x * (v.z - b.y) - d.y * (v.x - b.x) > 0 ? 1.0f : -1.0f;
        const float dx = v.x - f.x, dz = v.z - f.y;
        v.u = side * std::sqrt(dx * dx + dz * dz) / 36.0f;
        v.v = float(j) * perPoint;
        // Asked before the lowering, so the lookup gets the ground height. Only alpha is cleared;
        // the colour itself stays.
        if (in.covered && in.covered({v.x, v.y, v.z}))
            v.colour &= 0x00FFFFFFu;
        v.y = v.y + lowering;
        out.bounds = {std::min(out.bounds.minX, v.x), std::min(out.bounds.minY, v.y), std::min(out.bounds.minZ, v.z),
                      std::max(out.bounds.maxX, v.x), std::max(out.bounds.maxY, v.y), std::max(out.bounds.maxZ, v.z)};
    }
    return true;
}
