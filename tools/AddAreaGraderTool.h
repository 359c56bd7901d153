#pragma once

// Draws an area grader's outline point by point on the ground: a right click, Enter or a click
// on the first point closes it.
#include "tools/GroundPointTool.h"

#include <vector>

class AddAreaGraderTool : public GroundPointTool
{
public:
    AddAreaGraderTool() : GroundPointTool(67) {}

    void Deactivate() override;
    void RestoreCursor() override { ShowCursor(50); }
    int GetPromptId() const override { return 1501; }
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnRButtonUp(int x, int y) override;
    bool OnKeyDown(int key) override;

    // Makes the grader from three points or more; fewer are kept for more clicks.
    void FinishOutline();
    // A new grader over the drawn points, null when the program makes none.
    Object* MakeObject() const;

    std::vector<Vec3> points;
    std::vector<int> types;

private:
    void PickConstrained(int x, int y);
    void AddPoint(const Vec3& point);
};
