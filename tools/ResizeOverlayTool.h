#pragma once

// Tool 79: two points clicked on a ground overlay and their real distance typed resize every
// selected overlay by the ratio, as one undo step.
#include "core/Vec3.h"
#include "document/CmdObjects.h"
#include "shape/SnapEngine.h"
#include "tools/Tool.h"

#include <vector>

class ResizeOverlayTool : public Tool
{
public:
    enum : int { kCursor = 95 };

    explicit ResizeOverlayTool(int index = 79) : Tool(index) {}
    ~ResizeOverlayTool() override;

    bool Activate() override;
    void Deactivate() override;
    void RestoreCursor() override { ShowCursor(kCursor); }
    int GetPromptId() const override { return 1813; }
    void Update() override;
    void DrawOverlay(int pass) override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnRButtonUp(int x, int y) override;
    bool OnKeyDown(int key) override;

    void AddPointAtCursor(int x, int y);
    void AddPoint(const Vec3& point);
    // The Shift constraint from the last point: the plan axes or the diagonals.
    Vec3 Constrained(const Vec3& p) const;

    HandleList overlays;
    std::vector<Vec3> points;
    Vec3 cursorPoint{0, 0, 0};
    SnapEngine snapEngine;
};
