/*
 * Makes a closed plan circle from two or three clicks and previews it with its dimensions. In each
 * mode CircleBox reduces the points to the square around the circle, and the preview, the sampled
 * outline and the finished object all build their curve points from that square. CircleBox reads
 * the mode afresh on each call, while DrawOutline goes by the mode last read. UpdateRulerMarkers
 * also tidies up: it drops a second click that produced no circle.
 */
#include "plan/objects/AddCadCircleTool.h"

#include "core/CurvePoints.h"
#include "core/GeomTests.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/objects/CadCircle.h"
#include "plan/objects/CadShapePropDlg.h"
#include "plan/objects/TextUtils.h"
#include "render/DrawSprite.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <cmath>

const PropList& AddCadCircleTool::KindDefaults() const
{
    CadCircle::InitDefaultProps();
    return CadCircle::DefaultProps();
}

int AddCadCircleTool::KindClassId() const { return CadCircle::kClassId; }

std::unique_ptr<CadShapePropDlg> AddCadCircleTool::NewDefaultsPanel() const
{
    return std::make_unique<CadCirclePropDlg>(m_helpTopic);
}

// Option 34 wins over 35; with neither chosen the circle goes through three points.
void AddCadCircleTool::ReadMode() { mode = OptionChosen(34) ? 0 : OptionChosen(35) ? 1 : 2; }

bool AddCadCircleTool::CircleBox(const std::vector<Vec3>& pts, Box3& box)
{
    ReadMode();
    float cx = 0.0f, cz = 0.0f, r = 0.0f;
    // For clicks at (0, 0) and (6, 8), mode 0 gives centre (0, 0) and radius 10, while mode 1
    // gives centre (3, 4) and radius 5. With too few points for the mode r stays 0 and the call
    // fails below.
    if (mode == 0 && pts.size() >= 2) {
        cx = pts[0].x;
        cz = pts[0].z;
        r = std::hypot(pts[1].x - pts[0].x, pts[1].z - pts[0].z);
    } else if (mode == 1 && pts.size() >= 2) {
        cx = (pts[0].x + pts[1].x) * 0.5f;
        cz = (pts[0].z + pts[1].z) * 0.5f;
        r = 0.5f * std::hypot(pts[1].x - pts[0].x, pts[1].z - pts[0].z);
    } else if (mode == 2 && pts.size() >= 3) {
        Vec3 c;
        // Heights are set to 0 so that clicks at different levels still give a circle lying flat
        // in the plan.
        r = CircleThroughPoints({pts[0].x, 0, pts[0].z}, {pts[1].x, 0, pts[1].z}, {pts[2].x, 0, pts[2].z}, &c);
        cx = c.x;
        cz = c.z;
    }
    if (!(r > 0.0f))
        return false;
    box = {cx - r, 0.0f, cz - r, cx + r, 0.0f, cz + r};
    return true;
}

std::vector<Vec3> AddCadCircleTool::MakeOutline(const std::vector<Vec3>& pts)
{
    Box3 box;
    if (!CircleBox(pts, box))
        return {};
    std::vector<CurvePoint> ellipse;
    MakeEllipseCurvePoints(box, ellipse);
    Curve curve;
    curve.points = ellipse;
    // The points get ids of their own from 1000 up, and nextId follows the last one: four points
    // take 1000 to 1003 and leave 1004.
    for (size_t i = 0; i < curve.points.size(); ++i)
        curve.points[i].id = int32_t(1000 + i);
    curve.nextId = int32_t(1000 + curve.points.size());
    curve.closed = true;
    curve.SetOrientation(1);
    std::vector<Vec3> outline;
    curve.Sample(outline, false, nullptr);
    // Repeating the first point lets the outline be drawn as a plain polyline without a gap.
    if (!outline.empty())
        outline.push_back(outline.front());
    return outline;
}

void AddCadCircleTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& /*values*/)
{
    Box3 box;
    // In three-point mode two points pass the size check but give no box, so the shape stays as it
    // was.
    if (pts.size() <= 1 || !CircleBox(pts, box))
        return;
    std::vector<CurvePoint> ellipse;
    MakeEllipseCurvePoints(box, ellipse);
    shape.SetFromCurvePoints(ellipse, true, 1);
    shape.Rebuild(0, 0.0f);
}

void AddCadCircleTool::FinishOutline(bool /*closed*/)
{
    // The mode has to be read before the count is checked, since it decides whether two or three
    // clicks are needed.
    ReadMode();
    if (points.size() < (mode == 2 ? 3u : 2u))
        return;
    Box3 box;
    // Points that give no circle stay (the ruler update drops a useless second one).
    if (!CircleBox(points, box))
        return;
    std::vector<CurvePoint> ellipse;
    MakeEllipseCurvePoints(box, ellipse);
    AddFromCurvePoints(ellipse, true);
}

void AddCadCircleTool::DrawOutline(Shape& /*shape*/, const std::vector<Vec3>& pts)
{
    DrawMarkers(pts, 0);
    if (!DesignSettings().AutoDim || pts.size() < 2)
        return;
    Box3 box;
    if (mode == 2 && pts.size() >= 3) {
        if (!CircleBox(pts, box))
            return;
        const Vec3 c{(box.minX + box.maxX) * 0.5f, 0.0f, (box.minZ + box.maxZ) * 0.5f};
        // The leg runs from the centre to the circle's edge along +x, so the dimension on it reads
        // the radius.
        const std::vector<Vec3> leg{c, {c.x + (box.maxX - box.minX) * 0.5f, 0.0f, c.z}};
        DrawClippedPolyline(leg.data(), 2, false, 0, AutoDimColour(), 0.0f);
        DrawAutoDimensions(leg, false, 0, 1.0f, 0.0f);
        return;
    }
    // Here the dimension lies between the clicks themselves: the radius in mode 0, the diameter in
    // mode 1 and the first chord in mode 2.
    DrawClippedPolyline(pts.data(), int(pts.size()), false, 0, AutoDimColour(), 0.0f);
    DrawAutoDimensions(pts, false, 0, 1.0f, 0.0f);
}

void AddCadCircleTool::UpdateRulerMarkers()
{
    ReadMode();
    View* view = View::Current();
    if (points.empty()) {
        if (view)
            view->HideRulerMarker();
        return;
    }
    if (view) {
        if (mode == 0) {
            const float r = std::hypot(cursorPoint.x - points[0].x, cursorPoint.z - points[0].z);
            view->SetRulerMarker(points[0]);
            // The marker shows the radius along x wherever the cursor is: from a centre at (0, 0),
            // a cursor at (3, 4) puts it at x 5.
            view->MoveRulerMarker({points[0].x + r, points[0].y, points[0].z});
        } else if (mode == 1) {
            view->SetRulerMarker(points[0]);
            view->MoveRulerMarker(cursorPoint);
        } else {
            view->SetRulerMarker(points.back());
            view->MoveRulerMarker(cursorPoint);
        }
    }
    // Two clicks make the circle in these modes: a second that made none is dropped again.
    if (mode != 2 && points.size() > 1) {
        // Each point has its value at the same index, so both lists are cut together.
        points.resize(1);
        pointValues.resize(1);
    }
}
