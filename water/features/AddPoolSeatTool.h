#pragma once

// Draws a seat into a pool: the outline is picked on the pool and its parts.
#include "water/features/AddPoolShapeTool.h"

class AddPoolSeatTool : public AddPoolShapeTool
{
public:
    static constexpr int kToolIndex = 49;
    static constexpr int kCommandId = 1546;
    static constexpr int kCursorEntry = 25;
    static constexpr uint32_t kPickMask = 0x20000;
    static constexpr int kElevationMode = 2;
    static constexpr int kPointTypeRow = 40;

    AddPoolSeatTool();

    const PropList* GetDefaults() const override;
    Object* MakeObject(bool closed) override;
    std::unique_ptr<PropDlg> NewDefaultsPanel() const override;
};
