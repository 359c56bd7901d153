// The Object operations that forward point editing to the object's editable outline, and the
// placement of dependent objects on their hosts' outlines.
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "objects/ObjectListOwner.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/PropList.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "ui/ShapePropDlg.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeSubObjectInfo.h"
#include "shape/SubObjectId.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

// Point data up to this value counts as zero in the lock test of CanDeletePoints.
constexpr float kTolerance = 1e-5f;
// A dependent object stands on an outline edge when it lies this close to it in the plan.
constexpr float kOnEdgeDistance = 1.0f;

// Curve points are kept in the shape's own space, while object positions are in the world. Each
// point is brought over here before a distance is measured; the local copy is needed because the
// transform works in place.
Vec3 WorldPoint(const Shape& shape, const Vec3& local)
{
    Vec3 p = local;
    Mat4TransformPoints(shape.transform, &p, 1);
    return p;
}

// Dropping y from all three points makes this a distance in the plan: p (0, 5, 3) against an edge
// from (-1, 0, 0) to (1, 0, 0) gives 3, whatever the heights. The points come by value, so the
// caller's stay as they were.
float PlanDistanceToSegment(Vec3 p, Vec3 a, Vec3 b)
{
    p.y = a.y = b.y = 0;
    Vec3 nearest;
    ClosestPointOnSegment(nearest, p, a, b);
    return Length(nearest - p);
}

// Plan distance from p to the edge that starts at point `point` of the curve, in the world.
float DistanceToEdge(const Shape& shape, const Curve& curve, int point, const Vec3& p)
{
    const int n = int(curve.points.size());
    // A closed curve of n points has n edges, an open one n - 1. With n = 4, point 3 starts an
    // edge only when the curve is closed, and (3 + 1) % 4 then leads it back to point 0.
    if (point < 0 || point >= n || (!curve.closed && point == n - 1))
        return kNone;
    return PlanDistanceToSegment(p, WorldPoint(shape, curve.points[point].position),
                                 WorldPoint(shape, curve.points[(point + 1) % n].position));
}

// The nearest edge of any curve decides. Points that start no edge yield kNone, which is also the
// result for a shape without curves.
float DistanceToOutline(const Shape& shape, const Vec3& p)
{
    float best = kNone;
    for (const Curve* c : shape.curves)
        for (int k = 0; k < int(c->points.size()); ++k)
            best = std::min(best, DistanceToEdge(shape, *c, k, p));
    return best;
}

} // namespace

bool Object::HasEditableShape() const
{
    const Shape* shape = GetShape();
    return shape && shape->slot == 0;
}

bool Object::HasSelectedShapePart() const
{
    // Objects edited by points of their own (custom models) answer editable without a shape.
    const Shape* shape = GetShape();
    if (!HasEditableShape() || !shape || shape->curves.empty())
        return false;
    // Each curve needs at least one selected point of its own. With two curves and points selected
    // on the first alone, the second finds none and the answer is false.
    for (size_t c = 0; c < shape->curves.size(); ++c) {
        const bool any = std::any_of(shape->selection.begin(), shape->selection.end(),
                                     [&](int32_t id) { return SubObjectId::Curve(id) == int(c); });
        if (!any)
            return false;
    }
    return true;
}

// Appends to the list without clearing it, curve by curve and point by point. The ids carry the
// shape's slot, which IsSubObjectSelected compares.
void Object::ListSubObjects(std::vector<int>& ids) const
{
    const Shape* shape = GetShape();
    if (!shape)
        return;
    for (size_t c = 0; c < shape->curves.size(); ++c)
        for (size_t p = 0; p < shape->curves[c]->points.size(); ++p)
            ids.push_back(SubObjectId::Make(int(p), int(c), shape->slot));
}

bool Object::IsSubObjectSelected(int id) const
{
    const Shape* shape = GetShape();
    if (!shape || SubObjectId::Slot(id) != shape->slot)
        return false;
    // The search works only while the selection is kept in ascending order. Its entries are
    // compared without a slot, so the slot has to be matched beforehand; otherwise the same point
    // of another slot would pass as selected.
    return std::binary_search(shape->selection.begin(), shape->selection.end(),
                              SubObjectId::PointOnly(id));
}

// Changing the selection does not mark the object as changed, unlike the edits of the outline
// below.
void Object::ToggleSubObjectSelected(int id, bool on)
{
    if (Shape* shape = GetShape())
        shape->ToggleSelected(id, on);
}

void Object::ClearSubObjectSelection()
{
    if (Shape* shape = GetShape())
        shape->selection.clear();
}

std::unique_ptr<ShapeSubObjectInfo> Object::NewSubObjectInfo(int id) const
{
    const Shape* shape = GetShape();
    return shape ? shape->NewSubObjectInfo(id) : nullptr;
}

// The object is marked only when the shape accepts the record, so a refused one leaves no trace on
// the change state.
bool Object::SetSubObjectInfo(const ShapeSubObjectInfo& record)
{
    Shape* shape = GetShape();
    if (!shape || !shape->SetSubObjectInfo(record))
        return false;
    MarkChanged(1);
    return true;
}

// Without a shape the method returns early and leaves the out record as the caller passed it.
void Object::MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                           bool rotateHandles)
{
    Shape* shape = GetShape();
    if (!shape)
        return;
    shape->MoveSubObject(matrix, original, out, rotateHandles);
    MarkChanged(1);
}

int Object::InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record)
{
    Shape* shape = GetShape();
    if (!shape) {
        // Clears what an earlier insertion may have left in the caller's record, so that it is not
        // taken for the result of this call.
        record = PointInsertRecord();
        return SubObjectId::kNone;
    }
    const int start = shape->InsertPoint(position, edgeId, record);
    if (start != SubObjectId::kNone)
        MarkChanged(1);
    return start;
}

void Object::UndoInsertShapePoint(const PointInsertRecord& record)
{
    Shape* shape = GetShape();
    // An id of kNone belongs to an insertion that added nothing, so there is nothing to take back
    // and no change to mark.
    if (!shape || record.id == SubObjectId::kNone)
        return;
    shape->UndoInsertPoint(record);
    MarkChanged(1);
}

bool Object::CanDeletePoints(const std::vector<int>& ids) const
{
    const Shape* shape = GetShape();
    if (!shape)
        return false;
    if (shape->lockChannel >= 0 && shape->lockChannel < 16) {
        for (int id : ids) {
            const Curve* c = shape->CurveOf(id);
            const int point = SubObjectId::Point(id);
            if (c && point < int(c->points.size()) && c->points[point].data[shape->lockChannel] > kTolerance)
                return false;
        }
    }
    // With 5 points and a minimum of 3, two ids pass (5 - 2 = 3) and three do not. The size of the
    // list is what counts, so each point should be listed once.
    return shape->CountPoints() - int(ids.size()) >= shape->minPoints;
}

// The lock and minimum rules are not tested here; callers ask CanDeletePoints for them. The
// records filled in are what ReinsertShapePoints needs to put the points back.
void Object::DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records)
{
    Shape* shape = GetShape();
    if (!shape)
        return;
    shape->DeletePoints(std::vector<int32_t>(ids.begin(), ids.end()), &records);
    MarkChanged(1);
}

void Object::ReinsertShapePoints(const std::vector<PointDeleteRecord>& records)
{
    Shape* shape = GetShape();
    if (!shape)
        return;
    shape->ReinsertPoints(records);
    MarkChanged(1);
}

void Object::CyclePointFlag(int channel, int id)
{
    Shape* shape = GetShape();
    if (!shape)
        return;
    shape->CyclePointData(channel, id, 0.0f, 1.0f);
    MarkChanged(1);
}

void Object::GetSplitIds(int id, std::vector<int>& after, std::vector<int>& before) const
{
    after.clear();
    before.clear();
    // Both lists were cleared above, so an object without a shape returns them empty rather than
    // with the caller's old ids.
    if (const Shape* shape = GetShape()) {
        std::vector<int32_t> a, b;
        shape->SplitIds(id, a, b);
        after.assign(a.begin(), a.end());
        before.assign(b.begin(), b.end());
    }
}

bool Object::CanSplitAt(int id) const
{
    const Shape* shape = GetShape();
    if (!shape || shape->curves.empty() || shape->curves[0]->closed || SubObjectId::Slot(id) != 0)
        return false;
    const Curve* c = shape->CurveOf(id);
    const int point = SubObjectId::Point(id);
    // Only inner points qualify, since a cut at an end would leave nothing on one side: of 4
    // points, 1 and 2 can be split at, 0 and 3 cannot.
    return c && point > 0 && point < int(c->points.size()) - 1;
}

bool Object::CanConnect(int id, const Object* other, int otherId) const
{
    const Shape* own = GetShape();
    const Shape* theirs = other ? other->GetShape() : nullptr;
    if (!own || !theirs || other == this || own->curves.empty() || theirs->curves.empty())
        return false;
    // An end is the first or last point of the shape's first curve, which must be open. At least
    // two points are required so that the two ends are different points.
    auto isEnd = [](const Shape& shape, int32_t pointId) {
        const Curve& curve = *shape.curves[0];
        const int n = int(curve.points.size());
        const int point = SubObjectId::Point(pointId);
        return !curve.closed && n >= 2 && SubObjectId::Slot(pointId) == shape.slot &&
               SubObjectId::Curve(pointId) == 0 && (point == 0 || point == n - 1);
    };
    return isEnd(*own, id) && isEnd(*theirs, otherId);
}

// An object without an outline ignores the call and is not marked. The class id plays no part
// here.
void Object::TakeShape(const Shape& shape, int /*classId*/)
{
    if (Shape* own = GetShape()) {
        own->SetCurves(shape);
        MarkChanged(1);
    }
}

void Object::TransformShape(const Mat4& matrix)
{
    if (Shape* shape = GetShape())
        shape->Transform(matrix);
    // This stands outside the test, so an object without a shape is marked as changed too.
    MarkChanged(1);
}

ObjectAttachment Object::GetHostAttachment() const
{
    ObjectAttachment where;
    where.host = m_host;
    const Vec3 p = GetPosition();
    where.position[0] = p.x;
    where.position[1] = p.y;
    where.position[2] = p.z;
    return where;
}

// Picks the host whose outline runs nearest, in the plan, to the recorded position; the object's
// present position and the recorded host are not consulted. When no outline lies within
// maxDistance the object ends up with no host.
void Object::Rehost(const ObjectAttachment& where, const std::vector<Object*>& hosts, float maxDistance)
{
    const Vec3 p{where.position[0], where.position[1], where.position[2]};
    Object* best = nullptr;
    float bestDistance = maxDistance;
    for (Object* host : hosts) {
        const Shape* shape = host ? host->GetShape() : nullptr;
        if (!shape)
            continue;
        const float d = DistanceToOutline(*shape, p);
        // Equality counts, so an outline exactly at maxDistance is accepted and a tie goes to the
        // later host: distances 4, 7 and 4 with a limit of 10 select the third.
        if (d <= bestDistance) {
            bestDistance = d;
            best = host;
        }
    }
    const ObjectHandle handle = best ? best->Handle() : kNoHandle;
    SetHost(&handle);
}

// With -1 as the sub-object, all objects of the class that are linked to this host are added. With
// a point id, only those standing close to the edge that starts at that point are; an id that
// names no curve adds none.
void Object::AddHostedObjects(std::vector<Object*>& list, int subObjectId, int classId) const
{
    const ObjectListOwner* design = ListOwner();
    if (!design)
        return;
    const Shape* shape = GetShape();
    const Curve* curve = shape && subObjectId != -1 ? shape->CurveOf(subObjectId) : nullptr;
    for (Object* o : design->Objects()) {
        if (o == this || !(o->GetHostLink() == Handle()) || !o->IsKindOf(classId))
            continue;
        if (subObjectId != -1) {
            if (!curve || DistanceToEdge(*shape, *curve, SubObjectId::Point(subObjectId), o->GetPosition()) >
                              kOnEdgeDistance)
                continue;
        }
        // The list may already hold objects from an earlier call. One near a corner is close to
        // both edges there and must still appear once.
        if (std::find(list.begin(), list.end(), o) == list.end())
            list.push_back(o);
    }
}

bool Object::IsMainShape() const
{
    const Shape* shape = GetShape();
    return shape && shape->slot == 0;
}

bool Object::HasCopyableSelection() const
{
    if (!IsMainShape())
        return false;
    // The runs are new curves that belong to this method, so they are deleted below once the test
    // has looked at them.
    std::vector<Curve*> runs;
    GetShape()->CopySelectedRuns(runs);
    // A single run may be open or closed, but several must all be closed: one closed run plus one
    // open run is refused. The test for an empty list is needed because all_of answers true for
    // it.
    const bool copyable =
        runs.size() == 1 || (!runs.empty() && std::all_of(runs.begin(), runs.end(), [](const Curve* c) { return c->closed; }));
    for (Curve* c : runs)
        delete c;
    return copyable;
}

int Object::CountShapePoints() const
{
    const Shape* shape = GetShape();
    return shape ? shape->CountPoints() : 0;
}

int Object::GetMinPoints() const
{
    const Shape* shape = GetShape();
    return shape ? shape->minPoints : 0;
}

void Object::OffsetShape(const Shape& source, float distance)
{
    Shape* shape = GetShape();
    if (!shape || !CanOffsetShape())
        return;
    // Starting from the source each time keeps distances from adding up: a call with 5 and then
    // one with 8 on the same source gives an offset of 8, not 13. A distance of 0 restores the
    // source's curves.
    shape->CopyFrom(source, source.slot);
    if (distance != 0)
        shape->OffsetCurves(distance);
    MarkChanged(1);
}

namespace OutlineRows {
namespace {
// Row types, not property ids: NewPanel recognises the rows by them.
constexpr int kTitleRow = 0, kToggleRow = 11, kCurveTypeRow = 23, kShapeOptionsRow = 25, kCurveCommandsRow = 29;
constexpr int kEditPointsText = 6286;

bool EditPointsMode() { return TheDesignHost().EditPointsMode(); }
}  // namespace

// The object must have a shape, since it is dereferenced for the curve type. The title row is
// added only to an empty list, so rows already there keep their own heading.
void Add(const Object& object, PropList& props)
{
    if (props.empty()) {
        int nameId = 0;
        object.GetDescription(nameId);
        std::wstring title = nameId ? LoadStringWithArg(6445, static_cast<uint32_t>(nameId)) : object.ClassName();
        props.Set(Prop(kTitle, std::move(title), kTitleRow, {}, {}, {}, 0, 0));
    }
    props.Set(Prop(kEditPoints, StringTable::Text(kEditPointsText), kToggleRow, {}, {}, {}, 0, 0));
    props.Set(Prop(kShapeOptions, {}, kShapeOptionsRow, {}, {}, {}, 0, 0));
    std::wstring type;
    Get(*object.GetShape(), kCurveType, type, nullptr);
    props.Set(Prop(kCurveType, std::move(type), kCurveTypeRow, StringTable::Text(6121), L"1", {}, 0, 0));
}

bool Set(Shape& shape, int id, const std::wstring& value, const PropUndoData* undo)
{
    if (id != kCurveType)
        return false;
    static_assert(std::is_trivially_copyable_v<PointTypeRecord>);
    // An undo blob that is present but empty is treated like none, and the value alone then
    // decides.
    if (undo && !undo->empty() && !(*undo)[0].empty()) {
        // Every point's type as it was: only a blob of whole records is taken.
        const std::vector<uint8_t>& blob = (*undo)[0];
        if (blob.size() % sizeof(PointTypeRecord) != 0)
            return false;
        std::vector<PointTypeRecord> records(blob.size() / sizeof(PointTypeRecord));
        // Copying the bytes into real records avoids reading them through a misaligned pointer;
        // the assertion above guarantees that such a copy is valid.
        std::memcpy(records.data(), blob.data(), blob.size());
        return shape.SetCurveTypeProperty(value, &records, EditPointsMode());
    }
    return shape.SetCurveTypeProperty(value, nullptr, EditPointsMode());
}

// The counterpart of Set: entry 0 of the undo data receives the point types as raw bytes, in the
// form Set reads back. The data grows only when it has no entries, so later entries survive.
bool Get(const Shape& shape, int id, std::wstring& value, PropUndoData* undo)
{
    if (id != kCurveType)
        return false;
    std::vector<PointTypeRecord> records;
    shape.GetCurveTypeProperty(EditPointsMode(), value, records);
    if (undo) {
        if (undo->empty())
            undo->resize(1);
        auto& blob = (*undo)[0];
        blob.resize(records.size() * sizeof(PointTypeRecord));
        if (!records.empty())
            std::memcpy(blob.data(), records.data(), blob.size());
    }
    return true;
}

// Only the first selected object is asked for its rows, and -1 stands for a row not found. The
// toggle row is required for a panel; the other two may be missing.
std::unique_ptr<PropDlg> NewPanel(const std::vector<Object*>& selection)
{
    int toggle = -1, curveType = -1, curveCommands = -1;
    if (!selection.empty()) {
        PropList rows;
        selection.front()->GetProps(rows);
        for (const Prop& row : rows) {
            // Other toggles can share this row type, so the text has to match as well. For each
            // kind the first match wins.
            if (row.type == kToggleRow && toggle == -1 && EqualNoCase(row.value, StringTable::Text(kEditPointsText)))
                toggle = row.id;
            else if (row.type == kCurveTypeRow && curveType == -1)
                curveType = row.id;
            else if (row.type == kCurveCommandsRow && curveCommands == -1)
                curveCommands = row.id;
        }
    }
    if (toggle == -1)
        return nullptr;
    auto panel = std::make_unique<ShapePropDlg>();
    panel->InitForSelection(selection, -1, -1, toggle, curveType, curveCommands);
    return panel;
}
}  // namespace OutlineRows
