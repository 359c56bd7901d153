#pragma once

// Tool 86: which edges of a road have a sidewalk.
#include "tools/ToggleTool.h"

class SidewalkTool : public ToggleTool
{
public:
    SidewalkTool() : ToggleTool(86) {}

    int GetPromptId() const override { return 1810; }
    bool AcceptsClass(int classId) const override;
    void SetEdgeCursor() override { ShowCursor(kEdgeCursor); }
    void SetNormalCursor() override { ShowCursor(kNormalCursor); }
    void ToggleEdge() override { ToggleStartPointData(1810); }
};
