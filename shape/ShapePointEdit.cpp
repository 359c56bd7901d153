// Point editing of a shape that the property panel and the sub-object tools drive: moving a
// point or a handle, point types and the per-point data channels.
#include "core/Mat4.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeSubObjectInfo.h"
#include "shape/SubObjectId.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

// This serves both as the smallest translation that counts as movement and as the smallest
// difference between two channel values.
constexpr float kTolerance = 1e-5f;

// Applies the whole matrix, translation included, to a copy of the point.
Vec3 Transformed(const Mat4& m, Vec3 p)
{
    Mat4TransformPoints(m, &p, 1);
    return p;
}

// The linear part only: directions and handle offsets.
Vec3 TransformedDirection(const Mat4& m, const Vec3& v)
{
    // Vectors are rows here, so elements 12 to 14, the translation, are left out.
    return {v.x * m[0] + v.y * m[4] + v.z * m[8], v.x * m[1] + v.y * m[5] + v.z * m[9],
            v.x * m[2] + v.y * m[6] + v.z * m[10]};
}

// Reflects the handle through the point: a point at x 5 with a handle at 3 gives 7.
Vec3 Mirror(const Vec3& point, const Vec3& handle) { return point * 2.0f - handle; }

// Tests that count consecutive channels from this one lie within 0 to 15. Three height channels
// may start at 13 but not at 14.
bool HasChannel(int channel, int count = 1) { return channel >= 0 && channel + count - 1 <= 15; }

template <class Curves, class Visit>
void ForEachPoint(const Curves& curves, Visit visit)
{
    for (Curve* c : curves)
        for (CurvePoint& p : c->points)
            visit(p);
}

// Visits the points an edit acts on: the selected ones in edit-points mode, all otherwise.
// False when a selected id names a missing curve, which stops the walk.
template <class Visit>
bool ForEachSubjectPoint(const Shape& shape, bool editPoints, Visit visit)
{
    // Points visited before a missing curve stops the walk keep what the visitor did to them. An
    // index past the end of its curve is skipped without counting as a failure, and an empty
    // selection succeeds with no visit.
    if (!editPoints) {
        ForEachPoint(shape.curves, visit);
        return true;
    }
    for (const int32_t id : shape.selection) {
        Curve* c = shape.CurveOf(id);
        if (!c)
            return false;
        const int point = SubObjectId::Point(id);
        if (point < int(c->points.size()))
            visit(c->points[point]);
    }
    return true;
}

} // namespace

// Null has two causes that callers treat differently: missingCurve tells a lost curve from a point
// index past the curve's end.
CurvePoint* Shape::SelectedPoint(int32_t id, bool& missingCurve) const
{
    Curve* c = CurveOf(id);
    missingCurve = !c;
    const int point = SubObjectId::Point(id);
    return c && point < int(c->points.size()) ? &c->points[point] : nullptr;
}

// Results are computed from the snapshot in original rather than from the current point, so
// calling this again during a drag with the total movement does not add up earlier steps. On an
// early return, out stays untouched.
void Shape::MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                          bool rotateHandles)
{
    if (SubObjectId::Slot(original.id) != slot || SubObjectId::Slot(out.id) != slot)
        return;
    bool missingCurve = false;
    CurvePoint* found = SelectedPoint(original.id, missingCurve);
    if (!found)
        return;
    CurvePoint& p = *found;
    const CurvePoint& o = original.point;
    const bool inHandle = SubObjectId::IsInHandle(original.id);
    const bool outHandle = SubObjectId::IsOutHandle(original.id);
    const int h = heightChannel;
    const bool heights = HasChannel(h, 3);
    const float tx = matrix[12], ty = matrix[13], tz = matrix[14];

    Mat4 inverse = transform;
    Mat4Invert(inverse);
    // This branch comes first, so a purely vertical translation edits heights even when
    // rotateHandles is set. A stored height of 10 moved by 2 becomes 12, or 8 with heightsDown,
    // before clamping.
    if (heights && std::fabs(tx) < kTolerance && std::fabs(tz) < kTolerance && std::fabs(ty) >= kTolerance) {
        // A vertical drag changes the stored height, not the geometry.
        if (inHandle)
            p.data[h + 1] = std::clamp(o.data[h + 1] + ty, -maxHeight, maxHeight);
        else if (outHandle)
            p.data[h + 2] = std::clamp(o.data[h + 2] + ty, -maxHeight, maxHeight);
        else
            p.data[h] = std::clamp(o.data[h] + (heightsDown ? -ty : ty), minHeight, maxHeight);
    } else if (rotateHandles) {
        // Only the offsets from the point are transformed, so a translation in the matrix has no
        // effect and the position stays as it is.
        Mat4 linear = matrix;
        Mat4Multiply(linear, inverse);
        p.inHandle = o.position + TransformedDirection(linear, o.inHandle - o.position);
        p.outHandle = o.position + TransformedDirection(linear, o.outHandle - o.position);
        // The height channels repeat the vertical offsets of the handles, so they must follow the
        // new geometry.
        if (heights) {
            p.data[h + 1] = p.inHandle.y - p.position.y;
            p.data[h + 2] = p.outHandle.y - p.position.y;
        }
    } else {
        // Into the world, moved there, and back into the shape's frame.
        Mat4 m = transform;
        Mat4Multiply(m, matrix);
        Mat4Multiply(m, inverse);
        if (inHandle) {
            p.inHandle = Transformed(m, o.inHandle);
            if (p.type == CurvePoint::Bezier)
                p.outHandle = Mirror(p.position, p.inHandle);
        } else if (outHandle) {
            p.outHandle = Transformed(m, o.outHandle);
            if (p.type == CurvePoint::Bezier)
                p.inHandle = Mirror(p.position, p.outHandle);
        } else {
            p.position = Transformed(m, o.position);
            p.inHandle = Transformed(m, o.inHandle);
            p.outHandle = Transformed(m, o.outHandle);
        }
    }

    // Runs after all three branches to restore what the point type demands. With a Bezier point,
    // an in-handle height of 3 forces an out-handle height of -3, and the opposite handle becomes
    // the mirror image.
    switch (o.type) {
    case CurvePoint::Bezier:
        if (inHandle) {
            if (heights)
                p.data[h + 2] = -p.data[h + 1];
            p.outHandle = Mirror(p.position, p.inHandle);
        } else if (outHandle) {
            if (heights)
                p.data[h + 1] = -p.data[h + 2];
            p.inHandle = Mirror(p.position, p.outHandle);
        }
        break;
    case CurvePoint::Line:
    case CurvePoint::Spline:
        // Handles of these types carry no slope of their own, so they are levelled with the point.
        p.inHandle.y = p.outHandle.y = p.position.y;
        break;
    default:
        break;
    }
    out.id = original.id;
    out.point = p;
}

// Sets the type and brings the handles into a form that fits it. The order matters: Bezier
// alignment works on the old handles, and the heights are then taken from the aligned ones.
void Shape::ApplyPointType(int type, CurvePoint& point) const
{
    point.type = type;
    if (type == CurvePoint::Bezier) {
        // Both offsets are normalised before they are combined, so a long handle does not outweigh
        // a short one in the direction. Their lengths are averaged: 2 and 4 give 3 on each side.
        Vec3 a = point.inHandle - point.position, b = point.outHandle - point.position;
        const float la = Vec3Normalize(a), lb = Vec3Normalize(b);
        Vec3 d = b - a;
        Vec3Normalize(d);
        const float half = (la + lb) * 0.5f;
        point.outHandle = point.position + d * half;
        point.inHandle = point.position - d * half;
    }
    // Handle heights are measured in the world, where the heights of the design are.
    const Vec3 position = Transformed(transform, point.position);
    Vec3 in = Transformed(transform, point.inHandle), out = Transformed(transform, point.outHandle);
    if (HasChannel(heightChannel, 3)) {
        point.data[heightChannel + 1] = in.y - position.y;
        point.data[heightChannel + 2] = out.y - position.y;
        return;
    }
    // Without height channels the handles are flattened to the point's height in world space, then
    // brought back, because level in the shape's frame need not be level in the world.
    Mat4 inverse = transform;
    Mat4Invert(inverse);
    in.y = out.y = position.y;
    point.inHandle = Transformed(inverse, in);
    point.outHandle = Transformed(inverse, out);
}

// Force widens the edit to all points even in edit-points mode. Then, and outside that mode, the
// type is reapplied to points that already have it, which realigns their handles; selected points
// of the same type are left alone.
bool Shape::SetPointType(int type, bool force, bool editPoints)
{
    bool changed = false;
    const bool complete = ForEachSubjectPoint(*this, editPoints && !force, [&](CurvePoint& p) {
        if (!editPoints || force || p.type != type) {
            ApplyPointType(type, p);
            changed = true;
        }
    });
    // Acting on every point succeeds even where nothing changed.
    return complete && (changed || !editPoints || force);
}

// Returns kNoCommonType when no point was visited, and kMixedType when types differ or a selected
// curve is missing.
int Shape::GetCommonPointType(bool editPoints) const
{
    int common = kNoCommonType;
    bool mixed = false;
    const bool complete = ForEachSubjectPoint(*this, editPoints, [&](const CurvePoint& p) {
        if (common == kNoCommonType)
            common = p.type;
        else if (p.type != common)
            mixed = true;
    });
    return mixed || !complete ? kMixedType : common;
}

void Shape::GetCurveTypeProperty(bool editPoints, std::wstring& text, std::vector<PointTypeRecord>& records) const
{
    const int common = GetCommonPointType(editPoints);
    text = common == kMixedType ? std::wstring() : std::to_wstring(common);
    // Records cover all points whatever the selection, in the curve and point order in which
    // SetCurveTypeProperty reads them back.
    records.clear();
    ForEachPoint(curves, [&](const CurvePoint& p) { records.push_back(PointTypeRecord{slot, p}); });
}

bool Shape::SetCurveTypeProperty(const std::wstring& text, const std::vector<PointTypeRecord>* records,
                                 bool editPoints)
{
    // Done before any type is applied, since ApplyPointType builds Bezier handles from those
    // present.
    for (Curve* c : curves)
        c->ComputeAutoHandles();
    // Text without a leading number reads as type 0.
    if (!records)
        return SetPointType(int(std::wcstol(text.c_str(), nullptr, 10)), false, editPoints);
    if (records->empty() || (*records)[0].slot != slot)
        return false;
    // Records are matched to points by order alone. Surplus records are ignored, and points beyond
    // the last record keep their state.
    size_t next = 0;
    ForEachPoint(curves, [&](CurvePoint& p) {
        if (next < records->size())
            p = (*records)[next++].point;
    });
    return true;
}

// Acting on all points returns true even if no value differed. For a selection, true means that at
// least one value changed; a missing curve returns false although earlier points may already be
// written.
bool Shape::SetPointData(int channel, float value, bool force, bool editPoints)
{
    if (!HasChannel(channel))
        return false;
    if (!editPoints || force) {
        ForEachPoint(curves, [&](CurvePoint& p) { p.data[channel] = value; });
        return true;
    }
    if (selection.empty())
        return false;
    bool changed = false;
    for (const int32_t id : selection) {
        bool missingCurve = false;
        CurvePoint* p = SelectedPoint(id, missingCurve);
        if (missingCurve)
            return false;
        if (!p || std::fabs(p->data[channel] - value) < kTolerance)
            continue;
        // An edge attribute belongs to the edge that starts at the point: both ends selected.
        if (edgeData && channel == 0) {
            const int32_t next = NextPointId(id);
            // The binary search needs the selection sorted in ascending order. With points 0 and 1
            // selected and point 2 not, point 0 takes the value and point 1 keeps its own.
            if (next == SubObjectId::kNone ||
                !std::binary_search(selection.begin(), selection.end(),
                                    SubObjectId::Make(SubObjectId::Point(next), SubObjectId::Curve(next), slot)))
                continue;
        }
        p->data[channel] = value;
        changed = true;
    }
    return changed;
}

float Shape::GetCommonPointData(int channel, bool editPoints) const
{
    if (!HasChannel(channel))
        return kNoCommonData;
    // Values are compared with the first one visited, not with their neighbour, so a slow drift
    // along the curve still counts as mixed. No visited point leaves kNoCommonData.
    float common = kNoCommonData;
    bool any = false, mixed = false;
    const bool complete = ForEachSubjectPoint(*this, editPoints, [&](const CurvePoint& p) {
        if (!any)
            common = p.data[channel];
        else if (std::fabs(p.data[channel] - common) >= kTolerance)
            mixed = true;
        any = true;
    });
    return mixed || !complete ? kMixedData : common;
}

void Shape::GetDataProperty(int channel, bool editPoints, std::wstring& text, std::vector<float>& records) const
{
    records.clear();
    text.clear();
    const float common = GetCommonPointData(channel, editPoints);
    // A common value goes out as text with six decimals. Otherwise the text stays empty and the
    // records hold the value of each point, selected or not.
    if (common != kMixedData) {
        wchar_t buffer[64];
        std::swprintf(buffer, 64, L"%f", double(common));
        text = buffer;
        return;
    }
    ForEachPoint(curves, [&](const CurvePoint& p) { records.push_back(p.data[channel]); });
}

void Shape::SetDataProperty(int channel, const std::wstring& text, const std::vector<float>* records,
                            bool editPoints)
{
    if (!records) {
        SetPointData(channel, std::wcstof(text.c_str(), nullptr), false, editPoints);
        return;
    }
    // SetPointData checks the channel itself, but the record path writes directly and needs its
    // own check. It also ignores the selection.
    if (!HasChannel(channel))
        return;
    size_t next = 0;
    ForEachPoint(curves, [&](CurvePoint& p) {
        if (next < records->size())
            p.data[channel] = (*records)[next++];
    });
}

void Shape::SetPointDataFromList(int channel, const std::vector<float>& values)
{
    // Only the first curve is written, and only when the counts match exactly; otherwise nothing
    // changes.
    if (!HasChannel(channel) || curves.empty() || values.size() != curves[0]->points.size())
        return;
    for (size_t k = 0; k < values.size(); ++k)
        curves[0]->points[k].data[channel] = values[k];
}
