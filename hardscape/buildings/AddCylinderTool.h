#pragma once

// Draws a cylinder with two clicks: the centre and a point on the circle, or (with "Two corner
// points" ticked in the tool's panel) the two ends of a diameter. The height is the diameter.
#include "core/Vec3.h"
#include "tools/AddShapeTool.h"

#include <vector>

class AddCylinderTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 122;
    static constexpr int kCommandId = 1560;
    static constexpr int kCursorEntry = 81;
    static constexpr uint32_t kPointPickMask = 0x40000;

    AddCylinderTool() : AddShapeTool(kToolIndex) {}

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

    // Centre mode unless the class defaults tick "Two corner points".
    static bool CentreMode();
    // The circle of the two points in the mode: centre (y 0) and radius.
    static void CircleOf(const Vec3& first, const Vec3& second, bool centreMode, Vec3& centre, float& radius);

    bool centreMode = true;
    Vec3 circleCentre{0, 0, 0};
    float radius = 0;
};
