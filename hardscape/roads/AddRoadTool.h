#pragma once

// The drawing tool of roads, by their centre line.
#include "tools/AddShapeTool.h"

#include <vector>

class Object;
class PropList;

class AddRoadTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 82;
    static constexpr int kCommandId = 1569;
    static constexpr uint32_t kPointPickMask = 0x10000;

    AddRoadTool() : AddShapeTool(kToolIndex) {}

    // The placing tools' cursor is the road tool's own; its outline is built by BuildShape.
    void RestoreCursor() override { SetCursor(); }
    void SetCursor() { AddShapeTool::RestoreCursor(); }
    using AddShapeTool::BuildOutline;

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    uint32_t GetPickFlags() const override { return kPointPickMask; }
    int GetPointValue() const override;
    // The preview and the road's outline: the road's width around the drawn centre line.
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void FinishOutline(bool closed) override;

    // The defaults' road width (row 79), 0 without the row.
    float GetRoadWidth() const;
    // A new road around the drawn centre line, run back to its start when closing; null when
    // the centre line has fewer than two distinct points.
    Object* CreateRoad(bool closing);

    std::vector<Vec3> outlinePoints;
    std::vector<int> outlineTypes;
};
