/*
 * Keeps an outline's curves and turns them into the cached world-space polyline. The curves stay
 * in the local frame with the transform beside them; a rebuild applies elevation to them, then
 * samples a world copy into poly. Editing the curves or the transform does not refresh poly, so a
 * rebuild has to follow. Ids pack a point index, a curve index and a slot, and CurveOf accepts
 * only those of this shape's slot. Save writes the transform, the count and the curves in the
 * order in which Load reads them.
 */
#include "shape/Shape.h"

#include "document/PersistStream.h"
#include "shape/Curve.h"
#include "shape/SubObjectId.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

Shape::Shape(int shapeSlot) : slot(shapeSlot) {}

Shape::~Shape() { DeleteCurves(); }

// Frees the curves only when they are owned, but empties the list either way. The ownership flag
// is left alone, so callers that go on to add their own curves set it to true.
void Shape::DeleteCurves()
{
    if (ownsCurves) {
        for (Curve* c : curves)
            delete c;
    }
    curves.clear();
}

void Shape::CopyFrom(const Shape& source, int newSlot)
{
    // Copying a shape onto itself changes only its slot; going further would replace its curves
    // for nothing.
    if (this != &source) {
        std::vector<Curve*> copies;
        CopyCurves(copies, source.curves);
        DeleteCurves();
        curves = std::move(copies);
        ownsCurves = true;
        poly.Assign(source.poly);
        transform = source.transform;
        selection = source.selection;
        alwaysShowLengths = source.alwaysShowLengths;
        edgeData = source.edgeData;
        heightChannel = source.heightChannel;
        heightsDown = source.heightsDown;
        minHeight = source.minHeight;
        maxHeight = source.maxHeight;
        mergeHoles = source.mergeHoles;
        autoOrient = source.autoOrient;
        minPoints = source.minPoints;
        lockChannel = source.lockChannel;
        std::copy(source.insertModes, source.insertModes + 16, insertModes);
    }
    slot = newSlot;
}

void Shape::SetFromPoints(const Mat4& xf, const std::vector<Vec3>& positions,
                          const std::vector<int>& types, bool closed)
{
    std::vector<CurvePoint> points(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        points[i].position = points[i].inHandle = points[i].outHandle = positions[i];
        // A type list shorter than the positions is allowed: with 4 positions and 2 types, the
        // last two points become Spline.
        points[i].type = i < types.size() ? types[i] : CurvePoint::Spline;
    }
    SetFromCurvePoints(points, closed, 1);
    // Has to come after SetFromCurvePoints, which resets the transform to identity.
    transform = xf;
}

void Shape::SetFromCurvePoints(const std::vector<CurvePoint>& points, bool closed,
                               int orientation)
{
    DeleteCurves();
    ownsCurves = true;
    auto curve = std::make_unique<Curve>();
    curve->points = points;
    curve->closed = closed;
    curve->RenumberIds(kFirstToolId);
    curve->SetOrientation(orientation);
    curves.push_back(curve.release());
    transform = kIdentityMatrix;
}

// Moves the transform into the points. World positions stay the same because the matrix is reset
// afterwards; otherwise the next rebuild would apply it a second time.
void Shape::BakeTransform()
{
    for (Curve* c : curves)
        c->Transform(transform);
    transform = kIdentityMatrix;
}

void Shape::GetWorldPoints(std::vector<Vec3>& out) const
{
    out.clear();
    if (curves.empty())
        return;
    for (const CurvePoint& p : curves[0]->points)
        out.push_back(p.position);
    Mat4TransformPoints(transform, out.data(), int(out.size()));
}

int Shape::CountPoints() const
{
    int total = 0;
    for (const Curve* c : curves)
        total += int(c->points.size());
    return total;
}

// Checks the slot and the curve index but not the point index, so callers check the point part
// themselves.
Curve* Shape::CurveOf(int32_t id) const
{
    if (id == SubObjectId::kNone || SubObjectId::Slot(id) != slot)
        return nullptr;
    const int c = SubObjectId::Curve(id);
    return c < int(curves.size()) ? curves[c] : nullptr;
}

int32_t Shape::NextPointId(int32_t id) const
{
    const Curve* c = CurveOf(id);
    if (!c)
        return SubObjectId::kNone;
    const int n = int(c->points.size());
    const int next = SubObjectId::Point(id) + 1;
    if (next < n)
        return SubObjectId::Make(next, SubObjectId::Curve(id), 0);
    // Past the end a closed curve wraps: of 4 points, index 3 is followed by 0. An open curve has
    // no next point.
    return c->closed && n > 0 ? SubObjectId::Make(0, SubObjectId::Curve(id), 0)
                              : SubObjectId::kNone;
}

int32_t Shape::PrevPointId(int32_t id) const
{
    const Curve* c = CurveOf(id);
    if (!c)
        return SubObjectId::kNone;
    const int n = int(c->points.size());
    const int point = SubObjectId::Point(id);
    // An index equal to n is accepted as one past the end and gives n - 1. Index 0 falls through
    // to the wrap below.
    if (point > 0 && point <= n)
        return SubObjectId::Make(point - 1, SubObjectId::Curve(id), 0);
    return c->closed && n > 0 ? SubObjectId::Make(n - 1, SubObjectId::Curve(id), 0)
                              : SubObjectId::kNone;
}

int32_t Shape::FindPointById(int32_t id) const
{
    const Curve* c = CurveOf(id);
    if (!c)
        return SubObjectId::kNone;
    // Here the point part of the id is compared with the ids stored in the points, not used as an
    // index; the result carries the index where the match was found.
    const int wanted = SubObjectId::Point(id);
    for (size_t i = 0; i < c->points.size(); ++i) {
        if (c->points[i].id == wanted)
            return SubObjectId::Make(int(i), SubObjectId::Curve(id), slot);
    }
    return SubObjectId::kNone;
}

void Shape::RemoveHoles()
{
    while (curves.size() > 1) {
        if (ownsCurves)
            delete curves.back();
        curves.pop_back();
    }
    // Ids on the removed curves would address nothing, so only those of curve 0 stay, in their
    // sorted order.
    std::erase_if(selection, [](int32_t id) { return SubObjectId::Curve(id) != 0; });
}

void Shape::Save(PersistStream& stream) const
{
    stream.WriteXform(transform);
    stream.WriteValue(L"NumCurves", std::to_wstring(curves.size()));
    for (const Curve* c : curves)
        c->Write(stream);
}

bool Shape::Load(PersistStream& stream)
{
    DeleteCurves();
    ownsCurves = true;
    selection.clear();
    stream.ReadXform(transform);
    // A transform with "nan" or "inf" in it would place every point nowhere.
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(transform[i])) {
            transform = kIdentityMatrix;
            break;
        }
    // A section without a curve count is a valid empty shape, not a failure.
    if (!stream.ReadValue(L"NumCurves"))
        return true;
    int count = 0;
    if (!ParseCount(L"NumCurves", stream.Value(), SubObjectId::kMaxCurves, count))
        return false;
    curves.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto curve = std::make_unique<Curve>();
        if (!curve->Read(stream)) {
            // Also drops the curves read before the failing one, so a failed load never leaves
            // half an outline.
            DeleteCurves();
            return false;
        }
        if (autoOrient && curve->closed) {
            // Faced as it is built: every rebuild makes the handles of its smooth points anew
            // from the points, and an outline faced by the handles read (a damaged design's, or
            // an older section's, which has none) could face the other way built, be saved so
            // and turn at the next reading. The handles read stay until that rebuild.
            Curve built = *curve;
            built.ComputeAutoHandles();
            // The rebuilt copy decides whether to turn, and the turn is made on the curve as read.
            // Curve 0 is asked for orientation 1, the holes for 0.
            if (built.SetOrientation(i == 0 ? 1 : 0))
                curve->Reverse(true);
        }
        curves.push_back(curve.release());
    }
    return true;
}

void Shape::CopySelectedRuns(std::vector<Curve*>& out) const
{
    if (selection.size() < 2)
        return;
    std::vector<int32_t> sorted = selection;
    std::sort(sorted.begin(), sorted.end());
    for (size_t ci = 0; ci < curves.size(); ++ci) {
        const Curve& curve = *curves[ci];
        const int n = int(curve.points.size());
        std::vector<int> picked;
        for (int32_t id : sorted) {
            if (SubObjectId::Curve(id) == int(ci) && SubObjectId::Slot(id) == slot &&
                SubObjectId::Point(id) < n)
                picked.push_back(SubObjectId::Point(id));
        }
        std::sort(picked.begin(), picked.end());
        picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
        if (picked.size() < 2)
            continue;
        // With every point picked the curve is copied whole, so it keeps its closed flag and end
        // handles.
        if (int(picked.size()) == n) {
            out.push_back(new Curve(curve));
            continue;
        }
        if (curve.closed && picked.back() == n - 1) {
            // Move the trailing run that ends at the last point in front of the rest.
            size_t start = picked.size() - 1;
            // On a closed curve of 6 points with 0, 1, 4, 5 picked, start stops at the entry for 4
            // and the rotation gives 4, 5, 0, 1, one run through the seam.
            while (start > 0 && picked[start - 1] == picked[start] - 1)
                --start;
            std::rotate(picked.begin(), picked.begin() + start, picked.end());
        }
        bool consecutive = true;
        for (size_t k = 1; k < picked.size() && consecutive; ++k) {
            const bool wraps = curve.closed && picked[k - 1] == n - 1 && picked[k] == 0;
            consecutive = picked[k] == picked[k - 1] + 1 || wraps;
        }
        // A selection with a gap, such as 1, 2, 4, yields nothing for this curve; it is not split
        // into separate runs.
        if (!consecutive)
            continue;
        Curve* run = new Curve;
        for (int index : picked)
            run->points.push_back(curve.points[index]);
        CurvePoint& first = run->points.front();
        // The neighbour that shaped the outer side of an end point is not in the run, so the outer
        // handle collapses onto the point. The inner handle stays and keeps the curve's shape.
        if (first.type != CurvePoint::Line) {
            first.type = CurvePoint::BezierCorner;
            first.inHandle = first.position;
        }
        CurvePoint& last = run->points.back();
        if (last.type != CurvePoint::Line) {
            last.type = CurvePoint::BezierCorner;
            last.outHandle = last.position;
        }
        out.push_back(run);
    }
}

// Copies of the curves in world coordinates whose point ids are their SubObjectIds.
static std::vector<Curve*> WorldCopies(const Shape& shape)
{
    std::vector<Curve*> copies;
    CopyCurves(copies, shape.curves);
    for (size_t c = 0; c < copies.size(); ++c) {
        copies[c]->Transform(shape.transform);
        // Index-based ids let a sampled vertex be traced back to its control point, even after
        // holes are merged into the outline.
        for (size_t i = 0; i < copies[c]->points.size(); ++i)
            copies[c]->points[i].id = SubObjectId::Make(int(i), int(c), shape.slot);
    }
    // The caller owns the copies and deletes them.
    return copies;
}

void Shape::Rebuild(int mode, float offset, float maxSegment, bool elevateCopies, float floor,
                    int mask)
{
    for (Curve* c : curves) {
        c->ApplyElevation(transform, mode, offset, heightChannel, heightsDown, floor, mask);
        c->ComputeAutoHandles();
    }
    if (mergeHoles && curves.size() >= 2) {
        std::vector<Curve*> copies = WorldCopies(*this);
        // The copies are already in world space, hence the identity matrix. The elevation mode is
        // used once: here on the control points with elevateCopies, otherwise on the samples in
        // SampleCurve, with the other step given 0.
        for (Curve* c : copies)
            c->ApplyElevation(kIdentityMatrix, elevateCopies ? mode : 0, offset, heightChannel,
                              heightsDown, floor, mask);
        MergeHolesIntoOutline(copies);
        poly.Clear();
        if (!copies.empty())
            poly.SampleCurve(*copies[0], elevateCopies ? 0 : mode, true, maxSegment, 0, floor,
                             false, mask);
        for (Curve* c : copies)
            delete c;
        return;
    }
    // Only the first curve is sampled: its world copy is made in a curve kept for the thread
    // (taken out while in use), which keeps the room of its points: a design of many outlines
    // rebuilds them all.
    poly.Clear();
    if (curves.empty())
        return;
    thread_local Curve spare;
    Curve copy = std::move(spare);
    copy = *curves[0];
    copy.Transform(transform);
    for (size_t i = 0; i < copy.points.size(); ++i)
        copy.points[i].id = SubObjectId::Make(int(i), 0, slot);
    copy.ApplyElevation(kIdentityMatrix, elevateCopies ? mode : 0, offset, heightChannel, heightsDown, floor,
                        mask);
    poly.SampleCurve(copy, elevateCopies ? 0 : mode, true, maxSegment, 0, floor, false, mask);
    spare = std::move(copy);
}

void Shape::RebuildStepped(float offset, bool insertSteps, int samplingOption, float floor)
{
    poly.Clear();
    if (curves.empty())
        return;
    Curve& outline = *curves[0];
    outline.ComputeAutoHandles();
    // Copied after the handles are computed but before the outline is elevated, so the offset is
    // applied once to each.
    Curve copy = outline;
    copy.Transform(transform);
    copy.ApplyElevation(kIdentityMatrix, 0, offset, heightChannel, heightsDown, floor, 0);
    outline.ApplyElevation(transform, 0, offset, heightChannel, heightsDown, floor, 0);
    for (size_t i = 0; i < copy.points.size(); ++i)
        copy.points[i].id = SubObjectId::Make(int(i), 0, slot);

    // Without a usable channel every value reads as 0, no step is ever found, and the whole
    // outline is held at the first point's height.
    const int h = heightChannel >= 0 && heightChannel < 16 ? heightChannel : -1;
    auto channel = [h](const CurvePoint& p) { return h >= 0 ? p.data[h] : 0.0f; };
    auto hold = [h](CurvePoint& p, float y, float v) {
        p.position.y = p.inHandle.y = p.outHandle.y = y;
        if (h >= 0)
            p.data[h] = v;
    };
    std::vector<CurvePoint>& pts = copy.points;
    if (!pts.empty()) {
        float heldY = pts[0].position.y;
        float heldV = channel(pts[0]);
        for (size_t i = 0; i < pts.size(); ++i) {
            hold(pts[i], heldY, heldV);
            if (i + 1 >= pts.size())
                break;
            const float nextV = channel(pts[i + 1]);
            // Compared with the held value, not the previous point's, so small changes add up: 0,
            // 0.04, 0.08 keeps the second point on the first level and starts a new one at the
            // third.
            if (std::fabs(nextV - heldV) < 0.05f)
                continue;
            if (insertSteps) {
                // The step is a copy of the next point at the old height. Going from height 10 to
                // 13, the outline runs level at 10 to the next point's plan position, then rises
                // straight up to 13.
                CurvePoint step = pts[i + 1];
                hold(step, heldY, heldV);
                step.id = -1;
                step.type = CurvePoint::BezierCorner;
                pts.insert(pts.begin() + i + 1, step);
                // Skips the inserted step, so that i + 1 is again the point that starts the new
                // level.
                ++i;
            }
            heldY = pts[i + 1].position.y;
            heldV = nextV;
        }
        // The closing edge needs a level too: the first point is repeated at the last held height,
        // and the curve is opened so that sampling adds no sloping edge back to the start.
        if (insertSteps && copy.closed) {
            CurvePoint first = pts.front();
            hold(first, pts.back().position.y, channel(pts.back()));
            pts.push_back(first);
            copy.closed = false;
        }
    }
    // Mode 0, because the heights are already final.
    poly.SampleCurve(copy, 0, true, kNone, samplingOption, floor, false, 0);
}
