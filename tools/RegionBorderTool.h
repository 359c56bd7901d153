#pragma once

// Tool 73: which edges of a region or a path carry a border.
#include "tools/ToggleTool.h"

class RegionBorderTool : public ToggleTool
{
public:
    RegionBorderTool() : ToggleTool(73) {}

    int GetPromptId() const override { return 9222; }
    bool AcceptsClass(int classId) const override;
    void SetEdgeCursor() override { ShowCursor(kEdgeCursor); }
    void SetNormalCursor() override { ShowCursor(kNormalCursor); }
    void ToggleEdge() override { ToggleStartPointData(9222); }
};
