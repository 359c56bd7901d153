#pragma once

#include "tools/Tool.h"

// The view command's tool that fits the view to a rectangle dragged with the left button.
// Only the plan views: the perspective view has no ground rectangle to fit.
class ZoomRectTool : public Tool
{
public:
    ZoomRectTool() : Tool(3) {}
    void RestoreCursor() override;
    int GetPromptId() const override;
    int GetHelpTopicId() const override { return 566; }
    bool ShowsContextMenu() const override { return !capturing; }
    void Update() override;
    // The dragged rectangle's outline, clipped to the view.
    void DrawOverlay(int pass) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnLButtonUp(int x, int y) override;
    bool SupportsView(int viewIndex) const override { return viewIndex != 2; }

    // The rectangle dragged so far (left, top, right, bottom in client pixels).
    void DragRect(int rect[4]) const;
};
