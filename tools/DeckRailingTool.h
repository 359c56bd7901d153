/*
 * Fits the shared edge toggling to deck railings with its own index, prompt and cursors;
 * ToggleEdge goes through ApplyToggle, which passes the prompt's number 1802 on.
 */
#pragma once

// Tool 77: which edges of a deck carry a railing.
#include "tools/ToggleTool.h"

class DeckRailingTool : public ToggleTool
{
public:
    DeckRailingTool() : ToggleTool(77) {}

    int GetPromptId() const override { return 1802; }
    bool AcceptsClass(int classId) const override;
    void SetEdgeCursor() override { ShowCursor(kEdgeCursor); }
    void SetNormalCursor() override { ShowCursor(kNormalCursor); }
    void ToggleEdge() override { ApplyToggle(); }
    void ApplyToggle() { ToggleStartPointData(1802); }
    using ToggleTool::PromptId;
};
