#pragma once

// Draws a ramp with two clicks: the corners of its plan rectangle. It rises along z from its
// low-z end (Height 1) to its high-z end (Height 2), both from the class defaults.
#include "tools/AddShapeTool.h"

#include <vector>

class AddRampTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 124;
    static constexpr int kCommandId = 1559;
    static constexpr int kCursorEntry = 80;
    static constexpr uint32_t kPointPickMask = 0x40000;

    AddRampTool() : AddShapeTool(kToolIndex) {}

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
};
