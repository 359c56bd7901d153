#pragma once

// Draws a region's outline point by point on the ground; a right click or a click on the first
// point finishes it, closed.
#include "tools/AddShapeTool.h"

class AddRegionTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 34;
    static constexpr int kCommandId = 1528;
    static constexpr int kCursorEntry = 35;
    static constexpr uint32_t kPointPickMask = 0x10000;

    AddRegionTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override { ShowCursor(kCursorEntry); }
    uint32_t GetPickFlags() const override { return kPointPickMask; }
    // The next point's type: the class defaults' curve type.
    int GetPointValue() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    // Makes the region from three points or more; fewer are kept for more clicks.
    void FinishOutline(bool closed) override;

    // A new region over the drawn points, null when the program makes none.
    Object* CreateObject() const;

protected:
    // Tools that draw another class the way a region is drawn.
    explicit AddRegionTool(int index) : AddShapeTool(index) {}
};
