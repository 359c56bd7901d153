#pragma once

// Draws an accent shape's outline point by point on the ground, patios, decks and pools; a
// right click or a click on the first point finishes it, closed.
#include "tools/AddShapeTool.h"

class AddAccentShapeTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 33;
    static constexpr int kCommandId = 1578;
    static constexpr int kCursorEntry = 128;
    // Points land on the ground and on surfaces others build or stand on, never on accents.
    static constexpr uint32_t kPointPickMask = 0x40000;

    AddAccentShapeTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override { ShowCursor(kCursorEntry); }
    uint32_t GetPickFlags() const override { return kPointPickMask; }
    int GetPointValue() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void FinishOutline(bool closed) override;
};
