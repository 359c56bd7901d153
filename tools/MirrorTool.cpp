/*
 * Collects axis points from clicks or typed values and mirrors the selection across the line
 * through the last two. Mouse moves keep a snapped currentPoint for the preview, while clicks pick
 * afresh; both go through Constrained. AddPoint is the common way in for points and starts
 * MirrorSelection once there are two. The copy travels through a temporary file, which is written
 * from the selection and inserted again with the mirror matrix.
 */
#include "tools/MirrorTool.h"

#include "core/ConstrainPlanDirection.h"
#include "core/Log.h"
#include "core/MathConst.h"
#include "core/Vec3d.h"
#include "document/FileUtils.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "platform/window/WindowMessages.h"
#include "render/DrawSprite.h"
#include "render/View.h"
#include "shape/Shape.h"
#include "tools/AngleDistDlg.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

namespace {
constexpr uint32_t kAxisPickFlags = 0x10000;
constexpr int kAxisPickKind = 2;
} // namespace

bool MirrorTool::Activate()
{
    axisPoints.clear();
    snap.kind = SnapNone;
    snap.axisLock = AxisLockNone;
    return Tool::Activate();
}

void MirrorTool::Deactivate()
{
    if (View* view = View::Current())
        view->HideRulerMarker();
    axisPoints.clear();
    snap.kind = SnapNone;
    snap.axisLock = AxisLockNone;
    EndCapture();
}

// Shift has an effect only once there is a point to measure the direction from; the first axis
// point is free.
Vec3 MirrorTool::Constrained(const Vec3& p) const
{
    if (axisPoints.empty() || !TheToolHost().KeyHeld(MK_SHIFT))
        return p;
    return ConstrainPlanDirection(axisPoints.back(), p);
}

bool MirrorTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    RestoreCursor();
    View* view = View::Current();
    if (!view)
        return true;
    const int screen[2] = {x, y};
    view->PickPoint(screen, currentPoint, nullptr, int(kAxisPickFlags), kAxisPickKind);
    // Before the first point exists, the cursor's own point serves as the snap reference.
    const Vec3 reference = axisPoints.empty() ? currentPoint : axisPoints.back();
    const Vec3d snapped = snap.Snap(Vec3d{reference.x, reference.y, reference.z},
                                    Vec3d{currentPoint.x, currentPoint.y, currentPoint.z}, AxisLockNone, 0xFFFFFFFFu, true);
    currentPoint = Constrained({float(snapped.x), float(snapped.y), float(snapped.z)});
    return true;
}

// Picks again at the click, this time handing the snap engine to the pick. Without a view the
// point from the last mouse move is used.
void MirrorTool::AddPointAtCursor()
{
    Vec3 p = currentPoint;
    if (View* view = View::Current())
        view->PickPoint(cursorPos, p, &snap, int(kAxisPickFlags), kAxisPickKind);
    AddPoint(Constrained(p));
}

void MirrorTool::AddPoint(const Vec3& point)
{
    // A double click must not mirror across an axis of no length.
    if (!axisPoints.empty() && ToolScreenDistanceSq(point, axisPoints.back()) < ScaledPixelsSq(kNearPixels))
        return;
    axisPoints.push_back(point);
    // The points are not cleared here, so a third point calls for another mirror, across the line
    // from the second to the third.
    if (axisPoints.size() >= 2)
        MirrorSelection();
}

bool MirrorTool::OnLButtonDown(int x, int y)
{
    if (!Tool::OnLButtonDown(x, y))
        AddPointAtCursor();
    return true;
}

bool MirrorTool::OnRButtonUp(int x, int y)
{
    if (!Tool::OnRButtonUp(x, y))
        AddPointAtCursor();
    return true;
}

bool MirrorTool::OnKeyDown(int key)
{
    if (Tool::OnKeyDown(key))
        return true;
    if (key == VK_BACK) {
        if (!axisPoints.empty())
            axisPoints.pop_back();
        return true;
    }
    if (key == VK_RETURN) {
        if (!axisPoints.empty()) {
            // The mouse capture must end before the dialog opens, or the dialog would not get its
            // mouse input. The typed point then passes the same distance test in AddPoint as a
            // clicked one.
            EndCapture();
            Vec3 p = currentPoint;
            if (AskAngleDistance(axisPoints.back(), p))
                AddPoint(p);
        }
        return true;
    }
    return false;
}

// Moves p0 to the origin, turns the axis onto the plane x = 0, negates x, then undoes the turn and
// the move. For an axis through x = 5 running along z, a point at x = 7 goes to 2, then -2, and
// ends at 3. Heights come out unchanged.
Mat4 MirrorTool::MirrorMatrix(const Vec3& p0, const Vec3& p1)
{
    const float g = HeadingAngle(p1 - p0) + kHalfPi;
    Mat4 m = kIdentityMatrix;
    const bool atOrigin = p0.x == 0 && p0.y == 0 && p0.z == 0;
    if (!atOrigin)
        Mat4TranslateVec(m, Vec3{-p0.x, -p0.y, -p0.z});
    Mat4RotateY(m, -g);
    Mat4 reflect = kIdentityMatrix;
    reflect.m[0] = -1;
    Mat4Multiply(m, reflect);
    Mat4RotateY(m, g);
    if (!atOrigin)
        Mat4TranslateVec(m, p0);
    return m;
}

void MirrorTool::MirrorSelection()
{
    EndCapture();
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene || scene->editPointsMode || axisPoints.size() < 2)
        return;
    const Mat4 m = MirrorMatrix(axisPoints[axisPoints.size() - 2], axisPoints.back());
    // Nothing selected: nothing to copy and no undo step.
    std::vector<Object*> selected;
    {
        // The lock covers just the query; the block ends it before the selection is written and
        // the copies are inserted.
        ObjectListLock lock(&scene->GetObjectList());
        scene->GetSelectedObjects(selected, false);
    }
    if (selected.empty())
        return;
    const std::wstring temp = MakeTempFileName(L".tmp");
    if (temp.empty()) {
        Log("Mirror: no temporary file for the selection");
        return;
    }
    if (!scene->WriteSelectionFile(temp)) {
        Log("Mirror: the selection could not be written to %ls", temp.c_str());
        // A failed write may leave a partial file behind, so it is removed on this path too.
        RemoveFile(temp);
        return;
    }
    // The file must exist until the insert returns; it is deleted right after.
    scene->InsertDesign(temp, false, &m);
    RemoveFile(temp);
}

void MirrorTool::Update()
{
    Tool::Update();
    View* view = View::Current();
    if (!view)
        return;
    if (axisPoints.empty()) {
        view->HideRulerMarker();
        return;
    }
    // The marker's base sits on the last point set and its moving end follows the cursor.
    view->SetRulerMarker(axisPoints.back());
    view->MoveRulerMarker(currentPoint);
}

void MirrorTool::DrawOverlay(int pass)
{
    if (!axisPoints.empty()) {
        // The axis so far, up to the cursor.
        std::vector<Vec3> line = axisPoints;
        line.push_back(currentPoint);
        Shape shape;
        DrawSketchLine(line, shape);
        for (const Vec3& p : line)
            DrawControlPointSprite(p, 0);
    } else {
        DrawControlPointSprite(currentPoint, 0);
    }
    TheToolHost().ShowToolPrompt();
    snap.Draw(cursorPos[0], cursorPos[1]);
    Tool::DrawOverlay(pass);
}
