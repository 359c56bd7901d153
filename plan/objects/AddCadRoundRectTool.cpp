/*
 * Makes the rectangle tool's box into a closed outline with rounded corners. MakeOutline serves
 * both the rubber band and the finished shape, and reads the radius from the defaults each time,
 * so a changed value counts from the next call. The inherited PointAdded calls FinishOutline,
 * which acts once there are two points.
 */
#include "plan/objects/AddCadRoundRectTool.h"

#include "core/CurvePoints.h"
#include "plan/objects/CadRoundRect.h"
#include "render/DrawSprite.h"
#include "shape/Shape.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kRadiusRow = 34;
} // namespace

const PropList& AddCadRoundRectTool::KindDefaults() const
{
    CadRoundRect::InitDefaultProps();
    return CadRoundRect::DefaultProps();
}

int AddCadRoundRectTool::KindClassId() const { return CadRoundRect::kClassId; }

std::vector<CurvePoint> AddCadRoundRectTool::MakeOutline(const Vec3& first, const Vec3& second)
{
    std::vector<CurvePoint> outline;
    // A radius that is no positive number gives square corners.
    float radius = KindNumber(kRadiusRow);
    // The negated comparison also catches NaN, which a plain radius <= 0 would let through;
    // infinity needs the second test.
    if (!(radius > 0.0f) || !std::isfinite(radius))
        radius = 0.0f;
    // The radius kept is the one RoundedRectPoints returns, which can differ from the one asked
    // for.
    usedRadius = RoundedRectPoints(CornerBox(first, second, ShiftHeld()), radius, outline);
    return outline;
}

void AddCadRoundRectTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& /*values*/)
{
    if (pts.size() < 2)
        return;
    shape.SetFromCurvePoints(MakeOutline(pts[0], pts[1]), true, 1);
    shape.Rebuild(0, 0.0f);
}

void AddCadRoundRectTool::FinishOutline(bool /*closed*/)
{
    if (points.size() < 2)
        return;
    // The outline is complete before AddFromCurvePoints runs and empties points.
    AddFromCurvePoints(MakeOutline(points[0], points[1]), true);
}

void AddCadRoundRectTool::DrawOutline(Shape& /*shape*/, const std::vector<Vec3>& pts)
{
    if (pts.size() < 2)
        return;
    // Starting at 1 leaves the first corner without a marker.
    DrawMarkers(pts, 1);
    // The lengths of the box as clicked, heights and all.
    const Box3 box{std::min(pts[0].x, pts[1].x), std::min(pts[0].y, pts[1].y), std::min(pts[0].z, pts[1].z),
                   std::max(pts[0].x, pts[1].x), std::max(pts[0].y, pts[1].y), std::max(pts[0].z, pts[1].z)};
    DrawSideLengths(box);
}
