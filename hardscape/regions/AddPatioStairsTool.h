#pragma once

// Draws the top edge of a flight of patio stairs point by point; a right click finishes it open,
// a click on the first point closed (steps all around).
#include "tools/AddShapeTool.h"

class AddPatioStairsTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 28;
    static constexpr int kCommandId = 1523;
    static constexpr int kCursorEntry = 29;
    static constexpr uint32_t kPointPickMask = 0x10000;

    AddPatioStairsTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override { ShowCursor(kCursorEntry); }
    uint32_t GetPickFlags() const override { return kPointPickMask; }
    // The next point's type: the class defaults' curve type.
    int GetPointValue() const override { return GetNewPointType(); }
    int GetNewPointType() const;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    // Makes the stairs from two points or more; fewer are kept for more clicks.
    void FinishOutline(bool closed) override { FinishShape(closed); }
    void FinishShape(bool closed);

    // Held once by the tools' bases; the stairs tool answers to the same names.
    using CreateTool::Defaults;
    using Tool::PromptId;
    using Tool::Reselect;
};
