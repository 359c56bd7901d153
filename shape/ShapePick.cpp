// World positions of points and handles, edge midpoints and the three picks of an outline.
#include "shape/Shape.h"
#include "shape/ShapePickDistance.h"

#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Vec2.h"
#include "render/RenderContext.h"
#include "render/ViewProjectionInfo.h"
#include "shape/Curve.h"
#include "shape/ShapeViewState.h"
#include "shape/SubObjectId.h"
#include "shape/kernels/GeometryD.h"

#include <cmath>

namespace {

// Turns ids into world positions and tests a pick ray, the segment from query.Start to query.End,
// against a shape's points and handles, its spans or its whole outline. Points are read straight
// from the curves, while edge and outline picks share PickOutlineDistance over the sampled poly,
// which therefore has to match the curves. Results go to the query through RecordHit with an id
// and a distance. The view and the handle flag come from ShapeViewState::Current(), and without a
// view no point is picked.
constexpr float kPickMissed = 9999999.0f;

// Nearest point of the segment s-e to p (s itself for a zero segment) and the squared distance.
float SegmentDistanceSq(const Vec3& s, const Vec3& e, const Vec3& p, Vec3& nearest)
{
    const Vec3 d = e - s;
    const float dd = Dot(d, d);
    const float t = dd > 0.0f ? std::clamp(Dot(p - s, d) / dd, 0.0f, 1.0f) : 0.0f;
    nearest = s + d * t;
    const Vec3 g = p - nearest;
    return Dot(g, g);
}

bool ViewInfo(ViewProjectionInfo& info)
{
    const RenderContext* view = ShapeViewState::Current().view;
    if (!view)
        return false;
    info.nearPlane = {{0.0f, 0.0f, 0.0f}, 0.0f};
    info.viewProj = view->ViewProjection;
    info.viewport = view->Viewport;
    return true;
}

} // namespace

float PickOutlineDistance(const Poly& poly, const PickQuery& query, Vec3& hit, int& index)
{
    ViewProjectionInfo info;
    const bool haveView = ViewInfo(info);
    const float s = ShapeViewState::DisplayScale();
    // The limit is squared and cut to a whole number: 196 at scale 1, and 17.5 * 17.5 = 306.25
    // becomes 306 at scale 1.25.
    const float tolerance = float(int((14.0f * s) * (14.0f * s)));
    return poly.PickDistance(query.Start, query.End, hit, &index, haveView ? tolerance : -1.0f,
                             haveView ? &info : nullptr);
}

// The id's handle bits choose which position goes to out, while point, if given, receives all
// three in the world. An unknown id gives the origin and leaves point untouched.
void Shape::GetSubObjectPosition(Vec3& out, int32_t id, CurvePoint* point) const
{
    out = {0.0f, 0.0f, 0.0f};
    const Curve* c = CurveOf(id);
    const int k = SubObjectId::Point(id);
    if (!c || k >= int(c->points.size()))
        return;
    const CurvePoint& p = c->points[size_t(k)];
    if (SubObjectId::IsInHandle(id))
        out = ToWorld(p.inHandle);
    else if (SubObjectId::IsOutHandle(id))
        out = ToWorld(p.outHandle);
    else
        out = ToWorld(p.position);
    if (point) {
        *point = p;
        point->position = ToWorld(p.position);
        point->inHandle = ToWorld(p.inHandle);
        point->outHandle = ToWorld(p.outHandle);
    }
}

bool Shape::EdgeMidpoint(int32_t first, int32_t second, Vec3& out) const
{
    out = {0.0f, 0.0f, 0.0f};
    if (SubObjectId::Slot(first) != slot || SubObjectId::Slot(second) != slot ||
        SubObjectId::Curve(first) != SubObjectId::Curve(second))
        return false;
    const int32_t a = SubObjectId::PointOnly(first), b = SubObjectId::PointOnly(second);
    const int32_t slotBits = SubObjectId::Make(0, 0, slot);
    int32_t from;
    // The two neighbours may come in either order; this finds which one starts the span. On a
    // closed curve of 4, points 0 and 3 give from = 3, and the modulo below takes point 0 as its
    // end.
    if ((NextPointId(a) | slotBits) == b)
        from = a;
    else if ((NextPointId(b) | slotBits) == a)
        from = b;
    else
        return false;
    const Curve* c = CurveOf(from);
    if (!c)
        return false;
    const int n = int(c->points.size());
    const int k = SubObjectId::Point(from);
    Curve span;
    span.points = {c->points[size_t(k)], c->points[size_t((k + 1) % n)]};
    span.closed = false;
    span.Transform(transform);
    std::vector<Vec3> samples;
    span.Sample(samples, false, nullptr, kNone, 0, 80);
    if (samples.empty())
        return false;
    std::vector<Vec3D> line;
    for (const Vec3& p : samples)
        line.push_back({p.x, p.y, p.z});
    int segment = 0;
    double start = 0.0;
    // This is half of the sampled length in the world, which on an uneven curve is not the point
    // at parameter 0.5.
    const Vec3D mid = PointAlongPolylineD(line, PolylineLengthD(line.data(), int(line.size())) / 2,
                                          segment, start);
    out = {float(mid.x), float(mid.y), float(mid.z)};
    return true;
}

int32_t Shape::PickPointCandidate(const PickQuery& query, Vec3& rayPoint, Vec3& position,
                                  float& distanceSq) const
{
    const bool handles = ShapeViewState::Current().handles;
    float best = kPickMissed * kPickMissed;
    int32_t found = SubObjectId::kNone;
    // Squared distances are compared. A point at 1.0 sets the bar to 1.1, so a following point at
    // 1.05 replaces it; a handle at 1.05 sets 1.05, and a later candidate at that distance loses.
    // distanceSq gets the true value without the 0.1.
    auto test = [&](const Vec3& world, int32_t id, bool handle) {
        Vec3 nearest;
        const float d = SegmentDistanceSq(query.Start, query.End, world, nearest);
        if (!(d < best))
            return;
        // Among points closer together than this, the later one wins; a handle must be nearer.
        best = handle ? d : d + 0.1f;
        found = id;
        rayPoint = nearest;
        position = world;
        distanceSq = d;
    };
    for (size_t ci = 0; ci < curves.size(); ++ci) {
        const std::vector<CurvePoint>& pts = curves[ci]->points;
        for (size_t k = 0; k < pts.size(); ++k) {
            const CurvePoint& p = pts[k];
            const int32_t id = SubObjectId::Make(int(k), int(ci), slot);
            const Vec3 world = ToWorld(p.position);
            test(world, id, false);
            // Handles count only on selected Bezier points. The binary search needs selection to
            // be sorted ascending.
            if (!handles || (p.type != CurvePoint::Bezier && p.type != CurvePoint::BezierCorner) ||
                !std::binary_search(selection.begin(), selection.end(), id))
                continue;
            // A handle lying on its point stays pickable beside it.
            Vec3 in = ToWorld(p.inHandle), out = ToWorld(p.outHandle);
            // Such handles move apart in x, to about 9.8 and 10.2 for a point at 10, and the
            // shifted place is what position reports.
            if (WithinEachAxis(in, world, 0.1f))
                in.x -= 0.2f;
            if (WithinEachAxis(out, world, 0.1f))
                out.x += 0.2f;
            test(in, int32_t(uint32_t(id) | SubObjectId::kInHandle), true);
            test(out, int32_t(uint32_t(id) | SubObjectId::kOutHandle), true);
        }
    }
    return found;
}

void Shape::PickPoint(PickQuery& query, Object* owner) const
{
    Vec3 rayPoint, position;
    float distanceSq = 0.0f;
    const int32_t id = PickPointCandidate(query, rayPoint, position, distanceSq);
    const RenderContext* view = ShapeViewState::Current().view;
    // The outputs are unset when nothing was found, so this test has to precede their use.
    if (id == SubObjectId::kNone || !view)
        return;
    Vec2 a, b;
    ProjectPoint(position, a, view->Viewport, view->ViewProjection);
    ProjectPoint(rayPoint, b, view->Viewport, view->ViewProjection);
    const float dx = std::round(a.x) - std::round(b.x), dy = std::round(a.y) - std::round(b.y);
    const float s = ShapeViewState::DisplayScale();
    // Only the one candidate chosen in space is checked on the screen. At scale 1 the limit is
    // 17.5: offsets of 17 and 4 give 305, below 306.25, and hit, while 17 and 5 give 314 and miss.
    const float tolerance = 14.0f * 1.25f * s;
    if (!(dx * dx + dy * dy < tolerance * tolerance))
        return;
    PickQuery::RecordHit(query, owner, rayPoint, {0.0f, 0.0f, 0.0f}, Length(rayPoint - query.Start),
                         id, 0);
}

void Shape::PickEdge(PickQuery& query, Object* owner) const
{
    Vec3 hit;
    int index = -1;
    const float d = PickOutlineDistance(poly, query, hit, index);
    if (d >= kPickMissed || index < 0 || size_t(index) >= poly.records.size())
        return;
    const int32_t source = poly.records[size_t(index)].source;
    if (source == -1)
        return;
    const int32_t start =
        SubObjectId::Make(SubObjectId::Point(source), SubObjectId::Curve(source), slot);
    if (!CurveOf(start))
        return;
    // Both ends of the span are recorded for the same hit, the next point with a slightly larger
    // distance than the start. Where there is no next point, the start is recorded alone.
    const int32_t next = NextPointId(start);
    if (next != SubObjectId::kNone)
        PickQuery::RecordHit(query, owner, hit, {0.0f, 0.0f, 0.0f}, d + 1e-5f,
                             next | SubObjectId::Make(0, 0, slot), 0);
    PickQuery::RecordHit(query, owner, hit, {0.0f, 0.0f, 0.0f}, d, start, 0);
}

void Shape::PickOutline(PickQuery& query, Object* owner) const
{
    Vec3 hit;
    int index = -1;
    const float d = PickOutlineDistance(poly, query, hit, index);
    if (d >= kPickMissed || !(d < query.HitDist) || index < 0)
        return;
    // The id holds the segment index in the low 27 bits and the slot's two low bits above it:
    // index 5 in slot 2 gives 268435461. The index must stay below 134217728 to keep clear of the
    // slot.
    PickQuery::RecordHit(query, owner, hit, {0.0f, 0.0f, 0.0f}, d,
                         int(uint32_t(index) | uint32_t(slot & 3) << 27), 0);
}

Vec3 Shape::ToWorld(Vec3 local) const
{
    // The parameter is a copy, so the in-place transform leaves the caller's point alone.
    Mat4TransformPoints(transform, &local, 1);
    return local;
}
