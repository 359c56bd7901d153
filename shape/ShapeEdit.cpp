// Point editing of a shape: sub-object records, insertion, deletion and reinsertion, data
// cycling, transforms, joining and splitting.
#include "core/Mat4.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeSubObjectInfo.h"
#include "shape/SubObjectId.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Edits the control points of a shape's curves in place and fills small records from which
// insertions and deletions can be undone. An id packs slot, curve index and point index and is
// resolved against the curves as they stand at that moment, so an id taken before an insertion or
// deletion may name another point afterwards. Points are stored in local space, while clicked
// positions and offset distances are in the world. InsertPoint finds its span through the sampled
// outline in poly, which therefore has to match the curves.
constexpr float kTolerance = 1e-5f;
constexpr int kInsertSamplesPerSpan = 80;
// Span parameters this close to 0 or 1 put an inserted point on the span's end.
constexpr float kInsertEndDistance = 0.01f; // inches
// Join ends closer than this in the plan become one point.
constexpr float kJoinMergeDistance = 3.0f;

bool Differs(const Vec3& a, const Vec3& b)
{
    return std::fabs(a.x - b.x) >= kTolerance || std::fabs(a.y - b.y) >= kTolerance ||
           std::fabs(a.z - b.z) >= kTolerance;
}

Vec3 Mean(const Vec3& a, const Vec3& b) { return (a + b) * 0.5f; }

// Parameter along the sampled span of the point nearest to position; in the plan unless
// inSpace.
float NearestSpanParameter(const std::vector<Vec3>& line, const std::vector<PolyVertexInfo>& records,
                           const Vec3& position, bool inSpace)
{
    float best = kNone, bestT = 0;
    for (size_t k = 0; k + 1 < line.size(); ++k) {
        Vec3 a = line[k], b = line[k + 1], p = position;
        if (!inSpace)
            a.y = b.y = p.y = 0;
        const Vec3 ab = b - a;
        const float lengthSq = LengthSq(ab);
        const float u = lengthSq > 0 ? std::clamp(Dot(p - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
        const float distSq = LengthSq(a + ab * u - p);
        if (distSq >= best)
            continue;
        best = distSq;
        const float t0 = records[k].t;
        // The last segment ends at exactly 1, whatever the last record holds. With t0 = 0.25, t1 =
        // 0.5 and the nearest point 0.4 of the way along, the result is 0.25 + 0.25 * 0.4 = 0.35.
        const float t1 = k + 2 == line.size() ? 1.0f : records[k + 1].t;
        float length = std::sqrt(lengthSq);
        if (length < kTolerance)
            length = 1.0f;
        bestT = t0 + (t1 - t0) * (u * std::sqrt(lengthSq)) / length;
    }
    return bestT;
}

} // namespace

std::unique_ptr<ShapeSubObjectInfo> Shape::NewSubObjectInfo(int32_t id) const
{
    const Curve* c = CurveOf(id);
    const int point = SubObjectId::Point(id);
    if (!c || point >= int(c->points.size()))
        return nullptr;
    auto record = std::make_unique<ShapeSubObjectInfo>();
    record->id = id;
    record->point = c->points[point];
    return record;
}

bool Shape::SetSubObjectInfo(const ShapeSubObjectInfo& record)
{
    Curve* c = CurveOf(record.id);
    const int point = SubObjectId::Point(record.id);
    if (!c || point >= int(c->points.size()))
        return false;
    CurvePoint& p = c->points[point];
    const CurvePoint& q = record.point;
    const bool changed = Differs(p.position, q.position) || Differs(p.inHandle, q.inHandle) ||
                         Differs(p.outHandle, q.outHandle) || p.type != q.type ||
                         !p.ExtrasEqual(q, kTolerance);
    // The copy is made even when the differences are below the tolerance, so the point ends up
    // exactly as recorded.
    p = q;
    return changed;
}

// The nearest outline segment names the span's first point, and the span is then sampled again in
// the world to find the parameter. Success returns the id of the span's first point; the new
// point's id is in record.id. A refusal returns kNone and leaves the record empty, which
// UndoInsertPoint ignores.
int32_t Shape::InsertPoint(const Vec3& position, int32_t id, PointInsertRecord& record)
{
    record = PointInsertRecord();
    if (SubObjectId::Slot(id) != slot)
        return SubObjectId::kNone;
    int index = -1;
    if (poly.NearestPoint(position, nullptr, &index) >= kNone || index < 0 ||
        index >= int(poly.records.size()))
        return SubObjectId::kNone;
    const int32_t source = poly.records[index].source;
    Curve* c = source == -1 ? nullptr : CurveOf(SubObjectId::Make(SubObjectId::Point(source),
                                                                  SubObjectId::Curve(source), slot));
    if (!c)
        return SubObjectId::kNone;
    const int n = int(c->points.size());
    const int s = SubObjectId::Point(source);
    // An open curve has no span after its last point: nothing to insert into.
    if (s >= n || (!c->closed && s >= n - 1))
        return SubObjectId::kNone;
    const int curveIndex = SubObjectId::Curve(source);
    record.id = SubObjectId::Make(s + 1, curveIndex, slot);
    record.start = c->points[s];
    // The modulo wraps the closing span: with 4 points and s = 3, the end is point 0.
    record.end = c->points[(s + 1) % n];

    Curve span;
    span.points = {record.start, record.end};
    span.Transform(transform);
    std::vector<Vec3> line;
    std::vector<PolyVertexInfo> records;
    span.Sample(line, false, &records, kNone, 0, kInsertSamplesPerSpan);
    const float t = line.size() < 2 ? 0.5f : NearestSpanParameter(line, records, position, heightChannel != -1);
    // A click at or beyond an end of the span (past the last point of an open curve) would
    // put the new point on that end: a span of zero length, so no point is added.
    // The sampled parameters carry float rounding, so "at an end" is judged as a distance along
    // the span, not as a parameter.
    float spanLength = 0.0f;
    for (size_t k = 1; k < line.size(); ++k)
        spanLength += Length(line[k] - line[k - 1]);
    // On a span 200 long, t = 0.00004 is 0.008 from the start and is refused, while t = 0.0001 is
    // 0.02 and passes. The negated test also refuses NaN and a span of zero length.
    if (!(t * spanLength > kInsertEndDistance && (1.0f - t) * spanLength > kInsertEndDistance)) {
        record = PointInsertRecord();
        return SubObjectId::kNone;
    }

    c->InsertPointInSpan(s, t, heightChannel, heightsDown, transform, insertModes);
    ToggleSelected(record.id, true);
    return SubObjectId::Make(s, curveIndex, slot);
}

void Shape::UndoInsertPoint(const PointInsertRecord& record)
{
    if (record.id == SubObjectId::kNone)
        return;
    Curve* c = CurveOf(record.id);
    const int point = SubObjectId::Point(record.id);
    if (!c || point < 1 || point >= int(c->points.size()))
        return;
    // The erase comes first, so the indices below count the shortened curve. If the new point was
    // number 4 on a closed curve that had 4 points, its neighbours are 3 and 4 % 4 = 0.
    c->points.erase(c->points.begin() + point);
    c->points[point - 1] = record.start;
    c->points[point % int(c->points.size())] = record.end;
    selection.clear();
}

// Each id is looked up in what the earlier deletions left, so ids within one curve should run from
// high to low: once point 2 is gone, the old point 5 has index 4. The records stay parallel to
// ids, with kind 0 where nothing was deleted.
void Shape::DeletePoints(const std::vector<int32_t>& ids, std::vector<PointDeleteRecord>* records)
{
    if (records)
        records->assign(ids.size(), PointDeleteRecord());
    int removedCurve = -1;
    for (size_t k = 0; k < ids.size(); ++k) {
        const int32_t id = ids[k];
        if (SubObjectId::Slot(id) != slot)
            continue;
        // Once a whole curve is gone, the next curve takes over its index, and the remaining ids
        // of the removed one would hit the wrong points. The skip ends at the first id of another
        // curve, so ids of one curve have to be adjacent.
        if (SubObjectId::Curve(id) == removedCurve)
            continue;
        removedCurve = -1;
        const size_t curvesBefore = curves.size();
        DeletePoint(id, records ? &(*records)[k] : nullptr);
        if (curves.size() < curvesBefore)
            removedCurve = SubObjectId::Curve(id);
    }
}

void Shape::DeletePoint(int32_t id, PointDeleteRecord* record)
{
    Curve* c = CurveOf(id);
    const int point = SubObjectId::Point(id);
    if (!c || point >= int(c->points.size()))
        return;
    PointDeleteRecord saved;
    saved.id = SubObjectId::PointOnly(id);
    saved.closed = c->closed;
    saved.nextId = c->nextId;
    // A point goes alone only if at least minPoints remain. With minPoints = 3, deleting from 4
    // points leaves 3, while deleting from 3 removes the curve.
    if (int(c->points.size()) > minPoints) {
        saved.kind = 1;
        saved.points = {c->points[point]};
        c->points.erase(c->points.begin() + point);
    } else {
        // The whole curve goes; its record keeps all of it so that undo brings it back whole.
        saved.kind = 2;
        saved.points = std::move(c->points);
        const int curveIndex = SubObjectId::Curve(id);
        if (ownsCurves)
            delete c;
        curves.erase(curves.begin() + curveIndex);
    }
    if (record)
        *record = std::move(saved);
    selection.clear();
}

// Records are applied first to last, and each index is the one that held at the moment of
// deletion. To unwind several deletions in a curve, the last one must therefore come first in the
// list.
void Shape::ReinsertPoints(const std::vector<PointDeleteRecord>& records)
{
    for (const PointDeleteRecord& record : records)
        ReinsertPoint(record);
}

void Shape::ReinsertPoint(const PointDeleteRecord& record)
{
    if (record.id == SubObjectId::kNone || SubObjectId::Slot(record.id) != slot)
        return;
    const int curveIndex = SubObjectId::Curve(record.id);
    if (record.kind == 1 && curveIndex < int(curves.size()) && record.points.size() == 1) {
        curves[curveIndex]->InsertPointAt(SubObjectId::Point(record.id), record.points[0]);
    } else if (record.kind == 2 && curveIndex <= int(curves.size())) {
        auto curve = std::make_unique<Curve>();
        curve->points = record.points;
        curve->closed = record.closed;
        curve->nextId = record.nextId;
        curves.insert(curves.begin() + curveIndex, curve.release());
    }
}

void Shape::CyclePointData(int channel, int32_t id, float low, float high)
{
    Curve* c = CurveOf(id);
    const int point = SubObjectId::Point(id);
    if (!c || point >= int(c->points.size()) || channel < 0 || channel > 15)
        return;
    float& value = c->points[point].data[channel];
    const float next = std::round(value) + 1.0f;
    // With a range of 0 to 3, a value of 1.6 rounds to 2 and becomes 3, and 3 wraps to 0.
    value = next >= low && next <= high ? next : low;
}

void Shape::Transform(const Mat4& matrix)
{
    // transform x matrix x inverse(transform): the matrix acts in the world, points stay local.
    Mat4 m = transform;
    Mat4Multiply(m, matrix);
    Mat4 inverse = transform;
    Mat4Invert(inverse);
    Mat4Multiply(m, inverse);
    for (Curve* c : curves)
        c->Transform(m);
    // The first curve's closed flag decides for all of them.
    if (!curves.empty() && curves[0]->closed && autoOrient) {
        for (size_t k = 0; k < curves.size(); ++k) {
            curves[k]->Reverse(edgeData);
            curves[k]->SetOrientation(k == 0 ? 1 : 0);
        }
    }
}

void Shape::JoinCurves(int32_t ownEnd, const Shape& other, int32_t otherEnd)
{
    if (curves.empty() || other.curves.empty())
        return;
    Curve& own = *curves[0];
    const Curve& theirs = *other.curves[0];
    if (own.points.empty() || theirs.points.empty())
        return;
    Curve copy = theirs;
    Mat4 m = other.transform;
    Mat4 inverse = transform;
    Mat4Invert(inverse);
    Mat4Multiply(m, inverse);
    copy.Transform(m);
    // The joined points are new to this curve: ids from its own counter keep ids unique.
    for (CurvePoint& p : copy.points)
        p.id = own.nextId++;

    const bool ownLast = SubObjectId::Point(ownEnd) != 0 || own.points.size() == 1;
    const bool otherLast = SubObjectId::Point(otherEnd) != 0 || theirs.points.size() == 1;
    std::vector<CurvePoint> joined;
    size_t seam;
    // The chosen ends meet at seam, the index where the second part begins. With own A B C and
    // other X Y Z, joining C to Z gives A B C Z Y X, and joining A to X gives Z Y X A B C.
    if (ownLast) {
        if (otherLast)
            copy.Reverse(other.edgeData);
        joined = own.points;
        seam = joined.size();
        joined.insert(joined.end(), copy.points.begin(), copy.points.end());
    } else {
        if (!otherLast)
            copy.Reverse(other.edgeData);
        joined = copy.points;
        seam = joined.size();
        joined.insert(joined.end(), own.points.begin(), own.points.end());
    }
    CurvePoint& first = joined[seam - 1];
    const CurvePoint& second = joined[seam];
    const float dx = first.position.x - second.position.x, dz = first.position.z - second.position.z;
    // Offsets of 2 and 2 give 8, below 9, so the points merge; points exactly 3 apart stay
    // separate. Height is ignored here but averaged in the merge, and the type and id come from
    // the point before the seam.
    if (dx * dx + dz * dz < kJoinMergeDistance * kJoinMergeDistance) {
        first.position = Mean(first.position, second.position);
        first.inHandle = Mean(first.inHandle, second.inHandle);
        first.outHandle = Mean(first.outHandle, second.outHandle);
        joined.erase(joined.begin() + seam);
    }
    own.points = std::move(joined);
    selection.clear();
}

// For point 2 of an open curve with 5 points, after gets 3 and 4 and before gets 0 and 1; the
// point itself is in neither. A closed first curve or an unknown id leaves both empty.
void Shape::SplitIds(int32_t id, std::vector<int32_t>& after, std::vector<int32_t>& before) const
{
    after.clear();
    before.clear();
    const Curve* c = CurveOf(id);
    if (!c || curves[0]->closed)
        return;
    const int point = SubObjectId::Point(id);
    const int curveIndex = SubObjectId::Curve(id);
    const int n = int(c->points.size());
    for (int k = point + 1; k < n; ++k)
        after.push_back(SubObjectId::Make(k, curveIndex, slot));
    for (int k = 0; k < point && k < n; ++k)
        before.push_back(SubObjectId::Make(k, curveIndex, slot));
}

void Shape::SetCurves(const Shape& source)
{
    if (this == &source)
        return;
    std::vector<Curve*> copies;
    // The copies are complete before the old curves go, and this shape owns them from then on.
    CopyCurves(copies, source.curves);
    DeleteCurves();
    curves = std::move(copies);
    ownsCurves = true;
    transform = source.transform;
    selection.clear();
    poly.Clear();
}

void Shape::ApplyMatrix(const Mat4& matrix, float distance)
{
    // The matrix comes first so that distance is measured on the result: doubling the size and
    // then offsetting by 1 moves the curve by 1, not 2.
    Transform(matrix);
    if (distance != 0.0f)
        OffsetCurves(distance);
}

void Shape::OffsetCurves(float distance)
{
    Mat4 back = transform;
    Mat4Invert(back);
    for (Curve* c : curves) {
        c->Transform(transform);
        c->Offset(distance);
        c->Transform(back);
    }
    selection.clear();
}

// Both shapes get the whole list and skip ids of other slots, so each fills only its own entries.
// Merging by slot gives one list parallel to ids; an id of neither shape gets an empty record.
void DeletePointsOfTwoShapes(Shape& first, Shape& second, const std::vector<int32_t>& ids,
                             std::vector<PointDeleteRecord>& records)
{
    std::vector<PointDeleteRecord> own, other;
    first.DeletePoints(ids, &own);
    second.DeletePoints(ids, &other);
    records.assign(ids.size(), PointDeleteRecord());
    for (size_t k = 0; k < ids.size(); ++k)
        records[k] = std::move(SubObjectId::Slot(ids[k]) == second.slot ? other[k] : own[k]);
}
