#pragma once

// Draws road stripes: the drawn points become the stripe's curve; a right click ends it.
#include "tools/AddShapeTool.h"

#include <vector>

class Object;
class PropList;

class AddRoadStripeTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 87;
    static constexpr int kCommandId = 1570;

    AddRoadStripeTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override { ShowCursor(0); }
    uint32_t GetPickFlags() const override { return 0x40000; }
    int GetPointValue() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void FinishOutline(bool closed) override;
    // The new stripe along the drawn points, null with fewer than two.
    Object* CreateStripe(bool closed);
};
