#pragma once

// Places a slope by two points on the ground: the start of its base line and the direction the
// ground climbs.
#include "tools/GroundPointTool.h"

#include <vector>

class AddSlopeTool : public GroundPointTool
{
public:
    AddSlopeTool() : GroundPointTool(63) {}

    void Deactivate() override;
    void RestoreCursor() override { ShowCursor(29); }
    int GetPromptId() const override { return 1533; }
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnRButtonUp(int x, int y) override;
    bool OnKeyDown(int key) override;

    // The first point is kept; a second one far enough from it on screen makes the slope.
    void AddPoint(const Vec3& point);

    std::vector<Vec3> points;

private:
    void PickConstrained(int x, int y);
};
