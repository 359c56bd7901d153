#pragma once

// Draws pool decking round a pool: every edge of the drawn outline starts coped.
#include "water/features/AddPoolShapeTool.h"

class AddPoolDeckingTool : public AddPoolShapeTool
{
public:
    static constexpr int kToolIndex = 51;
    static constexpr int kCommandId = 1543;
    static constexpr int kCursorEntry = 27;
    static constexpr uint32_t kPickMask = 0x10000;
    static constexpr int kElevationMode = 1;
    static constexpr int kPointTypeRow = 41;

    AddPoolDeckingTool();

    const PropList* GetDefaults() const override;
    Object* MakeObject(bool closed) override;
    std::unique_ptr<PropDlg> NewDefaultsPanel() const override;
};
