/*
 * Configures the shared outline tool for pool seats, again with a three-point minimum. The base
 * class runs the drawing and adds whatever MakeObject returns.
 */
#include "water/features/AddPoolSeatTool.h"

#include "tools/ToolHost.h"
#include "water/pools/PoolSeat.h"
#include "water/pools/PoolSeatPropDlg.h"

AddPoolSeatTool::AddPoolSeatTool()
    : AddPoolShapeTool({kToolIndex, kCommandId, PoolSeat::kClassId, kCursorEntry, kPickMask, kElevationMode, kPointTypeRow, 3})
{
}

const PropList* AddPoolSeatTool::GetDefaults() const
{
    PoolSeat::InitDefaultProps();
    return &PoolSeat::DefaultProps();
}

std::unique_ptr<PropDlg> AddPoolSeatTool::NewDefaultsPanel() const
{
    PoolSeat::InitDefaultProps();
    return std::make_unique<PoolSeatPropDlg>(&PoolSeat::DefaultProps(), PoolSeat::kClassId);
}

Object* AddPoolSeatTool::MakeObject(bool /*closed*/)
{
    auto* seat = dynamic_cast<PoolSeat*>(TheToolHost().CreateObject(PoolSeat::kClassId));
    // Points and types go in together, one type per point, because DrawnTypes matches their
    // lengths.
    if (seat)
        seat->InitFromTool(points, DrawnTypes());
    return seat;
}
