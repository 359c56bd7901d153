/*
 * Collects two ground points, asks for the real distance between them and issues a
 * ResizeOverlayCmd with the typed and measured lengths. Clicks and the angle and distance dialog
 * both lead to AddPoint, which opens the distance dialog on the second point and then cancels the
 * tool. The overlays' handles are gathered in Activate, so the list doesn't follow later selection
 * changes. The placed points and the cursor point also feed the ruler marker and the line drawn in
 * DrawOverlay.
 */
#include "tools/ResizeOverlayTool.h"

#include "core/ConstrainPlanDirection.h"
#include "core/Vec3d.h"
#include "document/Scene.h"
#include "import/Overlay.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "render/DrawSprite.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "shape/Shape.h"
#include "shape/SnapKind.h"
#include "tools/AngleDistDlg.h"
#include "tools/ResizeOverlayCmd.h"
#include "tools/ResizeOverlayDlg.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"
#include "tools/TransformTool.h"

#include <cmath>

ResizeOverlayTool::~ResizeOverlayTool() = default;

bool ResizeOverlayTool::Activate()
{
    overlays.clear();
    points.clear();
    snapEngine = SnapEngine();
    for (Object* o : TransformTool::SelectedObjects())
        if (o->IsKindOf(Overlay::kClassId))
            overlays.push_back(o->Handle());
    return Tool::Activate();
}

void ResizeOverlayTool::Deactivate()
{
    if (View* view = View::Current())
        view->HideRulerMarker();
    overlays.clear();
    points.clear();
    snapEngine = SnapEngine();
    EndCapture();
}

Vec3 ResizeOverlayTool::Constrained(const Vec3& p) const
{
    // The first point has nothing to line up with, so Shift matters from the second on.
    if (!TheToolHost().KeyHeld(MK_SHIFT) || points.empty())
        return p;
    return ConstrainPlanDirection(points.back(), p);
}

bool ResizeOverlayTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    RestoreCursor();
    Vec3 p = cursorPoint;
    PickGroundPoint(x, y, nullptr, p);
    // Before the first click the point serves as its own reference.
    const Vec3 reference = points.empty() ? p : points.back();
    const Vec3d snapped = snapEngine.Snap({reference.x, reference.y, reference.z}, {p.x, p.y, p.z}, AxisLockNone,
                                          0xFFFFFFFFu, true);
    cursorPoint = Constrained({float(snapped.x), float(snapped.y), float(snapped.z)});
    return false;
}

void ResizeOverlayTool::AddPointAtCursor(int x, int y)
{
    Vec3 p = cursorPoint;
    PickGroundPoint(x, y, &snapEngine, p);
    AddPoint(Constrained(p));
}

bool ResizeOverlayTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    AddPointAtCursor(x, y);
    return true;
}

bool ResizeOverlayTool::OnRButtonUp(int x, int y)
{
    if (Tool::OnRButtonUp(x, y))
        return true;
    AddPointAtCursor(x, y);
    return true;
}

void ResizeOverlayTool::AddPoint(const Vec3& point)
{
    // A press within 7 scaled pixels of the last point, such as the second half of a double click,
    // adds nothing.
    if (!points.empty() && ToolScreenDistanceSq(point, points.back()) < ScaledPixelsSq(7))
        return;
    points.push_back(point);
    if (points.size() < 2)
        return;
    EndCapture();
    // Height is left out: (0, 5, 0) and (30, 80, 40) measure 50.
    const float dx = points[1].x - points[0].x, dz = points[1].z - points[0].z;
    const float measured = std::sqrt(dx * dx + dz * dz);
    ResizeOverlayDlg dialog(measured);
    // Two points on one ground spot, or no overlay left, give nothing to resize by.
    if (dialog.DoModal() == IDOK && measured >= 1e-5f && !ResolveObjects(overlays).empty())
        TheDesignHost().DoCommand(std::make_unique<ResizeOverlayCmd>(TheDesignHost().OpenDesign(), overlays, dialog.Distance(), measured));
    // Reached after OK and Cancel alike, so one pair of points is one run of the tool.
    Tool::Cancel();
}

bool ResizeOverlayTool::OnKeyDown(int key)
{
    if (Tool::OnKeyDown(key))
        return true;
    // Backspace takes back the last point and is swallowed even when none is left.
    if (key == VK_BACK) {
        if (!points.empty())
            points.pop_back();
        return true;
    }
    if (key == VK_RETURN && !points.empty()) {
        EndCapture();
        Vec3 p = cursorPoint;
        // The typed point goes through AddPoint like a clicked one, so it can also complete the
        // pair.
        if (AskAngleDistance(points.back(), p))
            AddPoint(p);
        return true;
    }
    return false;
}

void ResizeOverlayTool::Update()
{
    Tool::Update();
    View* view = View::Current();
    if (!view)
        return;
    if (points.empty()) {
        view->HideRulerMarker();
    } else {
        // The anchor is set again on each update, as Backspace can change which point is last.
        view->SetRulerMarker(points.back());
        view->MoveRulerMarker(cursorPoint);
    }
}

void ResizeOverlayTool::DrawOverlay(int pass)
{
    if (!points.empty()) {
        // The measured line so far, up to the cursor, in the colour outlines are drawn with.
        std::vector<Vec3> line = points;
        // The cursor joins a copy, so points keeps the placed ones alone.
        line.push_back(cursorPoint);
        Shape shape;
        DrawSketchLine(line, shape);
        // The measured distance so far, as every outline shows its automatic dimensions.
        if (line.size() >= 2 && DesignSettings().AutoDim)
            shape.DrawPlanOutline();
    }
    for (const Vec3& p : points)
        DrawControlPointSprite(p, 0);
    DrawControlPointSprite(cursorPoint, 0);
    TheToolHost().ShowToolPrompt();
    snapEngine.Draw(cursorPos[0], cursorPos[1]);
    Tool::DrawOverlay(pass);
}
