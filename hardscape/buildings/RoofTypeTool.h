#pragma once

// Tool 75, current while the house panel's "Edit Roof Type" is pressed: the wall under the
// cursor among the houses selected when it started is highlighted, and a click steps that
// wall's roof kind to the next one as one undo step. A click on the roof finds the wall below.
#include "tools/ToggleTool.h"

class RoofTypeTool : public ToggleTool
{
public:
    static constexpr int kToolIndex = 75;
    static constexpr int kPromptId = 1801;
    static constexpr int kWallCursor = 1;

    RoofTypeTool() : ToggleTool(kToolIndex) {}

    int GetPromptId() const override { return kPromptId; }
    bool AcceptsClass(int classId) const override;
    void UpdateHover(int x, int y) override;
    void SetEdgeCursor() override { ShowCursor(kWallCursor); }
    void SetNormalCursor() override { ShowCursor(kArrowCursor); }
    void ToggleEdge() override;

    // The houses stay those selected at the start.
    void SelectionChanged() override {}
    void Update() override;
    void DrawOverlay(int pass) override;
    bool OnLButtonUp(int x, int y) override;

public:
    // Held once by the family's base; this class answers to the same names.
    using ToggleTool::Activate;
    using ToggleTool::OnLButtonDown;
    using ToggleTool::OnMouseMove;
};
