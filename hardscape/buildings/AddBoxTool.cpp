/*
 * Turns two clicks into a BoxObj, previewing its plan rectangle on the way. BuildShape,
 * DrawOutline and FinishOutline all derive the rectangle through CornerRect, so the preview, its
 * labels and the finished box agree. Shift is not stored but read anew by each step, so the state
 * at the second click decides the result. The static helpers take that state as an argument and
 * don't use the tool's own points.
 */
#include "hardscape/buildings/AddBoxTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "document/GroundProbes.h"
#include "hardscape/buildings/BoxObj.h"
#include "hardscape/buildings/BoxPropDlg.h"
#include "objects/properties/PropList.h"
#include "plan/objects/AddCadRectTool.h"
#include "plan/objects/TextUtils.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "shape/CurvePoint.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <algorithm>
#include <cmath>

int AddBoxTool::GetClassId() const { return BoxObj::kClassId; }

// The defaults are initialised before their address is handed out. The panel gets the same list
// that FinishOutline reads for a new box.
const PropList* AddBoxTool::GetDefaults() const
{
    BoxObj::InitDefaultProps();
    return &BoxObj::DefaultProps();
}

void AddBoxTool::OpenDefaultsPanel()
{
    BoxObj::InitDefaultProps();
    TheDocumentHost().ShowPropertyPanel(std::make_unique<BoxPropDlg>(&BoxObj::DefaultProps()));
}

bool AddBoxTool::ShiftHeld() { return TheToolHost().KeyHeld(MK_SHIFT); }

Vec3 AddBoxTool::SquareCorner(const Vec3& first, const Vec3& second)
{
    return AddCadRectTool::SquareCorner(first, second);
}

Box3 AddBoxTool::CornerRect(const Vec3& first, const Vec3& second, bool square)
{
    return AddCadRectTool::CornerBox(first, second, square);
}

void AddBoxTool::BuildRectShape(Shape& shape, const std::vector<Vec3>& pts, bool square)
{
    if (pts.size() < 2)
        return;
    const Box3 r = CornerRect(pts.front(), pts.back(), square);
    // One height, taken under the first point, serves all four corners, so the outline stays level
    // on sloping ground.
    const float g = GetGroundHeightAt(pts.front());
    const std::vector<Vec3> corners{{r.minX, g, r.minZ}, {r.minX, g, r.maxZ}, {r.maxX, g, r.maxZ}, {r.maxX, g, r.minZ}};
    shape.SetFromPoints(kIdentityMatrix, corners, std::vector<int>(4, CurvePoint::Line), true);
    shape.Rebuild(0, g);
}

void AddBoxTool::DrawSideLengths(const Box3& r, float g)
{
    if (!DesignSettings().AutoDim)
        return;
    // Three points make two sides: the x side along maxZ and the z side along maxX. The opposite
    // sides are equal and get no label.
    DrawAutoDimensions({{r.minX, g, r.maxZ}, {r.maxX, g, r.maxZ}, {r.maxX, g, r.minZ}}, false, 0, 1.0f, 0.0f);
}

void AddBoxTool::SetCornerMarkers(const std::vector<Vec3>& pts, const Vec3& cursor, bool square)
{
    View* view = View::Current();
    if (!view)
        return;
    if (pts.empty()) {
        view->HideRulerMarker();
        return;
    }
    view->SetRulerMarker(pts.front());
    view->MoveRulerMarker(square ? SquareCorner(pts.front(), cursor) : cursor);
}

void AddBoxTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& /*values*/)
{
    BuildRectShape(shape, pts, ShiftHeld());
}

void AddBoxTool::DrawOutline(Shape& /*shape*/, const std::vector<Vec3>& pts)
{
    if (pts.size() < 2)
        return;
    DrawSideLengths(CornerRect(pts.front(), pts.back(), ShiftHeld()), GetGroundHeightAt(pts.front()));
}

void AddBoxTool::UpdateRulerMarkers() { SetCornerMarkers(points, cursorPoint, ShiftHeld()); }

void AddBoxTool::FinishOutline(bool /*closed*/)
{
    // PointAdded leads here after every click, so the first click returns at this test and the
    // second makes the box.
    if (points.size() < 2)
        return;
    const bool square = ShiftHeld();
    // The rectangle and the height must be worked out before ClearPoints, which discards the
    // clicks they come from.
    const Box3 r = CornerRect(points[0], points[1], square);
    const float y = square ? points[0].y : 0.0f;
    ClearPoints();
    auto* box = dynamic_cast<BoxObj*>(TheToolHost().CreateObject(BoxObj::kClassId));
    if (!box)
        return;
    const float w = r.maxX - r.minX, l = r.maxZ - r.minZ;
    // Clicks at x 0, z 0 and x 6, z 4 without Shift give w 6 and l 4, so Size is {6, 6, 4} and the
    // box is centred at x 3, z 2.
    box->Size = {w, std::max(w, l), l};
    BoxObj::InitDefaultProps();
    GeomObj::InitFromDefaults(*box, {(r.minX + r.maxX) / 2, y, (r.minZ + r.maxZ) / 2}, BoxObj::DefaultProps());
    AddObject(box, kCommandId);
}
