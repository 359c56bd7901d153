/*
 * Gives the shared drawing base its settings through the constants, while the overrides supply
 * what plain numbers cannot: the defaults table, the finished object and its panel.
 */
#pragma once

// Draws pool stairs by their top step inside a pool.
#include "water/features/AddPoolShapeTool.h"

class AddPoolStairsTool : public AddPoolShapeTool
{
public:
    static constexpr int kToolIndex = 50;
    static constexpr int kCommandId = 1545;
    static constexpr int kCursorEntry = 24;
    static constexpr uint32_t kPickMask = 0x20000;
    static constexpr int kElevationMode = 2;
    static constexpr int kPointTypeRow = 43;

    AddPoolStairsTool();

    const PropList* GetDefaults() const override;
    Object* MakeObject(bool closed) override;
    std::unique_ptr<PropDlg> NewDefaultsPanel() const override;
};
