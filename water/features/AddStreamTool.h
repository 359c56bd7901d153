#pragma once

// Draws a stream by its centre line: the clicked points become the flow path and a strip of the
// default width around them the outline.
#include "tools/AddShapeTool.h"

#include <vector>

class Stream;

class AddStreamTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 57;
    static constexpr int kCommandId = 1536;
    static constexpr int kCursorEntry = 40;
    static constexpr uint32_t kCursorPickMask = 0x10000;

    AddStreamTool() : AddShapeTool(kToolIndex) {}
    // Every placing tool's cursor, prompt and defaults, answered by the overrides below.
    using AddShapeTool::Defaults;
    using AddShapeTool::PromptId;
    using AddShapeTool::Reselect;

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void RestoreCursor() override { ShowCursor(kCursorEntry); }
    uint32_t GetPickFlags() const override { return kCursorPickMask; }
    int GetPointValue() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void FinishOutline(bool closed) override;
    void OpenDefaultsPanel() override;

    void BuildOutline(Shape& shape, const std::vector<Vec3>& centre, const std::vector<int>& centreTypes);
    // Makes and initialises the stream of the drawn points (null with fewer than two).
    Stream* MakeObject(bool closed);

    std::vector<Vec3> outlinePoints;
    std::vector<int> outlineTypes;
};
