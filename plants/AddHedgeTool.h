#pragma once

// Draws a hedge point by point on the ground; a right click finishes it.
#include "tools/AddShapeTool.h"

class AddHedgeTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 38;
    static constexpr int kCommandId = 1513;
    static constexpr uint32_t kPointPickMask = 0x20000;

    AddHedgeTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override;
    uint32_t GetPickFlags() const override { return kPointPickMask; }
    // The next point's type: the class defaults' curve type.
    int GetPointValue() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    // Makes the hedge from two points or more; fewer make nothing.
    void FinishOutline(bool closed) override;
    // A new hedge over the drawn points, null when the program makes none.
    Object* MakeObject(bool closed) const;
};
