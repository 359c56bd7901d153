/*
 * Makes stairs from at least three drawn points, passing their positions and types to the new
 * object and ignoring whether the outline was closed.
 */
#include "water/features/AddPoolStairsTool.h"

#include "tools/ToolHost.h"
#include "water/pools/PoolStairs.h"
#include "water/pools/PoolStairsPropDlg.h"

AddPoolStairsTool::AddPoolStairsTool()
    : AddPoolShapeTool({kToolIndex, kCommandId, PoolStairs::kClassId, kCursorEntry, kPickMask, kElevationMode, kPointTypeRow, 3})
{
}

const PropList* AddPoolStairsTool::GetDefaults() const
{
    PoolStairs::InitDefaultProps();
    return &PoolStairs::DefaultProps();
}

std::unique_ptr<PropDlg> AddPoolStairsTool::NewDefaultsPanel() const
{
    PoolStairs::InitDefaultProps();
    return std::make_unique<PoolStairsPropDlg>(&PoolStairs::DefaultProps(), PoolStairs::kClassId);
}

Object* AddPoolStairsTool::MakeObject(bool /*closed*/)
{
    // A null from the cast skips the set-up and is returned as it is, the base's sign that no
    // object could be made.
    auto* stairs = dynamic_cast<PoolStairs*>(TheToolHost().CreateObject(PoolStairs::kClassId));
    if (stairs)
        stairs->InitFromTool(points, DrawnTypes());
    return stairs;
}
