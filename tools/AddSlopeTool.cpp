#include "tools/AddSlopeTool.h"

#include "platform/window/WindowMessages.h"
#include "terrain/Slope.h"

void AddSlopeTool::Deactivate()
{
    points.clear();
    GroundPointTool::Deactivate();
}

void AddSlopeTool::PickConstrained(int x, int y)
{
    PickGround(x, y);
    if (shiftHeld && points.size() == 1)
        cursor = ConstrainTo45Degrees(points[0], cursor);
}

bool AddSlopeTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    PickConstrained(x, y);
    if (points.empty())
        return false;
    ShowRulerMarker(points[0], cursor);
    return true;
}

bool AddSlopeTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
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
    PickConstrained(x, y);
    AddPoint(cursor);
    return true;
}

bool AddSlopeTool::OnKeyDown(int key)
{
    if (GroundPointTool::OnKeyDown(key))
        return true;
    if (key == VK_BACK) {
        points.clear();
        HideRulerMarker();
        return true;
    }
    return key == VK_RETURN;
}

void AddSlopeTool::AddPoint(const Vec3& point)
{
    if (points.empty()) {
        points.push_back(point);
        return;
    }
    // A second point within twice the pick distance of the first gives no direction to trust.
    const long long apart = ScreenDistanceSquared(points[0], point);
    const long long limit = 2LL * PickDistance();
    if (apart <= limit * limit)
        return;
    auto* slope = static_cast<Slope*>(NewObject(Slope::kClassId));
    if (slope)
        slope->InitFromDrag(points[0], point);
    points.clear();
    AddObject(slope, GetPromptId());
}
