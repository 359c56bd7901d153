/*
 * Previews a new ruler origin by writing the picked point into the settings in each frame, then
 * turns a click into one undoable command. The settings are the live state shared by Update,
 * DrawOverlay and Commit, while originBefore keeps the value found at Activate. Commit and
 * Deactivate both put that value back, Commit so that the command records the right old origin.
 */
#include "tools/SetRulerOriginTool.h"

#include "objects/DesignHost.h"
#include "plan/dimensions/LineDrawing.h"
#include "platform/window/Wnd.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "tools/SetRulerOriginCmd.h"
#include "tools/ToolHost.h"

#include <memory>

namespace {
constexpr float kFar = 36000;
constexpr uint32_t kPickFlags = 0x10000;
constexpr int kPickKind = 2;
} // namespace

SetRulerOriginTool::~SetRulerOriginTool() = default;

bool SetRulerOriginTool::Activate()
{
    const bool result = Tool::Activate();
    originBefore = SetRulerOriginCmd::CurrentOrigin();
    m_committed = false;
    snap.kind = SnapNone;
    snap.axisLock = AxisLockNone;
    return result;
}

void SetRulerOriginTool::Deactivate()
{
    snap.kind = SnapNone;
    EndCapture();
    // Left without a click: the origin the mouse dragged around goes back, nothing recorded.
    if (!m_committed)
        SetRulerOriginCmd::ApplyOrigin(originBefore);
    // A second Deactivate without an Activate between them then leaves the origin alone.
    m_committed = true;
}

void SetRulerOriginTool::Update()
{
    Tool::Update();
    if (!Wnd::IsAppActive()) {
        Cancel();
        return;
    }
    View* view = View::Current();
    if (!view)
        return;
    Vec3 point = SetRulerOriginCmd::CurrentOrigin();
    view->PickPoint(cursorPos, point, &snap, int(kPickFlags), kPickKind);
    SetRulerOriginCmd::ApplyOrigin(point);
}

void SetRulerOriginTool::DrawOverlay(int pass)
{
    const Vec3 o = SetRulerOriginCmd::CurrentOrigin();
    const View* view = View::Current();
    if (const Settings* s = Settings::Current()) {
        const uint32_t colour = view && view->currentView == 0 ? s->PlanAddShapeColor : s->AddShapeColor;
        // The two lines cross at the origin's x and z and are drawn at height 0, whatever its y.
        const Vec3 across[2] = {{o.x, 0, -kFar}, {o.x, 0, kFar}};
        const Vec3 along[2] = {{-kFar, 0, o.z}, {kFar, 0, o.z}};
        DrawLineStrip(across, 2, false, colour);
        DrawLineStrip(along, 2, false, colour);
    }
    snap.Draw(cursorPos[0], cursorPos[1]);
    Tool::DrawOverlay(pass);
}

bool SetRulerOriginTool::OnLButtonDown(int x, int y)
{
    if (!Tool::OnLButtonDown(x, y))
        Commit();
    return true;
}

bool SetRulerOriginTool::OnRButtonDown(int x, int y)
{
    cursorPos[0] = x;
    cursorPos[1] = y;
    Commit();
    return true;
}

void SetRulerOriginTool::Commit()
{
    EndCapture();
    // The point under the click, as the frames have been following it.
    Vec3 picked = SetRulerOriginCmd::CurrentOrigin();
    if (View* view = View::Current())
        view->PickPoint(cursorPos, picked, &snap, int(kPickFlags), kPickKind);
    // The command's constructor takes the live origin as the old one. With the previewed point
    // still in place, old and new would match and noChange would drop the step.
    SetRulerOriginCmd::ApplyOrigin(originBefore);
    auto command = std::make_unique<SetRulerOriginCmd>(SetRulerOriginCmd::kSetCommand, picked);
    // Set ahead of Cancel, so that a Deactivate it leads to does not roll back the new origin.
    m_committed = true;
    if (!command->noChange)
        TheDesignHost().DoCommand(std::move(command));
    Cancel();
}
