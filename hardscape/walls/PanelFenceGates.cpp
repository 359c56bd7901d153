// The panel fence's side of its gates: the list of gates, where a gate stands on a segment,
// stretched to its width and the fence's height, and the re-placing after the line changed.
#include "core/Mat4.h"
#include "hardscape/buildings/HostLink.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FenceBuilder.h"
#include "hardscape/walls/PanelFence.h"
#include "hardscape/walls/PanelFenceGate.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kEndClearance = 2.0f;

int FindPoint(const Shape& shape, int id)
{
    if (shape.curves.empty())
        return -1;
    const std::vector<CurvePoint>& points = shape.curves[0]->points;
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i].id == id)
            return int(i);
    return -1;
}

PanelFenceGate* LiveGate(const ObjectHandle& handle)
{
    Object* o = Object::FromHandle(handle);
    return o && o->IsKindOf(PanelFenceGate::kClassId) ? static_cast<PanelFenceGate*>(o) : nullptr;
}

} // namespace

void PanelFence::AddGate(const Object* gate) { AddToGateList(*this, Gates, gate); }

void PanelFence::RemoveGate(const Object* gate) { RemoveFromGateList(*this, Gates, gate); }

bool PanelFence::GetGateMatrix(Mat4& matrix, HostLink& link, float gateWidth, float naturalWidth) const
{
    matrix = kIdentityMatrix;
    const int j = FindPoint(m_shape, link.ID);
    const int count = m_shape.curves.empty() ? 0 : int(m_shape.curves[0]->points.size());
    if (j < 0 || j >= count - 1)
        return false;
    const std::vector<CurvePoint>& points = m_shape.curves[0]->points;
    Vec3 p0 = m_shape.ToWorld(points[size_t(j)].position);
    Vec3 p1 = m_shape.ToWorld(points[size_t(j + 1)].position);
    p0.y = p1.y = 0.0f;
    Vec3 dir{p1.x - p0.x, 0.0f, p1.z - p0.z};
    const float L = Length(dir);
    // A segment without length has no direction and no fraction: no place on it, and the
    // link's fraction stays as it was.
    if (!(L > 1e-5f) || !std::isfinite(L) || !std::isfinite(gateWidth))
        return false;
    dir = dir * (1.0f / L);
    const Vec3 perp{-dir.z, 0.0f, dir.x};
    Mat4 orient;
    Mat4Orient(orient, p0, p0 + perp, {0, 1, 0});
    float F = L * (std::isfinite(link.Dist) ? link.Dist : 0.0f);
    const float h = gateWidth * 0.5f;
    const float c = h + kEndClearance;
    if (c > F) {
        F = std::min(L, c);
        link.Dist = F / L;
    }
    if (F > L - c) {
        F = std::max(0.0f, L - c);
        link.Dist = F / L;
    }
    const float natural = naturalWidth >= 1.0f ? naturalWidth : 1.0f;
    const float tall = NaturalHeight >= 1.0f ? NaturalHeight : 1.0f;
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, gateWidth / natural, Height / tall, 1.0f);
    Mat4Translate(m, F, 0.0f, 0.0f);
    Mat4Multiply(m, orient);
    float base = BaseHeight;
    if (!IsAbsoluteElevation()) {
        for (float x : {-h, 0.0f, h}) {
            Vec3 p{x, 0.0f, 0.0f};
            Mat4TransformPoints(m, &p, 1);
            base = std::max(base, std::max(FenceBuilder::GetGroundHeight(p), BaseHeight));
        }
    }
    Mat4Translate(m, 0.0f, base, 0.0f);
    matrix = m;
    return true;
}

void PanelFence::UpdateGates()
{
    for (const ObjectHandle& handle : std::vector<ObjectHandle>(Gates))
        if (PanelFenceGate* gate = LiveGate(handle))
            gate->SetTransform(gate->GetTransform());
}

void PanelFence::CollectAttached(std::vector<Object*>& list, int which) const
{
    if (which != -1) {
        AddDependents(list, which);
        return;
    }
    for (const ObjectHandle& handle : Gates) {
        PanelFenceGate* gate = LiveGate(handle);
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

void PanelFence::AddDependents(std::vector<Object*>& list, int subObjectId) const
{
    AddHostedObjects(list, subObjectId, PanelFenceGate::kClassId);
}

int PanelFence::InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record)
{
    const int id = OutlineHolder<Object>::InsertShapePoint(position, edgeId, record);
    MarkChanged(1);
    UpdateGates();
    MarkChanged(1);
    return id;
}

void PanelFence::UndoInsertShapePoint(const PointInsertRecord& record)
{
    OutlineHolder<Object>::UndoInsertShapePoint(record);
    MarkChanged(1);
    UpdateGates();
    MarkChanged(1);
}

void PanelFence::DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records)
{
    OutlineHolder<Object>::DeleteShapePoints(ids, records);
    MarkChanged(1);
    UpdateGates();
    MarkChanged(1);
}

void PanelFence::ReinsertShapePoints(const std::vector<PointDeleteRecord>& records)
{
    OutlineHolder<Object>::ReinsertShapePoints(records);
    MarkChanged(1);
    UpdateGates();
    MarkChanged(1);
}

float FindFencePoint(const PanelFence& fence, const Vec3& point, HostLink* link, SnapEngine* engine, Vec3* nearest)
{
    return FindFenceLinePoint(fence, point, link, DesignSettings().SnapEnabled ? engine : nullptr, nearest);
}
