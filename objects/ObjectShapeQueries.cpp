// The outline's positions, picks, corner rounding and snapping, forwarded to the shape.
#include "objects/Object.h"

#include "core/Mat4.h"
#include "core/Rect2.h"
#include "core/ScreenRect.h"
#include "core/Vec3.h"
#include "core/Vec3d.h"
#include "objects/FilletHandle.h"
#include "objects/ShapePointRect.h"
#include "render/DrawSprite.h"
#include "shape/ArcRecord.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/SnapEngine.h"
#include "shape/SubObjectId.h"

#include <cmath>

// Without a shape the origin is returned, which a caller cannot tell from a point that really lies
// there.
Vec3 Object::GetSubObjectPosition(int id) const
{
    Vec3 position{0, 0, 0};
    if (const Shape* shape = GetShape())
        shape->GetSubObjectPosition(position, id);
    return position;
}

void Object::DrawSubObjectMarkers(const std::vector<int>& subObjectIds)
{
    for (int id : subObjectIds)
        DrawSelectedControlPointSprite(GetSubObjectPosition(id), 0);
}

Rect2 Object::GetSubObjectScreenRect(const RenderContext& view, int id) const
{
    const Shape* shape = GetShape();
    return shape ? ShapePointScreenRect(*shape, view, id) : kEmptyRect2;
}

// An id that names no curve, or a point beyond its curve, gives the empty rectangle. The identity
// matrix below means the position is projected just as the shape returned it.
Rect2 ShapePointScreenRect(const Shape& shape, const RenderContext& view, int id)
{
    Rect2 rect = kEmptyRect2;
    const Curve* curve = shape.CurveOf(id);
    const int point = SubObjectId::Point(id);
    if (!curve || point < 0 || point >= int(curve->points.size()))
        return rect;
    Vec3 position;
    shape.GetSubObjectPosition(position, id);
    Rect2AddProjectedPoints(rect, kIdentityMatrix, &position, 1, sizeof(Vec3), view);
    return rect;
}

bool Object::GetEdgeMidpoint(int first, int second, Vec3& position) const
{
    const Shape* shape = GetShape();
    return shape && shape->EdgeMidpoint(first, second, position);
}

void Object::PickPoint(PickQuery& query)
{
    if (const Shape* shape = GetShape())
        shape->PickPoint(query, this);
}

void Object::PickOutline(PickQuery& query)
{
    if (const Shape* shape = GetShape())
        shape->PickOutline(query, this);
}

void Object::PickEdge(PickQuery& query)
{
    if (const Shape* shape = GetShape())
        shape->PickEdge(query, this);
}

// Works from the source and not from the current outline, so repeated calls with different radii
// do not build on each other. A radius of 0 skips the rounding only when it is to be added; as an
// absolute radius it is still passed on to the shape.
void Object::RoundCorners(const Shape& source, float radius, bool addToRadius, bool bevel)
{
    Shape* shape = GetShape();
    if (!shape)
        return;
    shape->CopyFrom(source, source.slot);
    // Adding nothing to the radius leaves the copied curves as they are.
    if (!(addToRadius && std::fabs(radius) < 1e-5f))
        shape->RoundCorners(radius, addToRadius, bevel);
    MarkChanged(1);
}

void Object::CollectFilletHandles(std::vector<FilletHandle>& out)
{
    if (!CanRoundCorners())
        return;
    std::vector<ArcRecord> arcs;
    CollectArcs(arcs);
    // The arcs are local to this call, so their id lists can be moved into the handles instead of
    // copied.
    for (ArcRecord& arc : arcs)
        out.push_back({this, std::move(arc.pointIds), arc.centre, arc.radius});
}

void Object::CollectArcs(std::vector<ArcRecord>& arcs)
{
    if (const Shape* shape = GetShape(); shape && CanRoundCorners())
        shape->CollectArcs(this, arcs);
}

Vec3d Object::SnapPoint(const Vec3d& point, SnapEngine* engine)
{
    if (!engine)
        return point;
    return engine->Snap(point, point, AxisLockNone, 0xFFFFFFFFu, true);
}

// The engine works in doubles, hence the conversion both ways. The proposed position is read in
// full before out is written, so both may be the same variable.
void Object::SnapMovedPosition(Vec3& out, const Vec3& proposed, SnapEngine* engine)
{
    if (!engine) {
        out = proposed;
        return;
    }
    const Vec3d p{proposed.x, proposed.y, proposed.z};
    const Vec3d snapped = engine->Snap(p, p, AxisLockNone, 0xFFFFFFFFu, true);
    out = {float(snapped.x), float(snapped.y), float(snapped.z)};
}

void Object::CollectSnapCandidates(SnapEngine& engine)
{
    // An object whose change mask is not zero offers no snap candidates, so nothing snaps to an
    // outline while changes are still flagged on it.
    if (GetChangeMask() != 0)
        return;
    if (Shape* shape = GetShape())
        engine.CollectShapeCandidates(*shape, IsSelected());
}
