#pragma once

// The tools that draw the outline of a new plant fill (always closed) and, beside it, the line of
// a new plant row (closed only when the user closes it); a right click ends the drawing.
#include "tools/AddShapeTool.h"

#include <vector>

class Object;
class PropList;

class AddPlantOutlineTool : public AddShapeTool
{
public:
    AddPlantOutlineTool(int toolIndex, int commandId, int classId, int curveTypeRow, size_t minPoints);

    int GetPromptId() const override { return m_commandId; }
    int GetClassId() const override { return m_classId; }
    uint32_t GetPickFlags() const override { return 0x40000; }
    int GetPointValue() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void FinishOutline(bool closed) override;

protected:
    // The new object along the tool's points.
    virtual Object* Create(bool closed) = 0;

private:
    int m_commandId, m_classId, m_curveTypeRow;
    size_t m_minPoints;
};

class AddPlantFillTool : public AddPlantOutlineTool
{
public:
    static constexpr int kToolIndex = 44;
    static constexpr int kCommandId = 1564;

    AddPlantFillTool();
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    int GetHelpTopicId() const override { return 693; }
    // Held once by the family's base; this class answers to the same name.
    using AddShapeTool::CreateFromPoints;

protected:
    Object* Create(bool closed) override;
};
