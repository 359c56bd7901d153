#pragma once

// Draws a deck's outline point by point; a right click or a click on the first point finishes
// it, always closed.
#include "tools/AddShapeTool.h"

class AddDeckTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 29;
    static constexpr int kCommandId = 1505;
    static constexpr int kCursorEntry = 27;
    static constexpr uint32_t kPointPickMask = 0x10000;

    AddDeckTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override { ShowCursor(kCursorEntry); }
    uint32_t GetPickFlags() const override { return kPointPickMask; }
    // The next point's type: the class defaults' curve type.
    int GetPointValue() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    // Makes the deck from three points or more; fewer are kept for more clicks.
    void FinishOutline(bool closed) override;
};
