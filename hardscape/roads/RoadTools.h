#pragma once

// The drawing tools of roads (by their centre line), sidewalks and curbs (by their curb line).
#include "hardscape/roads/AddRoadTool.h"
#include "tools/AddShapeTool.h"

#include <vector>

class Object;
class PropList;

// Sidewalks and curbs: the drawn points are the curb line.
class AddStripTool : public AddShapeTool
{
public:
    AddStripTool(int toolIndex, int commandId, int classId, int cursor)
        : AddShapeTool(toolIndex), m_commandId(commandId), m_classId(classId), m_cursor(cursor)
    {
    }

    int GetPromptId() const override { return m_commandId; }
    int GetClassId() const override { return m_classId; }
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override { ShowCursor(m_cursor); }
    uint32_t GetPickFlags() const override { return 0x10000; }
    int GetPointValue() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void FinishOutline(bool closed) override;
    // The new object along the drawn points, null with fewer than two.
    Object* CreateObject(bool closed);

private:
    int m_commandId, m_classId, m_cursor;
};

class AddSidewalkTool : public AddStripTool
{
public:
    AddSidewalkTool();
};

class AddCurbTool : public AddStripTool
{
public:
    AddCurbTool();
};
