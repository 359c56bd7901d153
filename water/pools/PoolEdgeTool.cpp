/*
 * Turns a click on a pool edge into a design command: a toggle of that edge alone, or with Ctrl
 * one value for the whole shape. A press first makes sure that an edge is hovered and then leaves
 * the click to ToggleTool; without an object and an edge no command is sent.
 */
#include "water/pools/PoolEdgeTool.h"

#include "document/SetShapeDataCmd.h"
#include "document/ToggleSubObjectDataCmd.h"
#include "objects/ClassIds.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/window/WindowMessages.h"
#include "shape/ShapeSubObjectInfo.h"
#include "tools/ToolHost.h"

#include <memory>

bool PoolEdgeTool::AcceptsClass(int classId) const { return classId == ClassIds::Pool; }

bool PoolEdgeTool::OnLButtonDown(int x, int y)
{
    if (hoverEdge == -1 || !HoverObject())
        UpdateHover(x, y);
    return ToggleTool::OnLButtonDown(x, y);
}

// Coping flips between 0 and 1. A wall style steps up by one and wraps to 1, not to 0: 0 gives 1,
// 5 gives 6 and 6 gives 1.
float PoolEdgeTool::AllEdgesValue(float current) const
{
    if (m_coping)
        return current > 0.0f ? 0.0f : 1.0f;
    const float next = current + 1.0f;
    return next > 6.0f ? 1.0f : next;
}

void PoolEdgeTool::ToggleEdge()
{
    Object* object = HoverObject();
    if (!object || hoverEdge == -1)
        return;
    if (TheToolHost().KeyHeld(MK_CONTROL)) {
        // The clicked edge's value alone decides the new one, so edges that differed end up alike.
        const std::unique_ptr<ShapeSubObjectInfo> info = object->NewSubObjectInfo(hoverEdge);
        if (!info)
            return;
        TheDesignHost().DoCommand(std::make_unique<SetShapeDataCmd>(
            TheDesignHost().OpenDesign(), object, 1, AllEdgesValue(info->point.data[1]), m_commandId));
        return;
    }
    TheDesignHost().DoCommand(
        std::make_unique<ToggleSubObjectDataCmd>(TheDesignHost().OpenDesign(), object, hoverEdge, 1, m_commandId));
}
