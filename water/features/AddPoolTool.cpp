/*
 * Turns three or more clicks into a pool with a closed outline, whichever way the drawing was
 * ended, and sets its bounds and depth line from the class defaults.
 */
#include "water/features/AddPoolTool.h"

#include "core/Mat4.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolPropDlg.h"
#include "water/pools/PoolValueText.h"

AddPoolTool::AddPoolTool()
    : AddPoolShapeTool({kToolIndex, kCommandId, Pool::kClassId, kCursorEntry, kPickMask, kElevationMode, kPointTypeRow, 3})
{
}

const PropList* AddPoolTool::GetDefaults() const
{
    Pool::InitDefaultProps();
    return &Pool::DefaultProps();
}

std::unique_ptr<PropDlg> AddPoolTool::NewDefaultsPanel() const
{
    Pool::InitDefaultProps();
    return std::make_unique<PoolPropDlg>(&Pool::DefaultProps());
}

float AddPoolTool::DefaultDepth(const PropList& defaults)
{
    float depth = 0.0f;
    // A missing row leaves the 0 set above, so the caller gets a usable depth in that case too.
    if (defaults.Find(kDepthRow))
        PoolTakeNumber(defaults.ValueOf(kDepthRow), depth);
    return depth;
}

Object* AddPoolTool::MakeObject(bool /*closed*/)
{
    auto* pool = dynamic_cast<Pool*>(TheToolHost().CreateObject(Pool::kClassId));
    if (!pool)
        return nullptr;
    const PropList& defaults = *GetDefaults();
    pool->ApplyDefaults(defaults);
    Shape& outline = pool->Outline();
    // The order matters: points first, then their edge data, then the rebuild, and only then the
    // bounds, which are read from the outline's polygon.
    outline.SetFromPoints(kIdentityMatrix, points, DrawnTypes(), true);
    // Every edge of a drawn pool starts as a coped edge (kind 1).
    outline.SetPointData(1, 1.0f, true, false);
    outline.Rebuild(0, 0.0f);
    pool->bounds = outline.poly.GetBounds();
    pool->ResetCrossLine(DefaultDepth(defaults));
    return pool;
}
