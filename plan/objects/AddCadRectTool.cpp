/*
 * Makes a closed four-point rectangle from two opposite corners. CornerBox puts the corners in
 * order and Corners lists them, for the rubber band and the finished shape alike, and the side
 * lengths are drawn from the same box. Shift is read anew on each call, so its state when the
 * outline is finished decides between rectangle and square.
 */
#include "plan/objects/AddCadRectTool.h"

#include "core/Mat4.h"
#include "plan/objects/CadRect.h"
#include "plan/objects/TextUtils.h"
#include "platform/window/WindowMessages.h"
#include "render/DrawSprite.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <algorithm>
#include <cmath>

namespace {
// Differences within 1e-5 count as zero, so a square dragged with no depth falls flat instead of
// picking a side by rounding noise.
float Sign(float v) { return v < -1e-5f ? -1.0f : (v > 1e-5f ? 1.0f : 0.0f); }
} // namespace

const PropList& AddCadRectTool::KindDefaults() const
{
    CadRect::InitDefaultProps();
    return CadRect::DefaultProps();
}

int AddCadRectTool::KindClassId() const { return CadRect::kClassId; }

bool AddCadRectTool::ShiftHeld() { return TheToolHost().KeyHeld(MK_SHIFT); }

Vec3 AddCadRectTool::SquareCorner(const Vec3& first, const Vec3& second)
{
    // The second corner's z only chooses the side. From (2, 0, 3) to (7, 0, 1) the width is 5 and
    // the sign -1, so the corner becomes (7, 0, -2).
    return {second.x, first.y, first.z + Sign(second.z - first.z) * std::fabs(second.x - first.x)};
}

Box3 AddCadRectTool::CornerBox(const Vec3& first, const Vec3& second, bool square)
{
    const Vec3 other = square ? SquareCorner(first, second) : second;
    // Taking min and max lets the drag run in any direction.
    return {std::min(first.x, other.x), 0.0f, std::min(first.z, other.z),
            std::max(first.x, other.x), 0.0f, std::max(first.z, other.z)};
}

std::vector<Vec3> AddCadRectTool::Corners(const Box3& b)
{
    // Neighbours in the list share a side, so closing the outline adds the last side, along min z.
    return {{b.minX, 0, b.minZ}, {b.minX, 0, b.maxZ}, {b.maxX, 0, b.maxZ}, {b.maxX, 0, b.minZ}};
}

void AddCadRectTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& /*values*/)
{
    if (pts.size() != 2)
        return;
    const std::vector<Vec3> corners = Corners(CornerBox(pts[0], pts[1], ShiftHeld()));
    shape.SetFromPoints(kIdentityMatrix, corners, std::vector<int>(4, CurvePoint::Line), true);
    shape.Rebuild(0, 0.0f);
}

void AddCadRectTool::FinishOutline(bool /*closed*/)
{
    if (points.size() < 2)
        return;
    // The corners are a list of their own, which matters because AddFromPoints empties points
    // before using what it was given.
    const std::vector<Vec3> corners = Corners(CornerBox(points[0], points[1], ShiftHeld()));
    AddFromPoints(corners, std::vector<int>(4, CurvePoint::Line), true);
}

void AddCadRectTool::DrawSideLengths(const Box3& b)
{
    if (!DesignSettings().AutoDim)
        return;
    // Three points make two sides: first along z at max x, then along x at max z.
    DrawAutoDimensions({{b.maxX, 0, b.minZ}, {b.maxX, b.maxY, b.maxZ}, {b.minX, 0, b.maxZ}}, false, 0, 1.0f, 0.0f);
}

void AddCadRectTool::DrawOutline(Shape& /*shape*/, const std::vector<Vec3>& pts)
{
    if (pts.size() < 2)
        return;
    DrawControlPointSprite(pts.front(), 0);
    DrawControlPointSprite(pts.back(), 0);
    DrawSideLengths(CornerBox(pts[0], pts[1], ShiftHeld()));
}

void AddCadRectTool::UpdateRulerMarkers()
{
    View* view = View::Current();
    if (!view)
        return;
    if (points.empty()) {
        view->HideRulerMarker();
        return;
    }
    view->SetRulerMarker(points.front());
    // With Shift the marker follows the square's corner, not the cursor, so the rulers agree with
    // the shape drawn.
    view->MoveRulerMarker(ShiftHeld() ? SquareCorner(points.front(), cursorPoint) : cursorPoint);
}
