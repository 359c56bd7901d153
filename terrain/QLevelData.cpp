/*
 * Builds a plan outline from the first baseNumber survey points, giving it a red line and a render
 * priority from the open design, if there is one. The caller gets a null pointer when the points
 * or the new shape are not to be had.
 */
#include "core/LineStyle.h"
#include "core/Mat4.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "plan/objects/CadShape.h"
#include "terrain/ElevationPoints.h"
#include "tools/ToolHost.h"

#include <cmath>

CadShape* QLevelData::MakeBoundaryShape() const
{
    // A negative baseNumber counts as 0 and one past the end is cut to the points held: 5 with
    // four points stored gives 4.
    const size_t count = std::min(static_cast<size_t>(std::max(baseNumber, 0)), points.size());
    if (count < 3)
        return nullptr;
    auto* shape = dynamic_cast<CadShape*>(TheToolHost().CreateObject(CadShape::kClassId));
    if (!shape)
        return nullptr;
    std::vector<Vec3> corners;
    corners.reserve(count);
    for (size_t i = 0; i < count; ++i)
        corners.push_back({static_cast<float>(points[i].east), static_cast<float>(points[i].elevation),
                           static_cast<float>(points[i].north)});
    // A survey that walks back to its first point closes the outline rather than doubling it.
    const PointD& first = points.front();
    const PointD& last = points[count - 1];
    const bool closed = std::fabs(last.east - first.east) < 1e-5 && std::fabs(last.elevation - first.elevation) < 1e-5 &&
                        std::fabs(last.north - first.north) < 1e-5;
    // Four points whose fourth repeats the first become three corners with the closed flag set.
    if (closed)
        corners.pop_back();
    shape->GetShape()->SetFromPoints(kIdentityMatrix, corners, std::vector<int>(corners.size(), 0), closed);
    LineStyle style;
    style.type = 1;
    style.width = 3.0f;
    style.corner = 1;
    style.color = 0xFF0000FFu;
    shape->lineStyle.Parse(style.Format());
    // Without an open design the shape keeps the priority it was created with.
    if (const Scene* scene = TheDesignHost().OpenDesign())
        shape->SetRenderPriority(scene->GetObjectList().NextRenderPriority(CadObject::kRenderClass));
    shape->Transparency = 100;
    shape->AdvFlags &= ~static_cast<uint32_t>(Object::AdvPlanShadow);
    shape->MarkChanged(1);
    return shape;
}
