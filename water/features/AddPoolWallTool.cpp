/*
 * Makes a wall from two or more points; here the closed flag matters, since it is handed on to the
 * wall together with the points and their types.
 */
#include "water/features/AddPoolWallTool.h"

#include "tools/ToolHost.h"
#include "water/pools/PoolWall.h"
#include "water/pools/PoolWallPropDlg.h"

AddPoolWallTool::AddPoolWallTool()
    : AddPoolShapeTool({kToolIndex, kCommandId, PoolWall::kClassId, kCursorEntry, kPickMask, kElevationMode, kPointTypeRow, 2})
{
}

const PropList* AddPoolWallTool::GetDefaults() const
{
    PoolWall::InitDefaultProps();
    return &PoolWall::DefaultProps();
}

std::unique_ptr<PropDlg> AddPoolWallTool::NewDefaultsPanel() const
{
    PoolWall::InitDefaultProps();
    return std::make_unique<PoolWallPropDlg>(&PoolWall::DefaultProps());
}

Object* AddPoolWallTool::MakeObject(bool closed)
{
    auto* wall = dynamic_cast<PoolWall*>(TheToolHost().CreateObject(PoolWall::kClassId));
    // Without a wall the points are left unread and null goes back to the base.
    if (wall)
        wall->InitFromTool(points, DrawnTypes(), closed);
    return wall;
}
