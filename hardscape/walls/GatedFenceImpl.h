/*
 * Keeps the gates hung on a fence in step with its line, and passes drawing, picking and moving on
 * to the fence's model and the shared line helpers. Gates are held as handles and looked up again
 * at each use, so one that has left the design is passed over. An edit of the line changes the
 * outline first and places the gates afterwards, since a gate's place is worked out from the
 * line's points. The casts to Self reach the derived fence's own models, Elevation and BaseHeight
 * without virtual calls, so Self has to be the class that derives from this template.
 */
#pragma once

// The fences' shared operations as their gates' host, for the two fence files that instantiate
// them.
#include "hardscape/walls/GatedFence.h"

#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "hardscape/buildings/HostLink.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FenceValues.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <algorithm>
#include <cmath>

template <class Self, class Gate>
Gate* GatedFence<Self, Gate>::LiveGate(const ObjectHandle& handle)
{
    // A handle can outlive its gate or name an object of another kind. The class is checked before
    // the cast, and both cases give null, which callers must test.
    Object* o = Object::FromHandle(handle);
    return o && o->IsKindOf(Gate::kClassId) ? static_cast<Gate*>(o) : nullptr;
}

template <class Self, class Gate>
void GatedFence<Self, Gate>::AddGate(const Object* gate)
{
    const ObjectHandle handle = gate ? gate->Handle() : kNoHandle;
    if (std::find(Gates.begin(), Gates.end(), handle) != Gates.end())
        return;
    Gates.push_back(handle);
    // While the fence or the gate is being edited the list still changes, but the fence is not
    // marked.
    if (!IsEditing() && !(gate && gate->IsEditing()))
        MarkChanged(1);
}

template <class Self, class Gate>
void GatedFence<Self, Gate>::RemoveGate(const Object* gate)
{
    const ObjectHandle handle = gate ? gate->Handle() : kNoHandle;
    const auto at = std::find(Gates.begin(), Gates.end(), handle);
    if (at == Gates.end())
        return;
    Gates.erase(at);
    if (!IsEditing() && !(gate && gate->IsEditing()))
        MarkChanged(1);
}

template <class Self, class Gate>
void GatedFence<Self, Gate>::UpdateGates()
{
    // Setting a gate's own transform again makes it find its place on the changed line. The loop
    // runs over a copy because a gate may add or remove itself through AddGate or RemoveGate
    // meanwhile, which would invalidate iterators into Gates.
    for (const ObjectHandle& handle : std::vector<ObjectHandle>(Gates))
        if (Gate* gate = LiveGate(handle))
            gate->SetTransform(gate->GetTransform());
}

template <class Self, class Gate>
void GatedFence<Self, Gate>::CollectAttached(std::vector<Object*>& list, int which) const
{
    // A particular sub-object is answered by the hosted objects alone; the Gates list is consulted
    // just for -1, the whole fence.
    if (which != -1) {
        AddDependents(list, which);
        return;
    }
    // Listed gates that have lost their host stay behind. The search before each push keeps a gate
    // from being collected twice, whether the caller's list, Gates or the hosted objects name it.
    for (const ObjectHandle& handle : Gates) {
        Gate* gate = LiveGate(handle);
        if (gate && gate->HasHost() && std::find(list.begin(), list.end(), gate) == list.end())
            list.push_back(gate);
    }
    // Gates that hang on the fence but have not announced themselves yet come along too.
    std::vector<Object*> hosted;
    AddDependents(hosted, -1);
    for (Object* o : hosted)
        if (std::find(list.begin(), list.end(), o) == list.end())
            list.push_back(o);
}

template <class Self, class Gate>
void GatedFence<Self, Gate>::AddDependents(std::vector<Object*>& list, int subObjectId) const
{
    AddHostedObjects(list, subObjectId, Gate::kClassId);
}

template <class Self, class Gate>
void GatedFence<Self, Gate>::TurnGatesOver(const Mat4& matrix)
{
    std::vector<Object*> gates;
    CollectChildren(gates, -1);
    for (Object* gate : gates)
        gate->TransformChild(matrix);
}

template <class Self, class Gate>
int GatedFence<Self, Gate>::InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record)
{
    // The base class changes the points before UpdateGates runs, or the gates would be placed on
    // the old line. The fence is marked again afterwards because the gates have moved since the
    // first mark. The three point edits below keep the same order.
    const int id = OutlineHolder<Object>::InsertShapePoint(position, edgeId, record);
    MarkChanged(1);
    UpdateGates();
    MarkChanged(1);
    return id;
}

template <class Self, class Gate>
void GatedFence<Self, Gate>::UndoInsertShapePoint(const PointInsertRecord& record)
{
    OutlineHolder<Object>::UndoInsertShapePoint(record);
    MarkChanged(1);
    UpdateGates();
    MarkChanged(1);
}

template <class Self, class Gate>
void GatedFence<Self, Gate>::DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records)
{
    OutlineHolder<Object>::DeleteShapePoints(ids, records);
    MarkChanged(1);
    UpdateGates();
    MarkChanged(1);
}

template <class Self, class Gate>
void GatedFence<Self, Gate>::ReinsertShapePoints(const std::vector<PointDeleteRecord>& records)
{
    OutlineHolder<Object>::ReinsertShapePoints(records);
    MarkChanged(1);
    UpdateGates();
    MarkChanged(1);
}

template <class Self, class Gate>
bool GatedFence<Self, Gate>::GateSegmentFrame(const HostLink& link, Mat4& orient, float& length, int& segment,
                                              int& pointCount) const
{
    // segment and pointCount are set before the first return, so a caller can read them after a
    // failure too: segment is -1 if the link's point is not on the first curve.
    segment = -1;
    pointCount = m_shape.curves.empty() ? 0 : int(m_shape.curves[0]->points.size());
    if (pointCount > 0) {
        const std::vector<CurvePoint>& points = m_shape.curves[0]->points;
        for (size_t i = 0; i < points.size(); ++i)
            if (points[i].id == link.ID) {
                segment = int(i);
                break;
            }
    }
    // A segment is named by its first point, so the last point names none. With four points,
    // indices 0 to 2 pass and 3 is refused.
    if (segment < 0 || segment >= pointCount - 1)
        return false;
    const std::vector<CurvePoint>& points = m_shape.curves[0]->points;
    Vec3 p0 = m_shape.ToWorld(points[size_t(segment)].position);
    Vec3 p1 = m_shape.ToWorld(points[size_t(segment + 1)].position);
    // Heights are dropped before measuring. World points (0, 2, 0) and (3, 9, 4) give a length of
    // 5, not the 8.6 of the sloping line.
    p0.y = p1.y = 0.0f;
    Vec3 dir{p1.x - p0.x, 0.0f, p1.z - p0.z};
    // Written even when the segment is then refused. The negated comparison below also catches
    // NaN, and the second test catches infinity; both would spoil the division.
    length = Length(dir);
    // A segment without length has no direction and no fraction: no place on it, and the
    // link's fraction stays as it was.
    if (!(length > 1e-5f) || !std::isfinite(length))
        return false;
    dir = dir * (1.0f / length);
    // A quarter turn in plan: direction (1, 0, 0) gives (0, 0, 1). The frame is aimed along this
    // perpendicular, which leaves its x axis on the segment.
    const Vec3 perp{-dir.z, 0.0f, dir.x};
    Mat4Orient(orient, p0, p0 + perp, {0, 1, 0});
    return true;
}

template <class Self, class Gate>
void GatedFence<Self, Gate>::DrawShadow()
{
    if (Model* model = static_cast<Self&>(*this).GetFenceModel())
        model->DrawShadow(this);
}

template <class Self, class Gate>
void GatedFence<Self, Gate>::DrawPlanShadow(PlanShadows& shadows)
{
    if (Model* model = static_cast<Self&>(*this).GetFenceModel())
        model->DrawPlanShadow(shadows);
}

template <class Self, class Gate>
void GatedFence<Self, Gate>::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = static_cast<const Self&>(*this).GetFenceModel())
        models.push_back(model);
}

template <class Self, class Gate>
Vec3 GatedFence<Self, Gate>::GetMovePivot() const
{
    return FenceMovePivot(GetBounds3D(), static_cast<const Self&>(*this).Elevation);
}

template <class Self, class Gate>
void GatedFence<Self, Gate>::Translate(const Mat4& reference, const Vec3& pivot, const Vec3& offset, bool heightOnly,
                                       bool snap)
{
    TranslateFenceLine(*this, static_cast<Self&>(*this).Elevation, reference, pivot, offset, heightOnly, snap);
}

template <class Self, class Gate>
void GatedFence<Self, Gate>::IntersectRay(PickQuery& query)
{
    // In mode 1 the outline is offered first and the model is still tried after it.
    if (query.Mode == 1)
        PickFenceOutlineBesideGates(*this, m_shape, query);
    const Self& fence = static_cast<const Self&>(*this);
    Model* model = (query.Mode == 1 || query.Mode == 3) ? fence.GetPickModel() : fence.GetFenceModel();
    if (model)
        // The triangles, never the bounds: a long fence's box would take every click near it.
        model->Pick(query, this, 0);
}

template <class Self, class Gate>
PropList& GatedFence<Self, Gate>::DefaultProps()
{
    // A static inside a template member exists once per instantiation, so the two fence kinds
    // never share rows.
    static PropList table;
    return table;
}

template <class Self, class Gate>
bool GatedFence<Self, Gate>::BeginDefaultRows(int nameId)
{
    constexpr int kTitleRowType = 0;
    PropList& table = DefaultProps();
    // The false result tells the fence to skip its own rows as well, so repeated calls leave the
    // table alone.
    if (!table.empty())
        return false;
    table.Set(Prop(11, fencevalues::Fill(6438, StringTable::Text(uint32_t(nameId))), kTitleRowType, {}, {}, {}, 0, 0));
    // The base table must be filled before its rows are copied. Its title rows are left out so
    // that the fence's title stands alone.
    Object::InitDefaultProps();
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kTitleRowType)
            table.Set(row);
    return true;
}

template <class Self, class Gate>
void GatedFence<Self, Gate>::TakeFenceLine(const Shape& shape)
{
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.autoOrient = false;
    while (m_shape.curves.size() > 1) {
        // The shape holds its curves by plain pointers, so each extra one is deleted before its
        // entry goes.
        delete m_shape.curves.back();
        m_shape.curves.pop_back();
    }
    if (!m_shape.curves.empty()) {
        // The curve is opened before its points are typed, so whatever points the opening leaves
        // all end as Line.
        Curve& curve = *m_shape.curves[0];
        if (curve.closed)
            curve.SetClosed(false, true);
        for (CurvePoint& p : curve.points)
            p.type = CurvePoint::Line;
    }
}

template <class Self, class Gate>
float GatedFence<Self, Gate>::LowestLinePoint() const
{
    // Without sampled points there are no bounds to take a minimum from.
    return m_shape.poly.points.empty() ? 0.0f : Box3Min(m_shape.poly.GetBounds()).y;
}

template <class Self, class Gate>
bool GatedFence<Self, Gate>::RebuildLineAtElevation(float maxElevation)
{
    // Done before the elevation test, so the corners are straight even when false is returned and
    // the fence lays the line itself.
    for (Curve* c : m_shape.curves)
        for (CurvePoint& p : c->points)
            p.type = CurvePoint::Line;
    if (!IsAbsoluteElevation())
        return false;
    Self& fence = static_cast<Self&>(*this);
    // The clamp affects the built line and not the stored value: with a limit of 100, an Elevation
    // of 250 builds at 100 and stays 250. BaseHeight is read afterwards because it comes from the
    // freshly sampled points.
    m_shape.Rebuild(0, std::clamp(fence.Elevation, -maxElevation, maxElevation));
    fence.BaseHeight = LowestLinePoint();
    return true;
}

template <class Self, class Gate>
void GatedFence<Self, Gate>::KeepLiveGates()
{
    // The index advances only past a kept gate, since erasing moves the next handle into the same
    // place. With a dead handle at 1 of three, the third moves to 1 and is tested next.
    for (size_t i = 0; i < Gates.size();) {
        Object* o = Object::FromHandle(Gates[i]);
        if (o && o->IsKindOf(Gate::kClassId)) {
            o->MarkChanged(2);
            ++i;
        } else {
            Gates.erase(Gates.begin() + long(i));
        }
    }
}
