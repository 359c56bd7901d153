#pragma once

// Draws a path's centre line point by point on the ground; the path is the strip of the
// defaults' width around it. A right click finishes it open, a click on the first point as a
// loop.
#include "tools/AddShapeTool.h"

class AddPathTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 35;
    static constexpr int kCommandId = 1520;
    static constexpr int kCursorEntry = 36;
    static constexpr uint32_t kPointPickMask = 0x10000;

    AddPathTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override { ShowCursor(kCursorEntry); }
    uint32_t GetPickFlags() const override { return kPointPickMask; }
    int GetPointValue() const override;
    // The preview: the strip outline around the drawn centre line.
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    // Makes the path from two centre points or more; fewer are kept for more clicks.
    void FinishOutline(bool closed) override;

    // The defaults' width of new paths, 0 without the row.
    float GetPathWidth() const;
    // A new path around the drawn centre line (a loop when closed), null when the program makes
    // none or the centre line cleans to fewer than two points.
    Object* CreateObject(bool closed);

    // The outline the last BuildShape made, and its point types.
    std::vector<Vec3> outlinePoints;
    std::vector<int> outlineTypes;
};
