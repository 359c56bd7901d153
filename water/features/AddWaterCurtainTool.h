#pragma once

// Draws a water curtain's line point by point: a right click after two points or more finishes
// it open, a click on the first point closes it.
#include "tools/AddShapeTool.h"

class AddWaterCurtainTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 102;
    static constexpr int kCommandId = 1610;
    // The drawing cursor of the cursor table (the arrow while it has none).
    static constexpr int kCursorEntry = 39;
    AddWaterCurtainTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override { return Defaults(); }
    const PropList* Defaults() const;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override { Reselect(); }
    void Reselect() { ShowCursor(kCursorEntry); }
    uint32_t GetPickFlags() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    int GetPointValue() const override { return NewPointType(); }
    int NewPointType() const;
    void FinishOutline(bool closed) override { CreateFromPoints(closed); }
    void TakeOutline(Object& object, const Shape& shape, int value) override;
    void CreateFromPoints(bool closed);
};
