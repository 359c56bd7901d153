/*
 * Supplies ground-drawing tools with picking, screen measurement and object creation. PickGround
 * stores the point under the mouse in cursor, ScreenDistanceSquared lets a tool compare points in
 * pixels, and NewObject followed by AddObject puts the result into the design. The Shift and Ctrl
 * flags follow key events, and AddObject reads the Ctrl flag to decide whether the tool stays
 * current.
 */
#include "tools/GroundPointTool.h"

#include "core/Mat4.h"
#include "core/ScreenScale.h"
#include "document/AddObjectCmd.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "tools/ToolMgr.h"
#include "tools/ToolServices.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kShiftKey = 0x10;
constexpr int kControlKey = 0x11;
constexpr uint32_t kGroundPickMask = 0x10000;
constexpr int kGroundQuery = 2;

}  // namespace

bool GroundPointTool::OnKeyDown(int key)
{
    if (key == kShiftKey)
        shiftHeld = true;
    else if (key == kControlKey)
        ctrlHeld = true;
    return Tool::OnKeyDown(key);
}

bool GroundPointTool::OnKeyUp(int key)
{
    if (key == kShiftKey)
        shiftHeld = false;
    else if (key == kControlKey)
        ctrlHeld = false;
    return Tool::OnKeyUp(key);
}

bool GroundPointTool::OnLButtonUp(int x, int y)
{
    const bool consumed = Tool::OnLButtonUp(x, y);
    EndCapture();
    return consumed;
}

void GroundPointTool::Deactivate()
{
    HideRulerMarker();
    // A key released while another tool is current would not be seen here, so the flags must not
    // outlive the tool's turn.
    shiftHeld = ctrlHeld = false;
    Tool::Deactivate();
}

int GroundPointTool::PickDistance() { return ScaleForDpi(14); }

bool GroundPointTool::ScreenPosition(const Vec3& point, int out[2])
{
    const View* view = CurrentView();
    if (!view)
        return false;
    const float* vp = view->viewport ? view->viewport->d3dViewport : nullptr;
    const float x0 = vp ? vp[0] : 0, y0 = vp ? vp[1] : 0, w = vp && vp[2] > 0 ? vp[2] : 16,
                h = vp && vp[3] > 0 ? vp[3] : 16;
    const Mat4& m = view->viewProjection;
    // The clip-space w of the point. Written as a negated comparison, the test below rejects NaN
    // as well as points at or behind the camera, before the projection divides by w.
    const float cw = point.x * m[3] + point.y * m[7] + point.z * m[11] + m[15];
    if (!(cw > 1e-6f))
        return false;
    Vec3 ndc;
    Mat4TransformPointProjective(m, ndc, point);
    // Maps -1..1 to the viewport, with y flipped because screen rows run downward. For an 800 by
    // 600 viewport at 0, 0, the point (0.5, 0.5) lands on 600, 150.
    out[0] = static_cast<int>(std::floor(x0 + (ndc.x + 1) * w / 2));
    out[1] = static_cast<int>(std::floor(y0 + (1 - ndc.y) * h / 2));
    return true;
}

long long GroundPointTool::ScreenDistanceSquared(const Vec3& a, const Vec3& b)
{
    int sa[2], sb[2];
    // Callers must test for -1 before comparing with a squared pick distance, or an invisible
    // point would count as the nearest.
    if (!ScreenPosition(a, sa) || !ScreenPosition(b, sb))
        return -1;
    const long long dx = sb[0] - sa[0], dy = sb[1] - sa[1];
    return dx * dx + dy * dy;
}

Vec3 GroundPointTool::PickGround(int x, int y)
{
    // Without a view the previous cursor is returned unchanged.
    if (View* view = CurrentView()) {
        const int screen[2] = {x, y};
        view->PickPoint(screen, cursor, nullptr, kGroundQuery, kGroundPickMask);
    }
    return cursor;
}

Object* GroundPointTool::NewObject(int classId)
{
    Control* made = CreateControl ? CreateControl(classId) : nullptr;
    // The static cast relies on the IsKindOf test; a missing factory, a null result or another
    // class all give null, which AddObject ignores.
    return made && made->IsKindOf(classId) ? static_cast<Object*>(made) : nullptr;
}

void GroundPointTool::AddObject(Object* object, int commandId)
{
    if (!object)
        return;
    std::vector<Object*> selection;
    if (Scene* scene = ToolScene()) {
        scene->GetSelectedObjects(selection, false);
        // Ground shapers apply in the order they were made: the new one goes last.
        if (object->AffectsTerrain())
            object->SetUpdatePriority(scene->GetObjectList().NextTopologyPriority());
    }
    ToolDoCommand(std::make_unique<AddObjectCmd>(selection, object, commandId));
    HideRulerMarker();
    if (!ctrlHeld)
        ToolMgr::Switch(ToolMgr::kSelectTool);
}

void GroundPointTool::ShowRulerMarker(const Vec3& fixed, const Vec3& moving)
{
    if (View* view = CurrentView()) {
        view->SetRulerMarker(fixed);
        view->MoveRulerMarker(moving);
    }
}

void GroundPointTool::HideRulerMarker()
{
    if (View* view = CurrentView())
        view->HideRulerMarker();
}

// Keeps the longer horizontal offset and makes the shorter one either equal in size or zero,
// switching at a ratio of 2 to 1. An offset of (10, 6) becomes (10, 10), while (10, 3) becomes
// (10, 0).
Vec3 ConstrainTo45Degrees(const Vec3& from, const Vec3& to)
{
    float dx = to.x - from.x, dz = to.z - from.z;
    if (std::fabs(dx) > std::fabs(dz))
        dz = std::fabs(dx) < 2 * std::fabs(dz) ? DeadZoneSign(dz) * std::fabs(dx) : 0.0f;
    else
        dx = std::fabs(dz) < 2 * std::fabs(dx) ? DeadZoneSign(dx) * std::fabs(dz) : 0.0f;
    return {from.x + dx, to.y, from.z + dz};
}
