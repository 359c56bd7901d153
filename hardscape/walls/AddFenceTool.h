#pragma once

// Draws a board fence point by point on the ground; a right click finishes it, a click on the
// first point closes it (the line then returns to its start).
#include "tools/AddShapeTool.h"

class AddFenceTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 22;
    static constexpr int kCommandId = 1510;
    static constexpr int kCursorEntry = 21;
    static constexpr uint32_t kCursorPickMask = 0x20000;

    AddFenceTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void RestoreCursor() override { ShowCursor(kCursorEntry); }
    uint32_t GetPickFlags() const override { return kCursorPickMask; }
    int GetPointValue() const override { return 0; }
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void FinishOutline(bool closed) override;
    // The fence panel over the class defaults.
    void OpenDefaultsPanel() override;

    // A new fence over the drawn points, null when the program makes none.
    Object* MakeObject() const;
};
