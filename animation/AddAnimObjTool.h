#pragma once

// Drags the influence box of a new animation: the first click sets one corner, the second makes
// the animation; Shift holds the box square.
#include "tools/AddShapeTool.h"

class AddAnimObjTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 101;
    static constexpr int kCommandId = 1611;
    static constexpr int kCursorEntry = 41;
    static constexpr uint32_t kCursorPickMask = 0x40000;

    AddAnimObjTool() : AddShapeTool(kToolIndex) {}

    // The second corner held square to the first: x kept, z as far from the first as x is.
    static Vec3 SquareCorner(const Vec3& first, const Vec3& second);
    // The box of two corners: its centre and extent (y 0).
    static void CornerBox(const Vec3& first, const Vec3& second, Vec3& centre, Vec3& extent);

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void RestoreCursor() override { ShowCursor(kCursorEntry); }
    uint32_t GetPickFlags() const override { return kCursorPickMask; }
    int GetPointValue() const override { return 0; }
    void PointAdded() override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void FinishOutline(bool closed) override;
    void OpenDefaultsPanel() override;
};
