#pragma once

// Draws photo edging point by point on the photo plane: a right click finishes it open, a
// click on the first point closed.
#include "tools/AddShapeTool.h"

class AddZezavEdgingTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 135;
    static constexpr int kCommandId = 1555;
    static constexpr int kCurveTypeRow = 29;

    AddZezavEdgingTool() : AddZezavEdgingTool(kToolIndex) {}

    int GetPromptId() const override { return m_commandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    // The photo plane: no object surface is asked for.
    uint32_t GetPickFlags() const override { return 0; }
    int GetPointValue() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    // Two points or more make the object.
    void FinishOutline(bool closed) override;

protected:
    AddZezavEdgingTool(int index, int commandId = kCommandId) : AddShapeTool(index), m_commandId(commandId) {}
    // Makes and sets up the object of the tool's class; null when none could be made.
    virtual Object* MakeObject(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed);

private:
    int m_commandId;
};
