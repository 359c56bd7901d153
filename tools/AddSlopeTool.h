#pragma once

// Places a slope by two points on the ground: the start of its base line and the direction the
// ground climbs.
#include "terrain/SculptorPanels.h"
#include "core/Vec3.h"
#include "tools/CreateTool.h"

#include <vector>

class AddSlopeTool : public CreateTool
{
public:
    AddSlopeTool() : CreateTool(63) {}

    int GetPromptId() const override { return 1533; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override { ShowSculptorDefaultsPanel(GetClassId()); }
    void Deactivate() override;
    void RestoreCursor() override { ShowCursor(29); }
    void DrawOverlay(int pass) override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnRButtonUp(int x, int y) override;
    bool OnKeyDown(int key) override;

    // The first point is kept; a second one far enough from it on screen makes the slope.
    void AddPoint(const Vec3& point);

    std::vector<Vec3> points;
    // The snapped ground point under the mouse, held to 45 degrees with Shift.
    Vec3 cursor{0, 0, 0};

private:
    void PickConstrained(int x, int y);
};
