#pragma once

// Draws a box with two clicks: the corners of its plan rectangle; the height is the longer
// side. With Shift the rectangle is a square whose side is the x distance.
#include "core/Box3.h"
#include "tools/AddShapeTool.h"

#include <vector>

class AddBoxTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 121;
    static constexpr int kCommandId = 1558;
    static constexpr int kCursorEntry = 79;
    static constexpr uint32_t kPointPickMask = 0x40000;

    AddBoxTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override { ShowCursor(kCursorEntry); }
    uint32_t GetPickFlags() const override { return kPointPickMask; }
    int GetPointValue() const override { return 0; }
    bool AllowsConstraint() const override { return false; }
    void PointAdded() override { FinishOutline(false); }
    void FinishOutline(bool closed) override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void DrawOutline(Shape& shape, const std::vector<Vec3>& pts) override;
    void UpdateRulerMarkers() override;

    // The second corner as Shift makes it: the square's side along z is the x distance, towards
    // the cursor's side; level with the first corner the square has no depth.
    static Vec3 SquareCorner(const Vec3& first, const Vec3& second);
    // The plan rectangle of the two corners (heights 0); square with Shift.
    static Box3 CornerRect(const Vec3& first, const Vec3& second, bool square);
    // The closed outline of the rectangle at the ground height under the first point.
    static void BuildRectShape(Shape& shape, const std::vector<Vec3>& pts, bool square);
    // The width and length labels of the rectangle at height g.
    static void DrawSideLengths(const Box3& rect, float g);
    // The ruler markers at the first point and the cursor (the square's corner with Shift).
    static void SetCornerMarkers(const std::vector<Vec3>& pts, const Vec3& cursor, bool square);
    static bool ShiftHeld();
};
