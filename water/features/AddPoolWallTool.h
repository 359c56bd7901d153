#pragma once

// Draws a wall standing on a pool's edge; two points make a wall of one open segment.
#include "water/features/AddPoolShapeTool.h"

class AddPoolWallTool : public AddPoolShapeTool
{
public:
    static constexpr int kToolIndex = 52;
    static constexpr int kCommandId = 1544;
    static constexpr int kCursorEntry = 44;
    static constexpr uint32_t kPickMask = 0x20000;
    static constexpr int kElevationMode = 2;
    static constexpr int kPointTypeRow = 29;

    AddPoolWallTool();

    const PropList* GetDefaults() const override;
    Object* MakeObject(bool closed) override;
    std::unique_ptr<PropDlg> NewDefaultsPanel() const override;
};
