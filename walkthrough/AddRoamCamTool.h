#pragma once

// Draws a camera path viewpoint by viewpoint on the ground; every viewpoint of the new path
// looks at the middle of the drawn points.
#include "tools/AddShapeTool.h"

class AddRoamCamTool : public AddShapeTool
{
public:
    static constexpr int kToolIndex = 100;
    static constexpr int kCommandId = 1527;
    static constexpr uint32_t kPointPickMask = 0x10000;

    AddRoamCamTool() : AddShapeTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void RestoreCursor() override;
    void OpenDefaultsPanel() override;
    uint32_t GetPickFlags() const override { return kPointPickMask; }
    int GetPointValue() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void FinishOutline(bool closed) override;
    // The new camera path over the drawn points; null when fewer than two were drawn.
    Object* CreateObject(bool closed);
};
