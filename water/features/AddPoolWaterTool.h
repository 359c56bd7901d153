#pragma once

// Draws stand-alone pool water for a custom pool built of other objects.
#include "water/features/AddPoolShapeTool.h"

class AddPoolWaterTool : public AddPoolShapeTool
{
public:
    static constexpr int kToolIndex = 53;
    static constexpr int kCommandId = 1605;
    static constexpr int kCursorEntry = 26;
    static constexpr uint32_t kPickMask = 0x40000;
    static constexpr int kElevationMode = 3;
    static constexpr int kPointTypeRow = 19;

    AddPoolWaterTool();

    const PropList* GetDefaults() const override;
    Object* MakeObject(bool closed) override;
    std::unique_ptr<PropDlg> NewDefaultsPanel() const override;
};
