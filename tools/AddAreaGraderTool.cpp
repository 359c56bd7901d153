#include "tools/AddAreaGraderTool.h"

#include "platform/window/WindowMessages.h"
#include "terrain/AreaGrader.h"

void AddAreaGraderTool::Deactivate()
{
    points.clear();
    types.clear();
    GroundPointTool::Deactivate();
}

void AddAreaGraderTool::PickConstrained(int x, int y)
{
    PickGround(x, y);
    if (shiftHeld && !points.empty())
        cursor = ConstrainTo45Degrees(points.back(), cursor);
}

void AddAreaGraderTool::AddPoint(const Vec3& point)
{
    points.push_back(point);
    types.push_back(0);
}

bool AddAreaGraderTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    PickConstrained(x, y);
    if (points.empty())
        return false;
    ShowRulerMarker(points.back(), cursor);
    return true;
}

bool AddAreaGraderTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    BeginCapture();
    PickConstrained(x, y);
    // A click back on the first point closes the outline.
    if (points.size() >= 3) {
        const long long apart = ScreenDistanceSquared(points.front(), cursor);
        if (apart >= 0 && apart <= static_cast<long long>(PickDistance()) * PickDistance()) {
            FinishOutline();
            return true;
        }
    }
    AddPoint(cursor);
    return true;
}

bool AddAreaGraderTool::OnRButtonUp(int x, int y)
{
    if (Tool::OnRButtonUp(x, y))
        return true;
    if (!points.empty()) {
        PickConstrained(x, y);
        AddPoint(cursor);
        FinishOutline();
    }
    return true;
}

bool AddAreaGraderTool::OnKeyDown(int key)
{
    if (GroundPointTool::OnKeyDown(key))
        return true;
    if (key == VK_BACK) {
        if (!points.empty()) {
            points.pop_back();
            types.pop_back();
        }
        if (points.empty())
            HideRulerMarker();
        return true;
    }
    if (key == VK_RETURN) {
        FinishOutline();
        return true;
    }
    return false;
}

void AddAreaGraderTool::FinishOutline()
{
    if (points.size() < 3)
        return;
    Object* grader = MakeObject();
    points.clear();
    types.clear();
    AddObject(grader, GetPromptId());
}

Object* AddAreaGraderTool::MakeObject() const
{
    auto* grader = static_cast<AreaGrader*>(NewObject(AreaGrader::kClassId));
    if (grader)
        grader->InitFromPoints(points, types);
    return grader;
}
