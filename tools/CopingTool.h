#pragma once

// Tool 70: which edges of a patio, a pool wall or a pool decking carry coping. The arrow stays
// the cursor everywhere.
#include "tools/ToggleTool.h"

class CopingTool : public ToggleTool
{
public:
    CopingTool() : ToggleTool(70) {}

    int GetPromptId() const override { return 1800; }
    bool AcceptsClass(int classId) const override;
    void SetEdgeCursor() override { ShowCursor(kArrowCursor); }
    void SetNormalCursor() override { ShowCursor(kArrowCursor); }
    void ToggleEdge() override { ToggleStartPointData(1800); }
};
