/*
 * Makes a water object from three or more points, with the closed flag ignored because the set-up
 * call takes only positions and types.
 */
#include "water/features/AddPoolWaterTool.h"

#include "tools/ToolHost.h"
#include "water/pools/PoolWater.h"
#include "water/pools/PoolWaterPropDlg.h"

AddPoolWaterTool::AddPoolWaterTool()
    : AddPoolShapeTool({kToolIndex, kCommandId, PoolWater::kClassId, kCursorEntry, kPickMask, kElevationMode, kPointTypeRow, 3})
{
}

const PropList* AddPoolWaterTool::GetDefaults() const
{
    // The table is filled before its address is handed out, so callers need no set-up call of
    // their own.
    PoolWater::InitDefaultProps();
    return &PoolWater::DefaultProps();
}

std::unique_ptr<PropDlg> AddPoolWaterTool::NewDefaultsPanel() const
{
    PoolWater::InitDefaultProps();
    return std::make_unique<PoolWaterPropDlg>(&PoolWater::DefaultProps(), PoolWater::kClassId);
}

Object* AddPoolWaterTool::MakeObject(bool /*closed*/)
{
    auto* water = dynamic_cast<PoolWater*>(TheToolHost().CreateObject(PoolWater::kClassId));
    if (water)
        water->InitFromTool(points, DrawnTypes());
    return water;
}
