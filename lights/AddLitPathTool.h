#pragma once

// What the string and strip light tools do alike: the light drawn point by point on the ground
// with its class's defaults, a right click after two points or more finishing it open, a click
// on the first point closing it. Each tool names its tool index, cursor, command and the
// defaults' height row; the light and its panel are the template's.
#include "tools/AddShapeTool.h"

template <class Self, class Light, class Panel>
class AddLitPathTool : public AddShapeTool
{
public:
    explicit AddLitPathTool(int toolIndex) : AddShapeTool(toolIndex) {}

    int GetPromptId() const override { return CommandId(); }
    int CommandId() const { return Self::kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override { return Defaults(); }
    const PropList* Defaults() const;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override { SetCursor(); }
    void SetCursor() { ShowCursor(Self::kCursorEntry); }
    uint32_t GetPickFlags() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    int GetPointValue() const override { return DefaultPointType(); }
    int DefaultPointType() const;
    void FinishOutline(bool closed) override { Finish(closed); }
    // A loaded or pasted outline takes the panel's values, as a drawn one does.
    void TakeOutline(Object& object, const Shape& shape, int value) override;
    void Finish(bool closed);
};
