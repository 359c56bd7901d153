/*
 * Finds where a pick segment crosses the area of a flat outline, and which rectangle the outline
 * covers on the screen. The pick meets the segment with the outline's horizontal plane, tests the
 * crossing in plan and offers it to the query, which takes it only when it is nearer than the hit
 * it holds.
 */
#include "objects/OutlineHolder.h"
#include "objects/Object.h"

#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/Vec2.h"
#include "render/RenderContext.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "render/ViewProjectionInfo.h"
#include "shape/Poly.h"
#include "shape/ShapeViewState.h"

#include <cmath>

void PickOutlineArea(const Poly& poly, PickQuery& query, Object* owner)
{
    if (poly.points.size() < 3)
        return;
    // The outline lies flat at the height of its first point.
    const float height = poly.points.front().y;
    const float dy = query.End.y - query.Start.y;
    // A segment that runs level with the plane has no single crossing, and the division below
    // would blow up.
    if (std::fabs(dy) < 1e-6f)
        return;
    // The fraction of the segment at which it reaches the height: from y 10 down to y -10, a
    // height of 0 gives 0.5. Outside 0 to 1 the crossing lies beyond an end.
    const float t = (height - query.Start.y) / dy;
    if (!(t >= 0.0f && t <= 1.0f))
        return;
    const Vec3 hit = query.Start + (query.End - query.Start) * t;
    if (!PointInPolygonXZ(poly.points, Vec2{hit.x, hit.z}))
        return;
    const float distance = Length(hit - query.Start);
    // The normal faces the side the segment comes from: up for a segment going down.
    PickQuery::RecordHit(query, owner, hit, Vec3{0.0f, dy < 0 ? 1.0f : -1.0f, 0.0f}, distance, -1, 0);
}

Rect2 OutlineViewRect(const Poly& poly)
{
    ViewProjectionInfo info;
    info.nearPlane = {{0.0f, 0.0f, 0.0f}, 0.0f};
    // The interactive view, which the tools measure in; else the render under way.
    if (const View* view = View::Current(); view && view->viewport) {
        const float* vp = view->viewport->d3dViewport;
        // What lies in front of the eye.
        const ViewCamera& camera = view->cameras[view->currentView < 0 ? 2 : view->currentView];
        Vec3 look = camera.target - camera.eye;
        Vec3Normalize(look);
        // Dot(look, p) plus this offset is zero at the eye and positive ahead of it.
        info.nearPlane = {look, -Dot(look, camera.eye)};
        info.viewProj = view->viewProjection;
        info.viewport = {vp[0], vp[1], vp[2], vp[3]};
    } else if (const RenderContext* context = ShapeViewState::Current().view) {
        info.viewProj = context->ViewProjection;
        info.viewport = context->Viewport;
    } else {
        return kEmptyRect2;
    }
    return poly.GetViewRect(info);
}
