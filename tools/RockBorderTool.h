#pragma once

// Tool 74: which edges of a pond or a stream are lined with rocks.
#include "tools/ToggleTool.h"

class RockBorderTool : public ToggleTool
{
public:
    RockBorderTool() : ToggleTool(74) {}

    int GetPromptId() const override { return 1803; }
    bool AcceptsClass(int classId) const override;
    void SetEdgeCursor() override { ShowCursor(kEdgeCursor); }
    void SetNormalCursor() override { ShowCursor(kNormalCursor); }
    void ToggleEdge() override { ToggleStartPointData(1803); }
};
