/*
 * Finds the plan point the cursor snaps to and draws a label and aids for it. A query starts with
 * Begin and the grid, after which the shape host offers objects and tool candidates through the
 * collecting methods. Candidates are tested against shared state for kind, priority, pixel
 * distance and axis lock, and an accepted one overwrites the result, so the order of offers
 * matters. A follow-up Snap with first false keeps that state and adds guides from another
 * reference. Draw shows what the last query left behind.
 */
#include "shape/SnapEngine.h"

#include "core/GeomTests.h"
#include "core/GeometryHelpers.h"
#include "core/Log.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/Vec2.h"
#include "core/Vec3.h"
#include "objects/Object.h"
#include "shape/ArcRecord.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/DrawQueue.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeHost.h"
#include "shape/ShapeViewState.h"
#include "shape/SubObjectId.h"
#include "shape/kernels/GeometryD.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// A distance of this size means that nothing was found. Its square stands in for a pixel distance
// when there is no view, so the tolerance test fails.
constexpr double kSnapFar = 9999999.0;
constexpr double kFarSq = kSnapFar * kSnapFar;
// A guide whose origin lies this close to the cursor on screen (pixels squared) is not offered.
constexpr double kGuideOriginClearSq = 576.0;

// Only widens the values to double; the height is kept.
Vec3d Plan(const Vec3& p)
{
    return {p.x, p.y, p.z};
}
Vec3 ToFloat(const Vec3d& p)
{
    return {float(p.x), float(p.y), float(p.z)};
}

// The plan direction of v normalised; false when it is too short to give a direction.
bool PlanUnit(const Vec3d& v, Vec3d& out)
{
    // The height is dropped before measuring, so a steep vector may be too short in plan. Lengths
    // up to 0.5 are refused, and out is then left unchanged.
    double d[3] = {v.x, 0.0, v.z};
    if (NormalizeD(d) <= 0.5)
        return false;
    out = {d[0], 0.0, d[2]};
    return true;
}

// A handle lying on its point gives that side of the curve no direction, so callers treat the side
// as straight.
bool Collapsed(const Vec3& handle, const Vec3& position)
{
    return std::fabs(handle.x - position.x) < kEpsilon &&
           std::fabs(handle.y - position.y) < kEpsilon &&
           std::fabs(handle.z - position.z) < kEpsilon;
}

// The words of string 10231 reordered into SnapKind bit order.
struct LabelWords
{
    std::wstring words[9];
    bool loaded = false;
};

LabelWords& Words()
{
    static LabelWords labels;
    if (labels.loaded)
        return labels;
    // Set before parsing, so a malformed string is logged once and the labels then stay empty
    // instead of being parsed again on each call.
    labels.loaded = true;
    std::vector<std::wstring> split;
    const std::wstring& text = LoadStr(10231);
    for (size_t start = 0;;) {
        const size_t comma = text.find(L',', start);
        split.push_back(
            text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start));
        if (comma == std::wstring::npos)
            break;
        start = comma + 1;
    }
    if (split.size() != 9) {
        Log("Invalid snap types (expected 9)");
        return labels;
    }
    // Index in the string of each kind, in bit order: Grid, Edge, Tangent, Extension,
    // Perpendicular, Midpoint, Point, Center, Arc.
    static const int kIndex[9] = {1, 0, 5, 8, 4, 3, 2, 6, 7};
    // The string has its own word order: bit 0, the grid, takes the second word, and bit 2, the
    // tangent, takes the sixth.
    for (int i = 0; i < 9; ++i)
        labels.words[i] = split[size_t(kIndex[i])];
    return labels;
}

// The grid counts its z lines from the far end of the lot, so the lot length is the z origin for
// both grid functions.
double GroundDepth()
{
    float width = 0.0f, length = 0.0f;
    ComputeLotSize(DesignSettings(), width, length);
    return length;
}

} // namespace

int SnapEngine::LabelFontIndex()
{
    // The index is kept once a font is found. Until then each call searches again and returns 0.
    static int index = -1;
    if (index < 0)
        index = TheShapeHost().FindLabelFont();
    return std::max(index, 0);
}

SnapEngine::SnapEngine() = default;

// Expects exactly one kind bit; no bit or several give an empty string. The pointer refers to
// static storage.
const wchar_t* SnapEngine::LabelWord(unsigned k)
{
    for (int bit = 0; bit < 9; ++bit) {
        if (k == (1u << bit))
            return Words().words[bit].c_str();
    }
    return L"";
}

// Lines in x count from 0, those in z from the lot depth. With depth 100 and size 12, x 50 goes to
// 48 while z 50 goes to 52. The size must not be zero.
Vec3 SnapToGrid(const Vec3& point, float gridSize)
{
    const float depth = float(GroundDepth());
    return {float(RoundHalfAway(point.x / gridSize)) * gridSize, point.y,
            float(RoundHalfAway((point.z - depth) / gridSize)) * gridSize + depth};
}

Vec3d SnapToGridD(const Vec3d& point, double gridSize)
{
    const double depth = GroundDepth();
    return {RoundHalfAway(point.x / gridSize) * gridSize, point.y,
            RoundHalfAway((point.z - depth) / gridSize) * gridSize + depth};
}

// ---- Acceptance ----

bool SnapEngine::KindAllowed(unsigned k, int p) const
{
    // A higher kind bit beats a lower one whatever the priorities. Within one kind an equal or
    // higher priority replaces the earlier candidate, so among equals the last one offered wins,
    // not the nearest.
    return (mask & k) != 0 && kind <= k && (kind != k || priority <= p);
}

// Returns false without a view and leaves screen untouched, which is why Begin zeroes the cursor
// position first.
bool SnapEngine::Project(const Vec3d& point, double screen[2]) const
{
    const RenderContext* view = ShapeViewState::Current().view;
    if (!view)
        return false;
    Vec2 s;
    ProjectPoint(ToFloat(point), s, view->Viewport, view->ViewProjection);
    screen[0] = s.x;
    screen[1] = s.y;
    return true;
}

// The candidate is measured at the cursor's height, so a difference in elevation does not push it
// away on screen in a perspective view.
double SnapEngine::PixelDistanceSq(double x, double z) const
{
    double s[2];
    if (!Project({x, cursor.y, z}, s))
        return kFarSq;
    const double dx = s[0] - cursorScreen[0], dy = s[1] - cursorScreen[1];
    return dx * dx + dy * dy;
}

// On the axis a lock keeps, a candidate may differ from the cursor by at most 0.01, compared here
// as a square.
bool SnapEngine::LockAllows(double x, double z) const
{
    if (axisLock == AxisLockKeepZ)
        return (z - cursor.z) * (z - cursor.z) <= 0.0001;
    if (axisLock == AxisLockKeepX)
        return (x - cursor.x) * (x - cursor.x) <= 0.0001;
    return true;
}

bool SnapEngine::Accepts(unsigned k, int p, double x, double z) const
{
    return KindAllowed(k, p) && PixelDistanceSq(x, z) < toleranceSq && LockAllows(x, z);
}

// Makes no test of its own, so callers must check first. The result takes the cursor's height.
void SnapEngine::Accept(unsigned k, int p, double x, double z, const Shape* shape)
{
    kind = k;
    priority = p;
    result = {x, cursor.y, z};
    // Snap compares this count to learn whether a new reference gave anything. Arcs do not depend
    // on the reference and so are not counted.
    if (k != SnapArc)
        ++counter;
    // Draw uses this pointer later, so the shape must stay alive until another query replaces it.
    snappedShape = shape;
}

// ---- Queries ----

void SnapEngine::Begin(const Vec3d& ref, const Vec3d& cur, int lock, uint32_t kinds)
{
    const SettingsValues& settings = DesignSettings();
    kind = SnapNone;
    priority = 0;
    // The reference is brought to the cursor's height, so the line between them is level.
    reference = {ref.x, cur.y, ref.z};
    cursor = result = cur;
    cursorScreen[0] = cursorScreen[1] = 0.0;
    Project(cursor, cursorScreen);
    // The setting is in logical pixels: 10 at a display scale of 1.5 gives 15 pixels, compared as
    // 225.
    const double tolerance = double(settings.SnapTolerance) * ShapeViewState::DisplayScale();
    toleranceSq = tolerance * tolerance;
    // All bits set means the kinds chosen in the settings; any other value overrides them.
    mask = kinds == 0xFFFFFFFFu ? settings.SnapTypes : kinds;
    if (settings.DisableGridSnapWhenHidden && !settings.ShowGrid)
        mask &= ~uint32_t(SnapGrid);
    snappedShape = nullptr;
    axisLock = lock;
    counter = 0;
    firstPass = true;
}

Vec3d SnapEngine::Snap(const Vec3d& ref, const Vec3d& cur, int lock, uint32_t kinds, bool first)
{
    // With snapping off only the result is updated. The other state stays from before, and Draw
    // tests the setting for itself.
    if (!DesignSettings().SnapEnabled) {
        result = cur;
        return cur;
    }
    const Vec3d savedReference = reference;
    const int savedCounter = counter;
    if (first) {
        Begin(ref, cur, lock, kinds);
        AddGridCandidates();
    } else {
        // A further pass keeps the cursor, mask, lock and best candidate of the first, so the
        // arguments for these have no effect here. Clearing firstPass limits shapes to offering
        // guides.
        reference = ref;
        firstPass = false;
    }
    ShapeHost& host = TheShapeHost();
    host.OfferDesignObjects(*this);
    host.OfferToolCandidates(*this);
    // When no candidate was accepted from the new reference, the old one returns, because Draw
    // starts its lines there.
    if (!first && counter == savedCounter)
        reference = savedReference;
    return result;
}

void SnapEngine::OfferObject(Object& object)
{
    if (!object.HasState(Object::StateHidden))
        object.CollectSnapCandidates(*this);
}

void SnapEngine::AddGridCandidates()
{
    if (!(mask & SnapGrid) || kind > SnapGrid)
        return;
    const double size = DesignSettings().GridSize;
    const Vec3d g = SnapToGridD(cursor, size);
    // A crossing of grid lines is tried first and outranks a single line. Only when it is out of
    // reach are the two nearest lines tried.
    if (Accepts(SnapGrid, 2, g.x, g.z)) {
        Accept(SnapGrid, 2, g.x, g.z, nullptr);
        return;
    }
    double limit = toleranceSq;
    if (Accepts(SnapGrid, 1, g.x, cursor.z)) {
        Accept(SnapGrid, 1, g.x, cursor.z, nullptr);
        limit = PixelDistanceSq(g.x, cursor.z);
    }
    if (Accepts(SnapGrid, 1, cursor.x, g.z) && PixelDistanceSq(cursor.x, g.z) < limit)
        Accept(SnapGrid, 1, cursor.x, g.z, nullptr);
}

void SnapEngine::CollectShapeCandidates(Shape& shape, bool selected)
{
    Box3 box = shape.poly.GetBounds();
    // Only a valid box is widened. An empty one stays inverted, so the inside test fails for it.
    if (box.minX <= box.maxX && box.minY <= box.maxY && box.minZ <= box.maxZ) {
        box.minX -= 24.0f;
        box.maxX += 24.0f;
        box.minZ -= 24.0f;
        box.maxZ += 24.0f;
    }
    auto inside = [&](const Vec3d& p) {
        const float x = float(p.x), z = float(p.z);
        return x >= box.minX && x <= box.maxX && z >= box.minZ && z <= box.maxZ;
    };
    // A selected shape offers no points, midpoints, edges or centre of its own, and later passes
    // skip these for all shapes because they depend only on the cursor.
    if (firstPass && !selected && inside(cursor)) {
        AddShapePoints(shape);
        AddShapeMidpoints(shape);
        AddShapeEdge(shape);
        AddShapeCenter(shape);
    }
    // A reference that coincides with the cursor gives no direction to follow, so guides wait
    // until the two are apart.
    const bool moved = std::fabs(reference.x - cursor.x) >= kEpsilon ||
                       std::fabs(reference.y - cursor.y) >= kEpsilon ||
                       std::fabs(reference.z - cursor.z) >= kEpsilon;
    if (moved && inside(reference))
        AddGuidesFromReference(shape, selected);
}

void SnapEngine::AddShapePoints(const Shape& shape)
{
    // Leaving early when a higher kind is already held only saves work; Accepts would refuse the
    // candidates anyway.
    if (!(mask & SnapPoint) || kind > SnapPoint)
        return;
    for (const Curve* c : shape.curves) {
        for (const CurvePoint& p : c->points)
            AddPoint(Plan(shape.ToWorld(p.position)), &shape);
    }
}

void SnapEngine::AddPoint(const Vec3d& point, const Shape* shape)
{
    if (Accepts(SnapPoint, 7, point.x, point.z))
        Accept(SnapPoint, 7, point.x, point.z, shape);
}

void SnapEngine::AddShapeMidpoints(const Shape& shape)
{
    if (!(mask & SnapMidpoint) || kind > SnapMidpoint)
        return;
    std::vector<Vec3d> run;
    for (const std::vector<Vec3>& vertices : shape.poly.GetSourceRuns()) {
        run.clear();
        // Points are flattened to the cursor's height, so the length and its half are measured in
        // plan.
        for (const Vec3& p : vertices)
            run.push_back({p.x, cursor.y, p.z});
        const double length = PolylineLengthD(run.data(), int(run.size()));
        if (!(length > 0.1))
            continue;
        int segment = 0;
        double start = 0.0;
        // The midpoint lies halfway along the run, not halfway between its ends: legs of 10 and 6
        // put it 8 along the first leg. Draw marks the ends stored below.
        const Vec3d mid = PointAlongPolylineD(run, length / 2, segment, start);
        if (Accepts(SnapMidpoint, 4, mid.x, mid.z)) {
            Accept(SnapMidpoint, 4, mid.x, mid.z, &shape);
            segmentEnds[0] = run.front();
            segmentEnds[1] = run.back();
        }
    }
}

void SnapEngine::AddShapeEdge(const Shape& shape)
{
    if (!(mask & SnapEdge) || kind > SnapEdge)
        return;
    double x = 0.0, z = 0.0;
    if (shape.poly.NearestPointPlan(cursor.x, cursor.z, &x, &z) >= kSnapFar)
        return;
    if (!Accepts(SnapEdge, 3, x, z))
        return;
    // The edge point is accepted before the grid is considered, so a failed refinement still
    // leaves a valid edge snap.
    Accept(SnapEdge, 3, x, z, &shape);
    if (mask & SnapGrid)
        RefineEdgeOnGrid(shape);
}

// Rounds the result to the grid, then returns to the outline point nearest that crossing. The
// result thus stays on the edge, and only moves if the new point is within tolerance too.
void SnapEngine::RefineEdgeOnGrid(const Shape& shape)
{
    const Vec3d g = SnapToGridD(result, DesignSettings().GridSize);
    double x = 0.0, z = 0.0;
    if (shape.poly.NearestPointPlan(g.x, g.z, &x, &z) >= kSnapFar)
        return;
    if (Accepts(SnapEdge, 3, x, z))
        result = {x, cursor.y, z};
}

void SnapEngine::AddShapeCenter(const Shape& shape)
{
    if (!(mask & SnapCenter) || kind > SnapCenter)
        return;
    if (shape.curves.empty() || !shape.curves[0]->closed || shape.poly.points.size() <= 2)
        return;
    // Area-weighted centroid of the outline, with area holding twice the signed area. A square
    // from 0 to 2 sums to area 8 and sx 24, and 24 / (3 * 8) gives 1. The signs cancel, so either
    // winding works.
    double area = 0.0, sx = 0.0, sz = 0.0;
    const std::vector<Vec3>& v = shape.poly.points;
    for (size_t i = 0; i < v.size(); ++i) {
        const Vec3& a = v[i == 0 ? v.size() - 1 : i - 1];
        const Vec3& b = v[i];
        const double c = double(a.x) * b.z - double(a.z) * b.x;
        area += c;
        sx += (double(a.x) + b.x) * c;
        sz += (double(a.z) + b.z) * c;
    }
    const double x = area == 0.0 ? 0.0 : sx / (3.0 * area);
    const double z = area == 0.0 ? 0.0 : sz / (3.0 * area);
    if (Accepts(SnapCenter, 0, x, z))
        Accept(SnapCenter, 0, x, z, &shape);
}

void SnapEngine::AddGuide(const Vec3d& origin, const Vec3d& direction, unsigned k, int p,
                          const Vec3d& secondLeg)
{
    if (!KindAllowed(k, p))
        return;
    // The limit is 24 pixels squared.
    if (PixelDistanceSq(origin.x, origin.z) < kGuideOriginClearSq)
        return;
    const double dx = direction.x, dz = direction.z;
    const double dd = dx * dx + dz * dz;
    // t is the foot of the cursor on the guide, in lengths of direction. Only the forward side
    // counts: from (0, 0) along x, a cursor at (30, 2) gives t 30 and the point (30, 0), while one
    // behind the origin is refused.
    const double t =
        dd == 0.0 ? 0.0 : ((cursor.x - origin.x) * dx + (cursor.z - origin.z) * dz) / dd;
    if (!(t > 0.99))
        return;
    double x = origin.x + dx * t, z = origin.z + dz * t;
    if (!Accepts(k, p, x, z))
        return;
    // When another guide already holds the snap, the place where the two cross is preferred. If it
    // is beyond tolerance the earlier guide stays; if the lines do not meet, the foot on the new
    // guide is used.
    if (kind == SnapTangent || kind == SnapExtension || kind == SnapPerpendicular) {
        Vec2D pa{}, pb{};
        double ta = 0.0, tb = 0.0;
        const Vec2D r0{result.x, result.z},
            r1{result.x + guideDirection.x, result.z + guideDirection.z};
        const Vec2D g0{origin.x, origin.z}, g1{origin.x + dx, origin.z + dz};
        if (IntersectLines2D(r0, r1, g0, g1, false, pa, pb, ta, tb)) {
            if (!Accepts(k, p, pa.x, pa.y))
                return;
            x = pa.x;
            z = pa.y;
        }
    }
    Accept(k, p, x, z, nullptr);
    guideDirection = direction;
    // Priority 6 marks a guide with an origin of its own. Others start at the reference, and both
    // RefineGuideOnGrid and Draw choose between the two by this priority.
    if (p == 6)
        guideOrigin = origin;
    if (k == SnapPerpendicular)
        guideSecondLeg = secondLeg;
    if (mask & SnapGrid)
        RefineGuideOnGrid();
}

// Slides the result along its guide to a grid line, which keeps it on the guide. A guide along x
// reaching 29 on a grid of 12 meets the lines at 24 and 36, and 24 is nearer.
void SnapEngine::RefineGuideOnGrid()
{
    const double s = DesignSettings().GridSize;
    const Vec3d from = priority == 6 ? guideOrigin : reference;
    const Vec3d g = SnapToGridD(result, s);
    const Vec2D a0{from.x, from.z}, a1{result.x, result.z};
    const double lines[4][4] = {{g.x, g.z, g.x, g.z + s},
                                {g.x + s, g.z, g.x + s, g.z + s},
                                {g.x, g.z, g.x + s, g.z},
                                {g.x, g.z + s, g.x + s, g.z + s}};
    double best = kSnapFar;
    Vec2D bestPoint{};
    for (const auto& l : lines) {
        Vec2D pa{}, pb{};
        double ta = 0.0, tb = 0.0;
        // A guide parallel to a grid line has no crossing with it, so that line is passed over.
        if (!IntersectLines2D(a0, a1, {l[0], l[1]}, {l[2], l[3]}, false, pa, pb, ta, tb))
            continue;
        const double d =
            (pa.x - result.x) * (pa.x - result.x) + (pa.y - result.z) * (pa.y - result.z);
        if (d < best) {
            best = d;
            bestPoint = pa;
        }
    }
    if (best < kSnapFar && PixelDistanceSq(bestPoint.x, bestPoint.y) < toleranceSq)
        result = {bestPoint.x, cursor.y, bestPoint.y};
}

namespace {

// The control point of a curve in world coordinates.
struct WorldPointRecord
{
    // Stays false for a neighbour that is absent, beyond an open end or selected; the other fields
    // then mean nothing.
    bool exists = false;
    int type = 0;
    Vec3d position{}, in{}, out{};
    Vec3 fPosition{}, fIn{}, fOut{};
};

WorldPointRecord ReadPoint(const Shape& shape, const Curve& curve, int index)
{
    WorldPointRecord r;
    if (index < 0 || index >= int(curve.points.size()))
        return r;
    const CurvePoint& p = curve.points[size_t(index)];
    r.exists = true;
    r.type = p.type;
    r.fPosition = shape.ToWorld(p.position);
    r.fIn = shape.ToWorld(p.inHandle);
    r.fOut = shape.ToWorld(p.outHandle);
    r.position = Plan(r.fPosition);
    r.in = Plan(r.fIn);
    r.out = Plan(r.fOut);
    return r;
}

} // namespace

// Offers directions from the reference when it lies on this outline: along a curve, straight on
// past an open end, or at right angles. It finds the control point behind the nearest outline
// edge, then chooses guides by the shape of the spans on either side.
void SnapEngine::AddGuidesFromReference(const Shape& shape, bool selected)
{
    if (!(mask & (SnapTangent | SnapExtension | SnapPerpendicular)) || kind > SnapPerpendicular)
        return;
    const Poly& poly = shape.poly;
    double ox = 0.0, oz = 0.0;
    int i = -1;
    // The reference must lie within 0.01 of the outline, and points and records must match one to
    // one, since the edge index is used for both.
    if (poly.NearestPointPlan(reference.x, reference.z, &ox, &oz, &i) > 0.01 || i < 0 ||
        poly.points.size() != poly.records.size())
        return;
    const int32_t source = poly.records[size_t(i)].source;
    if (source == -1)
        return;
    // The id is rebuilt with this shape's slot so that it can be looked up in the selection, which
    // must be sorted.
    const int32_t id =
        SubObjectId::Make(SubObjectId::Point(source), SubObjectId::Curve(source), shape.slot);
    auto isSelected = [&](int32_t pointId) {
        return selected &&
               std::binary_search(shape.selection.begin(), shape.selection.end(), pointId);
    };
    if (isSelected(id))
        return;
    const int curveIndex = SubObjectId::Curve(id);
    if (curveIndex >= int(shape.curves.size()))
        return;
    const Curve& curve = *shape.curves[size_t(curveIndex)];
    const int n = int(curve.points.size());
    int b = SubObjectId::Point(id);
    if (b >= n)
        return;
    auto neighbour = [&](int index, int step) {
        // Neighbours wrap only on a closed curve with more than one point: before point 0 of 4
        // comes point 3. On an open curve the result is -1.
        const int k = index + step;
        if (k < 0 || k >= n)
            return curve.closed && n > 1 ? (k + n) % n : -1;
        return k;
    };
    // The reference may sit at the far end of the edge found. The control point there is then the
    // one whose corner matters.
    if (const int after = neighbour(b, 1); after >= 0) {
        const Vec3 w = shape.ToWorld(curve.points[size_t(after)].position);
        if (std::fabs(w.x - ox) < 0.01 && std::fabs(w.z - oz) < 0.01)
            b = after;
    }
    // A selected neighbour counts as absent, so a point beside it is treated like an open end.
    auto present = [&](int index) {
        return index >= 0 && !isSelected(SubObjectId::Make(index, curveIndex, shape.slot));
    };
    const int pi = neighbour(b, -1), ni = neighbour(b, 1);
    const WorldPointRecord B = ReadPoint(shape, curve, b);
    const WorldPointRecord P = present(pi) ? ReadPoint(shape, curve, pi) : WorldPointRecord{};
    const WorldPointRecord N = present(ni) ? ReadPoint(shape, curve, ni) : WorldPointRecord{};
    if (!P.exists && !N.exists)
        return;

    // A side is flat when its handle gives no direction. The span to the next point is straight
    // only if both this point's out side and the neighbour's in side are flat.
    const bool bInFlat = B.type == CurvePoint::Line || Collapsed(B.fIn, B.fPosition);
    const bool bOutFlat = B.type == CurvePoint::Line || Collapsed(B.fOut, B.fPosition);
    const bool pFlat = P.exists && (P.type == CurvePoint::Line || Collapsed(P.fOut, P.fPosition));
    const bool nFlat = N.exists && (N.type == CurvePoint::Line || Collapsed(N.fIn, N.fPosition));
    const bool atVertex =
        std::fabs(ox - B.position.x) < 0.01 && std::fabs(oz - B.position.z) < 0.01;

    const std::vector<Vec3>& v = poly.points;
    const int count = int(v.size());
    // At an open end the index stays on the vertex itself. The difference is then zero and
    // PlanUnit refuses it.
    const int prevVertex = i - 1 >= 0 ? i - 1 : (poly.closed ? count - 1 : 0);
    const int nextVertex = i + 1 < count ? i + 1 : (poly.closed ? 0 : count - 1);
    const Vec3d vi = Plan(v[size_t(i)]), vPrev = Plan(v[size_t(prevVertex)]),
                vNext = Plan(v[size_t(nextVertex)]);

    const Vec3d none{0, 0, 0};
    auto tangent = [&](const Vec3d& u) { AddGuide(reference, u, SnapTangent, 0, none); };
    // The vector passed in points into the curve, so it is reversed to lead away from the end.
    auto extension = [&](const Vec3d& u) {
        AddGuide(reference, {-u.x, 0, -u.z}, SnapExtension, 0, none);
    };
    auto perpendicular = [&](const Vec3d& u, const Vec3d& leg) {
        // Both sides are offered, and the test for the forward side in AddGuide drops the one
        // facing away from the cursor.
        AddGuide(reference, {-u.z, 0, u.x}, SnapPerpendicular, 5, leg);
        AddGuide(reference, {u.z, 0, -u.x}, SnapPerpendicular, 5, leg);
    };
    Vec3d u{}, w{};

    if (!atVertex) {
        if (!N.exists)
            return;
        // Within a straight span only right angles are offered; following the span is left to the
        // edge snap.
        if (bOutFlat && nFlat) {
            if (PlanUnit(N.position - B.position, u))
                perpendicular(u, u);
            return;
        }
        // Within a curved span the tangent is the mean of the two sampled edges around the vertex.
        // Opposed edges cancel: a turn of more than about 151 degrees leaves a sum below 0.5,
        // which gives no guide.
        Vec3d forward{}, backward{};
        if (PlanUnit(vNext - vi, forward) && PlanUnit(vi - vPrev, backward) &&
            PlanUnit(forward + backward, u)) {
            tangent(u);
            tangent({-u.x, 0, -u.z});
            perpendicular(u, {-u.x, 0, -u.z});
        }
        return;
    }

    bool smooth = B.type == CurvePoint::Spline || B.type == CurvePoint::Bezier;
    if (B.type == CurvePoint::BezierCorner) {
        Vec3 a = B.fOut - B.fPosition, c = B.fPosition - B.fIn;
        Vec3Normalize(a);
        Vec3Normalize(c);
        // A corner whose handles line up to about one degree is treated as smooth.
        smooth = Dot(a, c) > 0.999848f;
    }
    // A smooth point has one tangent for both sides, taken from handle to handle, and is offered
    // both ways.
    if (P.exists && N.exists && smooth) {
        if (PlanUnit(B.out - B.in, u)) {
            tangent(u);
            tangent({-u.x, 0, -u.z});
            perpendicular(u, u);
        }
        return;
    }
    // At a corner or an end each side adds its own guides. The extension appears only when the
    // other side is absent, since only an open end can be continued.
    if (N.exists) {
        if (bOutFlat && nFlat) {
            if (PlanUnit(N.position - B.position, u)) {
                if (!P.exists)
                    extension(u);
                perpendicular(u, u);
            }
        } else if (PlanUnit(bOutFlat ? vNext - vi : B.out - B.position, u)) {
            if (!P.exists)
                extension(u);
            tangent(u);
            perpendicular(u, u);
        }
    }
    if (P.exists) {
        if (pFlat && bInFlat) {
            if (PlanUnit(P.position - B.position, w)) {
                if (!N.exists)
                    extension(w);
                perpendicular(w, w);
            }
        } else if (PlanUnit(bInFlat ? vPrev - vi : B.in - B.position, w)) {
            if (!N.exists)
                extension(w);
            tangent(w);
            perpendicular(w, w);
        }
    }
}

void SnapEngine::AddArcCandidate(const ArcRecord& arc)
{
    AddArc({arc.centre.x, arc.centre.y, arc.centre.z}, arc.radius, arc.startAngle, arc.endAngle);
}

void SnapEngine::AddArc(const Vec3d& centre, double radius, double startAngle, double endAngle)
{
    if (kind > SnapArc)
        return;
    Vec3d v{};
    double d[3] = {cursor.x - centre.x, 0.0, cursor.z - centre.z};
    const double distance = NormalizeD(d);
    v = {d[0], 0.0, d[2]};
    const double halfPi = double(kHalfPi), twoPi = double(kTwoPi);
    // Angles start at +z and grow towards +x: +x gives a quarter turn and -z half a turn. The
    // clamp keeps rounding just beyond 1 from making acos return NaN.
    double a = std::acos(std::clamp(v.x, -1.0, 1.0));
    if (v.z > 0.0)
        a = -a;
    a += halfPi;
    while (a < 0.0)
        a += twoPi;
    while (a > twoPi)
        a -= twoPi;
    // Whole turns are added or removed to reach the arc's own range. For an arc from 270 to 450
    // degrees, 45 becomes 405 and lies inside. The guards bound the loops for extreme angles.
    for (int guard = 0; startAngle > a && guard < 64; ++guard)
        a += twoPi;
    for (int guard = 0; a > endAngle && guard < 64; ++guard)
        a -= twoPi;
    if (!(startAngle <= a && a <= endAngle))
        return;
    double s0[2], s1[2];
    // Compares the cursor's distance from the centre with the radius in pixels, by laying both
    // lengths along x from the cursor. The gap across the arc is what has to be within tolerance.
    if (!Project({cursor.x + distance, 0.0, cursor.z}, s0) ||
        !Project({cursor.x + radius, 0.0, cursor.z}, s1))
        return;
    const double ds = (s0[0] - s1[0]) * (s0[0] - s1[0]) + (s0[1] - s1[1]) * (s0[1] - s1[1]);
    if (!(ds < toleranceSq))
        return;
    const double x = centre.x + radius * v.x, z = centre.z + radius * v.z;
    // The pixel test has been made above in its own way, so only the kind and the lock remain to
    // be checked.
    if (!KindAllowed(SnapArc, 8) || !LockAllows(x, z))
        return;
    Accept(SnapArc, 8, x, z, nullptr);
    arcCentre = {centre.x, cursor.y, centre.z};
    arcRadius = radius;
}

// ---- Drawing ----

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr const char* kWhiteTexture = "data\\default\\default_white.dds";
constexpr const char* kGreyPointTexture = "data\\ui\\grayctrlpoint.dds";

void QueueScreenBox(float left, float top, float right, float bottom, uint32_t colour)
{
    DrawQueue::Item item;
    item.kind = DrawQueue::Kind::ScreenSprite;
    item.points = {{left, top, 0.0f}, {right, bottom, 0.0f}};
    item.colour = colour;
    item.mode = 1;
    item.size = -10000000.0f;
    item.texture = kWhiteTexture;
    DrawQueue::Add(std::move(item));
}

void WhiteLine(const Vec3d& a, const Vec3d& b, uint32_t colour = kWhite)
{
    const Vec3 points[2] = {ToFloat(a), ToFloat(b)};
    DrawClippedPolyline(points, 2, false, 0, colour, 0.0f);
}

} // namespace

void SnapEngine::Draw(int cursorX, int cursorY) const
{
    const SettingsValues& settings = DesignSettings();
    // Only the on-screen view shows snapping: never a print, a picture or a preview.
    const RenderContext* context = RenderContext::Current();
    if (!context || context->purpose != 1 || kind == SnapNone || !settings.SnapEnabled)
        return;
    const float scale = ShapeViewState::DisplayScale();
    if (settings.ShowSnapTips) {
        const std::wstring word = LabelWord(kind);
        const float h = 16.0f * scale;
        const int font = LabelFontIndex();
        float tw = 0, th = 0;
        TheShapeHost().MeasureLabelText(word, h, tw, th);
        const float pad = h / 4.0f;
        // At scale 1 the label stands 48 pixels right of the cursor and 32 below it, with 4 pixels
        // of padding around the text.
        const float left = float(cursorX) + 3.0f * h, top = float(cursorY) + 2.0f * h;
        const float right = left + tw + 2.0f * pad, bottom = top + th + 2.0f * pad;
        const float border = std::max(1.0f, std::floor(scale));
        // The larger grey box goes into the queue before the white one, leaving a rim of whole
        // pixels, at least one wide.
        QueueScreenBox(left - border, top - border, right + border, bottom + border, 0xFF5C5C5C);
        QueueScreenBox(left, top, right, bottom, kWhite);
        DrawQueue::Item text;
        text.kind = DrawQueue::Kind::Text;
        text.points = {{left + pad, top + pad, 0.0f}};
        text.size = h;
        text.colour = 0xFF1C1C80; // red 128, green 28, blue 28
        text.text = word;
        text.mode = font;
        DrawQueue::Add(std::move(text));
    }
    // Label and aids have separate settings, so this test follows the label.
    if (!settings.ShowSnapAids)
        return;
    const bool perspective = context->viewKind == 2;
    const RenderContext* view = ShapeViewState::Current().view;
    auto rightAngle = [&](const Vec3d& origin) {
        // In plan the square keeps a side of 24 pixels at any zoom. In perspective, or without a
        // view, it is 12 world units.
        const double a =
            perspective || !view ? 12.0 : 24.0 * ShapeViewState::PixelWorldSize(ToFloat(origin));
        const Vec3d d = guideDirection * a, l = guideSecondLeg * a;
        const Vec3 corners[5] = {ToFloat(origin), ToFloat(origin + d), ToFloat(origin + d + l),
                                 ToFloat(origin + l), ToFloat(origin)};
        DrawQueue::Item fill;
        fill.kind = DrawQueue::Kind::Triangles;
        fill.points = {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
        fill.colour = 0xFFFFDBB8; // red 184, green 219, blue 255
        DrawQueue::Add(std::move(fill));
        GetSceneRenderer().DrawLineStrip(kLineStripShaderSlot, corners, 5,
                                         perspective ? settings.SelectedColor
                                                     : settings.PlanSelectedColor);
    };
    const Vec3d away = reference - result;
    // The lines below are scaled to 240 units by dividing by this length, so they are left out
    // when it is 0.5 or less.
    const double apart = std::hypot(away.x, std::hypot(away.y, away.z));
    switch (kind) {
    case SnapTangent:
        // The line runs from the reference away from the result, showing the far side of the
        // tangent; the extension below instead runs on beyond the result.
        if (apart > 0.5)
            WhiteLine(reference, reference + away * (240.0 / apart));
        break;
    case SnapExtension:
        if (apart > 0.5)
            WhiteLine(result, result - away * (240.0 / apart));
        break;
    case SnapPerpendicular:
        if (priority == 6) {
            rightAngle(guideOrigin);
            WhiteLine(guideOrigin, result);
        } else {
            rightAngle(reference);
        }
        break;
    case SnapMidpoint: {
        const Vec3d d = segmentEnds[1] - segmentEnds[0];
        // Ends that coincide, as on a run that returns to its start, get no markers.
        if (std::fabs(d.x) < kEpsilon && std::fabs(d.y) < kEpsilon && std::fabs(d.z) < kEpsilon)
            break;
        for (const Vec3d& end : segmentEnds) {
            DrawQueue::Item icon;
            icon.kind = DrawQueue::Kind::WorldSprite;
            icon.points = {ToFloat(end)};
            icon.size = 7.0f * scale;
            icon.texture = kGreyPointTexture;
            DrawQueue::Add(std::move(icon));
        }
        break;
    }
    case SnapCenter:
        WhiteLine(result - Vec3d{0, 0, 24}, result + Vec3d{0, 0, 24});
        WhiteLine(result - Vec3d{24, 0, 0}, result + Vec3d{24, 0, 0});
        break;
    case SnapArc: {
        Vec3 circle[16];
        for (int k = 0; k < 16; ++k) {
            // The angle runs from +z towards +x as in AddArc. The whole circle is drawn as 16
            // sides, even for a partial arc.
            const double a = double(kTwoPi) * k / 16.0;
            circle[k] =
                ToFloat(arcCentre + Vec3d{arcRadius * std::sin(a), 0.0, arcRadius * std::cos(a)});
        }
        DrawClippedPolyline(circle, 16, true, 0, 0x5CFFFFFF, 0.0f);
        break;
    }
    default:
        break;
    }
    // Grid, guide and arc snaps carry no shape, so no outline is highlighted for them.
    if (snappedShape)
        snappedShape->poly.DrawPlanEdges(1, kWhite, 0.0f);
}
