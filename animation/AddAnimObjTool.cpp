/*
 * Turns two picked corners into one AnimObj. BuildShape outlines the rectangle and FinishOutline
 * makes the object; both pass the second corner through SquareCorner while Shift is down, so
 * outline and result agree. PointAdded tries to finish after a point comes in, and FinishOutline
 * waits until there are two.
 */
#include "animation/AddAnimObjTool.h"

#include "animation/AnimObj.h"
#include "animation/AnimObjPropDlg.h"
#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "platform/window/WindowMessages.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <algorithm>
#include <cmath>

int AddAnimObjTool::GetClassId() const { return AnimObj::kClassId; }

const PropList* AddAnimObjTool::GetDefaults() const
{
    AnimObj::InitDefaultProps();
    return &AnimObj::DefaultProps();
}

Vec3 AddAnimObjTool::SquareCorner(const Vec3& first, const Vec3& second)
{
    const float dz = second.z - first.z;
    // z takes its sign from the drag and its size from x: corners (0, 0) and (30, -10) in x and z
    // give z -30. Within 1e-5 of level the sign is 0 and the box gets no depth.
    const float s = dz < -1e-5f ? -1.0f : (dz > 1e-5f ? 1.0f : 0.0f);
    return {second.x, second.y, first.z + s * std::fabs(second.x - first.x)};
}

void AddAnimObjTool::CornerBox(const Vec3& first, const Vec3& second, Vec3& centre, Vec3& extent)
{
    const float x0 = std::min(first.x, second.x), x1 = std::max(first.x, second.x);
    const float z0 = std::min(first.z, second.z), z1 = std::max(first.z, second.z);
    centre = {(x0 + x1) / 2, 0, (z0 + z1) / 2};
    extent = {x1 - x0, 0, z1 - z0};
}

void AddAnimObjTool::PointAdded() { FinishOutline(false); }

void AddAnimObjTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    (void)values;
    if (pts.size() < 2) {
        shape.SetFromPoints(kIdentityMatrix, pts, std::vector<int>(pts.size(), 0), false);
        return;
    }
    const Vec3 a = pts[0];
    const Vec3 b = TheToolHost().KeyHeld(MK_SHIFT) ? SquareCorner(a, pts[1]) : pts[1];
    shape.SetFromPoints(kIdentityMatrix, {{a.x, a.y, a.z}, {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, a.y, a.z}},
                        {0, 0, 0, 0}, true);
    shape.Rebuild(5, 0.0f);
}

void AddAnimObjTool::FinishOutline(bool closed)
{
    (void)closed;
    if (points.size() < 2)
        return;
    const Vec3 first = points[0];
    const Vec3 second = TheToolHost().KeyHeld(MK_SHIFT) ? SquareCorner(first, points[1]) : points[1];
    Vec3 centre, extent;
    CornerBox(first, second, centre, extent);
    auto* made = static_cast<AnimObj*>(TheToolHost().CreateObject(AnimObj::kClassId));
    if (made)
        made->InitFromBox(centre, extent);
    // The corners were copied above, so the points can go now. They go even when no object was
    // made, which leaves the tool ready for a new first corner.
    ClearPoints();
    if (made)
        AddObject(made, kCommandId);
}

void AddAnimObjTool::OpenDefaultsPanel() { TheDocumentHost().ShowPropertyPanel(AnimObjPropDlg::ForDefaults()); }
