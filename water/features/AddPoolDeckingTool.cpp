/*
 * Configures the shared outline tool for pool decking, with at least three points per outline. The
 * base class collects the points and calls MakeObject when the outline is finished.
 */
#include "water/features/AddPoolDeckingTool.h"

#include "tools/ToolHost.h"
#include "water/pools/PoolDecking.h"
#include "water/pools/PoolDeckingPropDlg.h"

AddPoolDeckingTool::AddPoolDeckingTool()
    : AddPoolShapeTool({kToolIndex, kCommandId, PoolDecking::kClassId, kCursorEntry, kPickMask, kElevationMode, kPointTypeRow, 3})
{
}

const PropList* AddPoolDeckingTool::GetDefaults() const
{
    PoolDecking::InitDefaultProps();
    return &PoolDecking::DefaultProps();
}

std::unique_ptr<PropDlg> AddPoolDeckingTool::NewDefaultsPanel() const
{
    PoolDecking::InitDefaultProps();
    return std::make_unique<PoolDeckingPropDlg>(&PoolDecking::DefaultProps());
}

Object* AddPoolDeckingTool::MakeObject(bool /*closed*/)
{
    auto* decking = dynamic_cast<PoolDecking*>(TheToolHost().CreateObject(PoolDecking::kClassId));
    // A null result is allowed: the base class then clears the outline and adds nothing.
    if (decking)
        decking->InitFromDrawing(points, DrawnTypes());
    return decking;
}
