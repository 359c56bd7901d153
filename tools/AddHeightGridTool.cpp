#include "tools/AddHeightGridTool.h"

#include "platform/window/WindowMessages.h"
#include "terrain/HeightGrid.h"
#include "terrain/HeightMap.h"

#include <algorithm>
#include <cmath>

void HeightRectTool::Deactivate()
{
    corners.clear();
    GroundPointTool::Deactivate();
}

void HeightRectTool::RestoreCursor() { ShowCursor(CursorEntry()); }

bool HeightRectTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    PickGround(x, y);
    if (corners.empty())
        return false;
    corners[1] = Constrain(corners[0], cursor);
    ShowRulerMarker(corners[0], corners[1]);
    return true;
}

bool HeightRectTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    BeginCapture();
    PickGround(x, y);
    if (corners.empty())
        corners.assign(2, cursor);
    else if (corners.size() == 1)
        corners.push_back(Constrain(corners[0], cursor));
    else
        Finish();
    return true;
}

bool HeightRectTool::OnRButtonUp(int x, int y)
{
    if (!Tool::OnRButtonUp(x, y))
        Finish();
    return true;
}

bool HeightRectTool::OnKeyDown(int key)
{
    if (GroundPointTool::OnKeyDown(key))
        return true;
    if (key == VK_BACK) {
        if (!corners.empty())
            HideRulerMarker();
        corners.clear();
        return true;
    }
    if (key == VK_RETURN) {
        Finish();
        return true;
    }
    return false;
}

void HeightRectTool::Finish()
{
    if (corners.size() < 2)
        return;
    // Two clicks closer than twice the pick distance are a slip of the mouse, not a rectangle.
    const long long apart = ScreenDistanceSquared(corners[0], corners[1]);
    const long long limit = 2LL * PickDistance();
    if (apart < limit * limit)
        return;
    Object* made = CreateFromPoints();
    corners.clear();
    AddObject(made, GetPromptId());
}

Vec3 AddHeightGridTool::Constrain(const Vec3& fixed, const Vec3& moving) const
{
    float dx = std::fabs(moving.x - fixed.x), dz = std::fabs(moving.z - fixed.z);
    if (shiftHeld || ctrlHeld)
        dx = dz = std::max(dx, dz);
    dx = std::clamp(dx, HeightGrid::kMinSide, HeightGrid::kMaxSide);
    dz = std::clamp(dz, HeightGrid::kMinSide, HeightGrid::kMaxSide);
    return {fixed.x + DeadZoneSign(moving.x - fixed.x) * dx, moving.y, fixed.z + DeadZoneSign(moving.z - fixed.z) * dz};
}

Object* AddHeightGridTool::CreateFromPoints() const
{
    auto* grid = static_cast<HeightGrid*>(NewObject(HeightGrid::kClassId));
    if (grid)
        grid->InitFromCorners({std::min(corners[0].x, corners[1].x), 0, std::min(corners[0].z, corners[1].z)},
                              {std::max(corners[0].x, corners[1].x), 0, std::max(corners[0].z, corners[1].z)});
    return grid;
}

Vec3 AddHeightMapTool::Constrain(const Vec3& fixed, const Vec3& moving) const
{
    if (!shiftHeld && !ctrlHeld)
        return moving;
    const float d = std::max(std::fabs(moving.x - fixed.x), std::fabs(moving.z - fixed.z));
    return {fixed.x + DeadZoneSign(moving.x - fixed.x) * d, moving.y, fixed.z + DeadZoneSign(moving.z - fixed.z) * d};
}

Object* AddHeightMapTool::CreateFromPoints() const
{
    auto* map = static_cast<HeightMap*>(NewObject(HeightMap::kClassId));
    if (map)
        map->InitFromCorners(corners[0], corners[1]);
    return map;
}
