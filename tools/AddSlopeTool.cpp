#include "tools/AddSlopeTool.h"

#include "core/ConstrainPlanDirection.h"
#include "platform/window/WindowMessages.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/DrawSprite.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "terrain/Slope.h"
#include "tools/AngleDistDlg.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

namespace {

// Half the arrow's 6-unit shaft width is 2 units of its drawing scale.
constexpr float kArrowScale = 1.5f;

} // namespace

int AddSlopeTool::GetClassId() const { return Slope::kClassId; }

const PropList* AddSlopeTool::GetDefaults() const { return &Slope::DefaultProps(); }

void AddSlopeTool::Deactivate()
{
    HideRulerMarker();
    points.clear();
    CreateTool::Deactivate();
}

void AddSlopeTool::PickConstrained(int x, int y)
{
    PickGroundPoint(x, y, &snap, cursor);
    if (TheToolHost().KeyHeld(MK_SHIFT) && points.size() == 1)
        cursor = ConstrainPlanDirection(points[0], cursor);
}

bool AddSlopeTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    PickConstrained(x, y);
    if (points.empty())
        return false;
    if (View* view = View::Current()) {
        view->SetRulerMarker(points[0]);
        view->MoveRulerMarker(cursor);
    }
    return true;
}

bool AddSlopeTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    // A refused activation leaves the tool deaf to the design.
    if (!selectionSaved)
        return true;
    BeginCapture();
    PickConstrained(x, y);
    AddPoint(cursor);
    return true;
}

bool AddSlopeTool::OnRButtonUp(int x, int y)
{
    if (Tool::OnRButtonUp(x, y))
        return true;
    if (!selectionSaved)
        return true;
    PickConstrained(x, y);
    AddPoint(cursor);
    return true;
}

bool AddSlopeTool::OnKeyDown(int key)
{
    if (Tool::OnKeyDown(key))
        return true;
    if (key == VK_BACK) {
        points.clear();
        HideRulerMarker();
        return true;
    }
    if (key == VK_RETURN) {
        if (!points.empty()) {
            EndCapture();
            Vec3 typed = cursor;
            if (AskAngleDistance(points[0], typed))
                AddPoint(typed);
        }
        return true;
    }
    return false;
}

void AddSlopeTool::AddPoint(const Vec3& point)
{
    if (points.empty()) {
        points.push_back(point);
        return;
    }
    // A second point within twice the pick distance of the first gives no direction to trust.
    if (ToolScreenDistanceSq(points[0], point) <= ScaledPixelsSq(2 * kPickPixels))
        return;
    auto* slope = static_cast<Slope*>(TheToolHost().CreateObject(Slope::kClassId));
    const Vec3 start = points[0];
    points.clear();
    HideRulerMarker();
    if (!slope)
        return;
    slope->InitFromDrag(start, point);
    AddObject(slope, GetPromptId());
}

void AddSlopeTool::DrawOverlay(int pass)
{
    int a[2], b[2];
    if (points.empty()) {
        DrawControlPointSprite(cursor, 0);
    } else if (ToolScreenPoint(points[0], a) && ToolScreenPoint(cursor, b)) {
        const View* view = View::Current();
        if (const Settings* settings = Settings::Current())
            DrawDirectionArrow(points[0], cursor, kArrowScale,
                               view && view->currentView == 0 ? settings->PlanSelectedColor : settings->SelectedColor);
    }
    CreateTool::DrawOverlay(pass);
}
