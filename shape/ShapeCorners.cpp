// Selection updates, the rounding of selected corners and the rounded rectangle made with it.
#include "shape/Shape.h"

#include "core/CurvePoints.h"
#include "core/Mat4.h"
#include "shape/CornerRecord.h"
#include "shape/Curve.h"
#include "shape/SubObjectId.h"
#include "shape/kernels/GeometryD.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A corner whose edges lie within 10 degrees of a straight line is left as it is.
constexpr double kMaxHalfAngle = 1.483529806137085;

double PlanDistance(const Vec3& a, const Vec3& b)
{
    const double dx = double(b.x) - a.x, dz = double(b.z) - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The angle at the corner between the directions to its two neighbours, in the plan.
double PlanCornerAngle(const Vec3& prev, const Vec3& corner, const Vec3& next)
{
    const double ax = double(prev.x) - corner.x, az = double(prev.z) - corner.z;
    const double bx = double(next.x) - corner.x, bz = double(next.z) - corner.z;
    const double la = std::sqrt(ax * ax + az * az), lb = std::sqrt(bx * bx + bz * bz);
    if (la < 1e-9 || lb < 1e-9)
        return 0.0;
    return std::acos(std::clamp((ax * bx + az * bz) / (la * lb), -1.0, 1.0));
}

// Moves `handle` onto the line from the point towards `target`, min(distance - 1, 12) away.
void HandleTowards(const Vec3& position, const Vec3& target, Vec3& handle)
{
    Vec3 d = target - position;
    const float length = Vec3Normalize(d);
    // An edge of 20 gives a handle 12 away, one of 5 gives 4, and one of 1 or less leaves the
    // handle on the point.
    handle = position + d * std::max(0.0f, std::min(length - 1.0f, 12.0f));
}

} // namespace

// Keeps the selection sorted and free of duplicates, which the binary searches in UndoArcs and
// DrawControlPoints depend on. Ids of another slot and ids of handles are ignored.
void Shape::ToggleSelected(int32_t id, bool selected)
{
    if (id == SubObjectId::kNone || SubObjectId::Slot(id) != slot || SubObjectId::IsOutHandle(id) ||
        SubObjectId::IsInHandle(id))
        return;
    const auto at = std::lower_bound(selection.begin(), selection.end(), id);
    const bool present = at != selection.end() && *at == id;
    if (selected && !present)
        selection.insert(at, id);
    else if (!selected && present)
        selection.erase(at);
}

// To be called once the point has left the curve: ids above it drop by one. With points 2, 3 and 5
// selected, removing 3 leaves 2 and 4. The removed id goes first, or a selected point 4 would
// become a second 3.
void Shape::UnselectAndShift(int curve, int point)
{
    std::erase(selection, SubObjectId::Make(point, curve, slot));
    for (int32_t& id : selection) {
        if (SubObjectId::Curve(id) == curve && SubObjectId::Point(id) > point)
            id = SubObjectId::Make(SubObjectId::Point(id) - 1, curve, SubObjectId::Slot(id));
    }
}

// Arcs made by an earlier rounding are first turned back into their corners, so that a corner
// can be rounded again; a circle stays a circle of the new radius.
void Shape::RoundCorners(float radius, bool addToRadius, bool bevel)
{
    const Mat4 saved = transform;
    const bool moved = std::memcmp(&saved, &kIdentityMatrix, sizeof(Mat4)) != 0;
    // Rounding works on baked points, so that the radius and the edge lengths are measured with
    // the transform applied. The inverse and the saved transform below put the curves back.
    if (moved)
        BakeTransform();
    std::vector<CornerRecord> records;
    for (size_t c = 0; c < curves.size(); ++c) {
        PlanCornerRounding(radius, addToRadius, bevel, *curves[c], int(c), records);
        if (!records.empty())
            ApplyCornerRounding(radius, addToRadius, bevel, *curves[c], int(c), records);
    }
    if (moved) {
        Mat4 back = saved;
        Mat4Invert(back);
        for (Curve* c : curves)
            c->Transform(back);
        transform = saved;
    }
}

// Looks for arc middles that are selected or have a selected neighbour, and replaces each by the
// point where the tangents at its ends meet. Each restored corner gets a record with its old
// radius, so it is rounded again even if only one of the arc's points was selected.
void Shape::UndoArcs(float radius, bool addToRadius, Curve& curve, int curveIndex,
                     std::vector<CornerRecord>& records)
{
    std::vector<CurvePoint>& pts = curve.points;
    auto selected = [&](int k) {
        return std::binary_search(selection.begin(), selection.end(),
                                  SubObjectId::Make(k, curveIndex, slot));
    };
    // Removes point r when it only continues the straight line from its own neighbour on the
    // far side (towards, +1 after the corner or -1 before it).
    auto removeIfRedundant = [&](int r, int side, int& corner) {
        const int n = int(pts.size());
        const int far = r + side;
        if (n <= 3 || (!curve.closed && (far < 0 || far >= n)))
            return;
        const CurvePoint& p = pts[size_t(r)];
        const CurvePoint& q = pts[size_t((far + n) % n)];
        Vec3 d1 = side < 0 ? p.outHandle - p.inHandle : p.inHandle - p.outHandle;
        if (Length(d1) < 0.01f)
            d1 = pts[size_t(corner)].position - p.position;
        Vec3 d2 = (side < 0 ? q.outHandle : q.inHandle) - q.position;
        if (Length(d2) < 0.01f)
            d2 = p.position - q.position;
        Vec3Normalize(d1);
        Vec3Normalize(d2);
        // 0.0349 radians is 2 degrees; a larger bend means the point shapes the outline and stays.
        if (std::acos(std::clamp(Dot(d1, d2), -1.0f, 1.0f)) >= 0.0349f)
            return;
        // Erasing moves later points down one, so the selection, the records made so far and the
        // caller's corner index all have to follow.
        pts.erase(pts.begin() + r);
        UnselectAndShift(curveIndex, r);
        for (CornerRecord& rec : records) {
            if (rec.pointIndex > r)
                --rec.pointIndex;
        }
        if (r < corner)
            --corner;
    };
    for (int k = 0; k < int(pts.size()); ++k) {
        const int n = int(pts.size());
        if (n < 3 || (!curve.closed && (k == 0 || k == n - 1)))
            continue;
        const int prev = (k + n - 1) % n, next = (k + 1) % n;
        if (!selected(k) && !selected(prev) && !selected(next))
            continue;
        float oldRadius = 0.0f;
        if (!IsArcAt(pts[size_t(prev)], pts[size_t(k)], pts[size_t(next)], nullptr, &oldRadius))
            continue;
        const Vec3& a0 = pts[size_t(prev)].position;
        const Vec3& a1 = pts[size_t(prev)].outHandle;
        const Vec3& b0 = pts[size_t(next)].position;
        const Vec3& b1 = pts[size_t(next)].inHandle;
        Vec3D pa{}, pb{};
        if (!ClosestPointsLines3D({a0.x, a0.y, a0.z}, {a1.x, a1.y, a1.z}, {b0.x, b0.y, b0.z},
                                  {b1.x, b1.y, b1.z}, false, pa, pb))
            continue;
        const Vec3D gap = pa - pb;
        if (Dot(gap, gap) >= 0.01)
            continue;
        CurvePoint& corner = pts[size_t(k)];
        corner.position = {float((pa.x + pb.x) / 2), float((pa.y + pb.y) / 2),
                           float((pa.z + pb.z) / 2)};
        corner.inHandle = corner.outHandle = corner.position;
        corner.type = CurvePoint::Line;
        int at = k;
        removeIfRedundant((at + int(pts.size()) - 1) % int(pts.size()), -1, at);
        // The far point's index is worked out after the first removal, which may have moved the
        // corner and shortened the list.
        removeIfRedundant((at + 1) % int(pts.size()), 1, at);
        CornerRecord r;
        r.pointIndex = at;
        r.oldRadius = oldRadius;
        // Adding -5 to an old radius of 20 gives 15, and adding -30 gives 0; without adding, the
        // sign is dropped.
        r.radius = std::max(0.0f, addToRadius ? oldRadius + radius : std::fabs(radius));
        records.push_back(r);
        // Continues after the corner's new place: an arc at 1, 2 and 3 that loses both ends leaves
        // its corner at 1, and the next pass looks at 2.
        k = at;
    }
}

// Gathers records from undone arcs and then from the selection, limits each radius by the corner's
// own edges, and last by the corner at the other end of a shared edge. The ends of an open curve
// cannot be rounded and also lose their selection.
void Shape::PlanCornerRounding(float radius, bool addToRadius, bool bevel, Curve& curve,
                               int curveIndex, std::vector<CornerRecord>& records)
{
    records.clear();
    if (!bevel)
        UndoArcs(radius, addToRadius, curve, curveIndex, records);
    const int n = int(curve.points.size());
    std::vector<int32_t> ends;
    for (int32_t id : selection) {
        if (SubObjectId::Slot(id) != slot || SubObjectId::Curve(id) != curveIndex)
            continue;
        const int k = SubObjectId::Point(id);
        // Skips ids past the end of the curve, and corners that already have a record from
        // UndoArcs, whose old radius has to be kept.
        if (k >= n || std::any_of(records.begin(), records.end(),
                                  [k](const CornerRecord& r) { return r.pointIndex == k; }))
            continue;
        if (!curve.closed && (k == 0 || k == n - 1)) {
            // Put aside and erased after the loop, as erasing here would upset the iteration over
            // the selection.
            ends.push_back(id);
            continue;
        }
        if (n < 3)
            continue;
        CornerRecord r;
        r.pointIndex = k;
        r.radius = std::fabs(radius);
        records.push_back(r);
    }
    for (int32_t id : ends)
        std::erase(selection, id);

    // Each corner's radius is limited so that its tangent points stay on its edges.
    std::erase_if(records, [&](CornerRecord& r) {
        const Vec3& prev = curve.points[(r.pointIndex + n - 1) % n].position;
        const Vec3& corner = curve.points[r.pointIndex].position;
        const Vec3& next = curve.points[(r.pointIndex + 1) % n].position;
        r.previousLength = PlanDistance(corner, prev);
        r.nextLength = PlanDistance(corner, next);
        const double half = PlanCornerAngle(prev, corner, next) / 2.0;
        if (half > kMaxHalfAngle)
            return true;
        // The radius is this factor times the distance from corner to tangent point: 1 at 90
        // degrees, 0.577 at 60, where an edge of 100 allows a radius of 57.7. The floor keeps the
        // divisions below off zero.
        r.tangentFactor = std::max(std::tan(half), 1e-5);
        const double t = r.previousLength, u = r.nextLength, l = r.tangentFactor;
        // For a bevel the given value is a length along the edge: 10 at a 60 degree corner becomes
        // 5.77.
        r.radius = bevel ? float(l * std::min({t, u, double(r.radius)}))
                         : float(std::min({double(r.radius), l * t, l * u}));
        return false;
    });

    // Corners at both ends of one edge share it.
    for (int pass = 0; pass < 3; ++pass) {
        bool neighbours = false;
        for (CornerRecord& r : records) {
            const int nextIndex = r.pointIndex + 1 < n ? r.pointIndex + 1 : (curve.closed ? 0 : -1);
            const auto other =
                std::find_if(records.begin(), records.end(),
                             [&](const CornerRecord& o) { return o.pointIndex == nextIndex; });
            if (other == records.end() || &*other == &r)
                continue;
            neighbours = true;
            const double e = std::max(r.nextLength, 1e-5);
            const double lc = r.tangentFactor, ln = other->tangentFactor;
            if (bevel) {
                r.radius = std::min(r.radius, float(lc * e / 2));
                other->radius = std::min(other->radius, float(ln * e / 2));
            } else {
                // What the old radii leave of the edge is split evenly. On an edge of 100 between
                // two right angles with old radii 30 and 10, the share is 0.6, so the limits are
                // 60 and 40; with old radii of 0 both are 50.
                const double share =
                    (1.0 - other->oldRadius / (ln * e) + r.oldRadius / (lc * e)) / 2;
                r.radius = std::min(r.radius, float(share * e * lc));
                other->radius = std::min(other->radius, float((1.0 - share) * e * ln));
            }
        }
        if (!neighbours)
            break;
    }
}

// Builds the new points from a saved copy, so neighbouring corners are each cut from the original
// edges, then replaces the curve's points and its part of the selection. The copy is put back if
// fewer than two points survive.
void Shape::ApplyCornerRounding(float radius, bool addToRadius, bool bevel, Curve& curve,
                                int curveIndex, const std::vector<CornerRecord>& givenRecords)
{
    const std::vector<CurvePoint> savedPoints = curve.points;
    const std::vector<int32_t> savedSelection = selection;
    const int n = int(savedPoints.size());
    // The two channels after this one are written too, so 13 is the highest height channel
    // accepted.
    const int h = heightChannel >= 0 && heightChannel + 2 < 16 ? heightChannel : -1;
    // A circle is not rounded corner by corner: it becomes a circle of the new radius.
    const bool wasCircle = !bevel && IsCircleCurve(curve, curve.closed);
    const std::vector<CornerRecord> noRecords;
    const std::vector<CornerRecord>& records = wasCircle ? noRecords : givenRecords;

    std::vector<CurvePoint> out;
    std::vector<std::pair<size_t, size_t>> runs; // [first, last] of each run of new points
    std::vector<CurvePoint> fillet;
    for (int i = 0; i < n; ++i) {
        const auto record = std::find_if(records.begin(), records.end(),
                                         [i](const CornerRecord& r) { return r.pointIndex == i; });
        const CurvePoint& corner = savedPoints[i];
        if (record == records.end()) {
            out.push_back(corner);
            continue;
        }
        const CurvePoint& prev = savedPoints[(i + n - 1) % n];
        const CurvePoint& next = savedPoints[(i + 1) % n];
        // The corner stays when no fillet comes out, or when IsArcAt would not know the result
        // again, since UndoArcs could then not turn it back. The size is tested before the first
        // three points are read.
        if (!FilletCorner(prev.position, corner.position, next.position, record->radius, fillet,
                          bevel) ||
            fillet.size() < (bevel ? 2u : 3u) ||
            (!bevel && !IsArcAt(fillet[0], fillet[1], fillet[2]))) {
            out.push_back(corner);
            continue;
        }
        if (!bevel) {
            // Where two rounded corners share an edge, the flattening below puts these handles
            // back on their points.
            HandleTowards(fillet.front().position, prev.position, fillet.front().inHandle);
            HandleTowards(fillet.back().position, next.position, fillet.back().outHandle);
        }
        const size_t first = out.size();
        for (size_t k = 0; k < fillet.size(); ++k) {
            CurvePoint p = fillet[k];
            p.type = bevel ? CurvePoint::Line : CurvePoint::BezierCorner;
            p.id = k == 0 ? corner.id : curve.nextId++;
            // All new points take the height and data of the point before the corner, not of the
            // corner itself.
            p.position.y = p.inHandle.y = p.outHandle.y = prev.position.y;
            std::copy(std::begin(prev.data), std::end(prev.data), p.data);
            if (h >= 0)
                p.data[h + 1] = p.data[h + 2] = 0.0f;
            out.push_back(p);
        }
        runs.emplace_back(first, out.size() - 1);
    }

    // The neighbours of each run meet it without a handle of their own on that side.
    const size_t m = out.size();
    // With a height channel the heights live in the data, and the point's own height is 0.
    auto flatten = [&](CurvePoint& p, Vec3& handle) {
        // The handle is set before the height is cleared, so its own height has to be cleared with
        // it.
        handle = p.position;
        if (h >= 0) {
            p.position.y = handle.y = 0.0f;
            p.data[h + 1] = p.data[h + 2] = 0.0f;
        }
        if (!(bevel && p.type == CurvePoint::Line))
            p.type = CurvePoint::BezierCorner;
    };
    for (const auto& [first, last] : runs) {
        if (first > 0 || curve.closed) {
            CurvePoint& before = out[(first + m - 1) % m];
            flatten(before, before.outHandle);
        }
        if (last + 1 < m || curve.closed) {
            CurvePoint& after = out[(last + 1) % m];
            flatten(after, after.inHandle);
        }
    }

    if (!bevel && m > 0) {
        Curve rounded;
        rounded.points = out;
        rounded.closed = curve.closed;
        // A square of side 100 rounded by 50 can end as 12 points on one circle; such an outline
        // is replaced by freshly made circle points.
        if (wasCircle || IsCircleCurve(rounded, curve.closed)) {
            Box3 bounds = kEmptyBox3;
            for (const CurvePoint& p : out)
                Box3Extend(bounds, p.position);
            const float half = (bounds.maxX - bounds.minX) / 2.0f;
            float r = half;
            if (wasCircle)
                r = addToRadius ? half + radius : std::fabs(radius);
            r = std::max(r, 1.0f);
            const float cx = (bounds.minX + bounds.maxX) / 2.0f,
                        cz = (bounds.minZ + bounds.maxZ) / 2.0f;
            MakeRectCurvePoints({cx - r, bounds.minY, cz - r, cx + r, bounds.minY, cz + r}, out);
            if (curveIndex >= 1) {
                std::reverse(out.begin(), out.end());
                // Reversing the order makes each point's incoming side its outgoing one, so the
                // handles are exchanged too.
                for (CurvePoint& p : out)
                    std::swap(p.inHandle, p.outHandle);
            }
            for (CurvePoint& p : out)
                p.id = curve.nextId++;
            runs.assign(1, {0, out.size() - 1});
        }
    }

    std::erase_if(selection, [&](int32_t id) {
        return SubObjectId::Slot(id) == slot && SubObjectId::Curve(id) == curveIndex;
    });
    for (const auto& [first, last] : runs) {
        for (size_t k = first; k <= last; ++k)
            selection.push_back(SubObjectId::Make(int(k), curveIndex, slot));
    }
    // The new ids were appended at the end, and the lookups need them in order.
    std::sort(selection.begin(), selection.end());

    curve.points = std::move(out);
    for (int channel = 0; channel < 16; ++channel) {
        if (insertModes[channel] == 3) {
            for (CurvePoint& p : curve.points)
                p.data[channel] = 0.0f;
        }
    }
    std::vector<int> removed;
    curve.RemoveShortSegments(0.01f, &removed);
    for (int index : removed)
        UnselectAndShift(curveIndex, index);
    curve.NormalizePointTypes();
    if (curve.points.size() < 2) {
        curve.points = savedPoints;
        selection = savedSelection;
    }
}

// Rounds a temporary four-point shape and returns the radius asked of it, at most half the shorter
// side: 50 on a box of 200 by 80 becomes 40.
float RoundedRectPoints(const Box3& box, float radius, std::vector<CurvePoint>& out)
{
    radius = std::min(radius, 0.5f * std::min(box.maxX - box.minX, box.maxZ - box.minZ));
    const float y = box.minY;
    Shape shape;
    shape.SetFromPoints(kIdentityMatrix,
                        {{box.minX, y, box.minZ}, {box.minX, y, box.maxZ}, {box.maxX, y, box.maxZ},
                         {box.maxX, y, box.minZ}},
                        {CurvePoint::Line, CurvePoint::Line, CurvePoint::Line, CurvePoint::Line}, true);
    // The plain numbers 0 to 3 serve as the ids of the points in this new shape's first curve.
    for (int32_t i = 0; i < 4; ++i)
        shape.ToggleSelected(i, true);
    shape.RoundCorners(radius, false, false);
    out = shape.curves.empty() ? std::vector<CurvePoint>{} : shape.curves[0]->points;
    return radius;
}
