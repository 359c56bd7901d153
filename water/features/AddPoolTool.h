#pragma once

// Draws a swimming pool by its outline; the pool gets its class defaults and a straight depth
// line across its middle at the default depth.
#include "water/features/AddPoolShapeTool.h"

class AddPoolTool : public AddPoolShapeTool
{
public:
    static constexpr int kToolIndex = 48;
    static constexpr int kCommandId = 1542;
    static constexpr int kCursorEntry = 43;
    static constexpr uint32_t kPickMask = 0x20000;
    static constexpr int kElevationMode = 2;
    static constexpr int kPointTypeRow = 20;
    static constexpr int kDepthRow = 118;

    AddPoolTool();

    const PropList* GetDefaults() const override;
    Object* MakeObject(bool closed) override;
    std::unique_ptr<PropDlg> NewDefaultsPanel() const override;

    // The depth of a new pool's floor: row 118 of the defaults, 0 when missing or not a finite
    // number (a design's defaults may hold "nan", which would reach every depth point).
    static float DefaultDepth(const PropList& defaults);
};
