#pragma once

// Draws an edging point by point on the ground; a right click finishes it, a click on the first point closes it.
#include "tools/AddShapeTool.h"

class AddEdgingTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 36;
    static constexpr int kCommandId = 1509;
    static constexpr uint32_t kPointPickMask = 0x20000;

    AddEdgingTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override;
    uint32_t GetPickFlags() const override { return kPointPickMask; }
    // The next point's type: the class defaults' curve type.
    int GetPointValue() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    // Makes the object from two points or more; fewer are kept for more clicks.
    void FinishOutline(bool closed) override;
    // A new object over the drawn points, null when the program makes none.
    Object* MakeObject(bool closed) const;
};
