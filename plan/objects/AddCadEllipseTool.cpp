/*
 * Makes a closed plan ellipse from two clicks, taken as centre and corner or as two opposite
 * corners. EllipseBox turns them into a box and stores the mode, centre and size, which
 * UpdateRulerMarkers reads later. BuildShape keeps the sampled preview in lastOutline, and
 * DrawOutline measures its dimensions from that, so it needs a preview first. FinishOutline adds
 * the object and clears this shared state for the next ellipse.
 */
#include "plan/objects/AddCadEllipseTool.h"

#include "core/CurvePoints.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/objects/CadEllipse.h"
#include "plan/objects/CadShapePropDlg.h"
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
// Values within 1e-5 of zero count as zero, so a cursor level with the first click has no
// direction.
float Sign(float v) { return v < -1e-5f ? -1.0f : (v > 1e-5f ? 1.0f : 0.0f); }

Box3 PlanBounds(const Vec3& a, const Vec3& b, float y)
{
    return {std::min(a.x, b.x), y, std::min(a.z, b.z), std::max(a.x, b.x), y, std::max(a.z, b.z)};
}
} // namespace

const PropList& AddCadEllipseTool::KindDefaults() const
{
    CadEllipse::InitDefaultProps();
    return CadEllipse::DefaultProps();
}

int AddCadEllipseTool::KindClassId() const { return CadEllipse::kClassId; }

std::unique_ptr<CadShapePropDlg> AddCadEllipseTool::NewDefaultsPanel() const
{
    return std::make_unique<CadEllipsePropDlg>(m_helpTopic);
}

bool AddCadEllipseTool::EllipseBox(const std::vector<Vec3>& pts, bool square, Box3& box)
{
    if (pts.size() < 2)
        return false;
    centreMode = !OptionChosen(35);
    const Vec3& p0 = pts[0];
    const Vec3& p1 = pts[1];
    box = PlanBounds(p0, p1, 0.0f);
    float width = box.maxX - box.minX, depth = box.maxZ - box.minZ;
    // Clicks at (0, 0) and (3, 2) give a box from -3 to 3 by -2 to 2, size 6 by 4; as two corners
    // they give 0 to 3 by 0 to 2.
    if (centreMode) {
        // The click and the cursor give the half-axes.
        box = {p0.x - width, p0.y, p0.z - depth, p0.x + width, p0.y, p0.z + depth};
        width *= 2.0f;
        depth *= 2.0f;
    }
    if (square) {
        if (centreMode) {
            // width and depth are already doubled here, so half the larger one is the radius: 6 by
            // 4 becomes a circle of radius 3.
            const float r = std::max(width, depth) / 2.0f;
            box = {p0.x - r, p0.y, p0.z - r, p0.x + r, p0.y, p0.z + r};
        } else {
            // The width alone sets the side, and the cursor's z only says which way it goes: (0,
            // 0) to (3, -2) gives z from -3 to 0.
            box = PlanBounds(p0, {p1.x, p0.y, p0.z + Sign(p1.z - p0.z) * std::fabs(p1.x - p0.x)}, p0.y);
        }
        width = box.maxX - box.minX;
        depth = box.maxZ - box.minZ;
    }
    centre = {(box.minX + box.maxX) * 0.5f, box.minY, (box.minZ + box.maxZ) * 0.5f};
    // The size is the whole extent in both modes, so a reader that wants half-axes has to halve
    // it.
    size = {width, 0.0f, depth};
    return true;
}

std::vector<Vec3> AddCadEllipseTool::MakeOutline(const std::vector<Vec3>& pts)
{
    Box3 box;
    // Shift is read at the moment of the call, so pressing or releasing it changes the next result
    // without a new click.
    if (!EllipseBox(pts, TheToolHost().KeyHeld(MK_SHIFT), box))
        return {};
    std::vector<CurvePoint> ellipse;
    MakeEllipseCurvePoints(box, ellipse);
    Shape shape;
    shape.SetFromCurvePoints(ellipse, true, 1);
    shape.Rebuild(0, 0.0f);
    // The sampled points do not repeat the first one; it is added so that the outline closes.
    std::vector<Vec3> outline = shape.poly.points;
    if (!outline.empty())
        outline.push_back(outline.front());
    return outline;
}

void AddCadEllipseTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& /*values*/)
{
    Box3 box;
    if (pts.size() <= 1 || !EllipseBox(pts, TheToolHost().KeyHeld(MK_SHIFT), box))
        return;
    std::vector<CurvePoint> ellipse;
    MakeEllipseCurvePoints(box, ellipse);
    shape.SetFromCurvePoints(ellipse, true, 1);
    shape.Rebuild(0, 0.0f);
    lastOutline = shape.poly.points;
}

void AddCadEllipseTool::FinishOutline(bool /*closed*/)
{
    Box3 box;
    // This runs after each click, and the first one alone gives no box.
    if (points.size() < 2 || !EllipseBox(points, TheToolHost().KeyHeld(MK_SHIFT), box))
        return;
    std::vector<CurvePoint> ellipse;
    MakeEllipseCurvePoints(box, ellipse);
    AddFromCurvePoints(ellipse, true);
    // Without this the finished ellipse's dimensions would still be drawn for the next one; the
    // zero size makes UpdateRulerMarkers hide its marker.
    lastOutline.clear();
    centre = {0, 0, 0};
    size = {0, 0, 0};
}

void AddCadEllipseTool::DrawOutline(Shape& /*shape*/, const std::vector<Vec3>& pts)
{
    if (centreMode && !pts.empty())
        DrawControlPointSprite(pts[0], 0);
    if (!DesignSettings().AutoDim || lastOutline.empty())
        return;
    Box3 b = kEmptyBox3;
    for (const Vec3& p : lastOutline)
        Box3Extend(b, p);
    const Vec3 c{(b.minX + b.maxX) * 0.5f, (b.minY + b.maxY) * 0.5f, (b.minZ + b.maxZ) * 0.5f};
    const float hw = (b.maxX - b.minX) * 0.5f, hd = (b.maxZ - b.minZ) * 0.5f;
    // The path goes from the +z end to the centre and on to the +x end, so the two dimensions are
    // the half-axes: 2 and 3 for a 6 by 4 box.
    const std::vector<Vec3> axes{{c.x, c.y, c.z + hd}, c, {c.x + hw, c.y, c.z}};
    DrawAutoDimensions(axes, false, 0, 1.0f, 0.0f);
    DrawClippedPolyline(axes.data(), 3, false, 0, AutoDimColour(), 0.0f);
}

void AddCadEllipseTool::UpdateRulerMarkers()
{
    View* view = View::Current();
    if (!view)
        return;
    if (points.empty() || !(size.x > 1e-5f)) {
        view->HideRulerMarker();
        return;
    }
    // The signs put the marker at the box corner on the cursor's side.
    const float sx = cursorPoint.x >= centre.x ? 1.0f : -1.0f, sz = cursorPoint.z >= centre.z ? 1.0f : -1.0f;
    if (centreMode) {
        view->SetRulerMarker(centre);
        view->MoveRulerMarker({centre.x + sx * size.x / 2.0f, centre.y + size.y / 2.0f, centre.z + sz * size.z / 2.0f});
    } else {
        const Vec3& p0 = points[0];
        const float cx = cursorPoint.x >= p0.x ? 1.0f : -1.0f, cz = cursorPoint.z >= p0.z ? 1.0f : -1.0f;
        view->SetRulerMarker(p0);
        // The distance comes from the stored size and not from the cursor, so with a square box
        // the marker sits on its real corner. From the first corner that is the full size, where
        // centre mode takes half.
        view->MoveRulerMarker({p0.x + cx * size.x, p0.y + size.y, p0.z + cz * size.z});
    }
}
