#pragma once

// Draws a pond's outline on the ground as a region is drawn; every edge starts with rocks.
#include "hardscape/regions/AddRegionTool.h"

class AddPondTool : public AddRegionTool
{
public:
    static constexpr int kToolIndex = 56;
    static constexpr int kCommandId = 1526;
    static constexpr int kCursorEntry = 42;
    static constexpr int kPointTypeRow = 41;

    AddPondTool() : AddRegionTool(kToolIndex) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void RestoreCursor() override { ShowCursor(kCursorEntry); }
    // Read when each point is clicked, so a panel change applies from the next point on.
    int GetPointValue() const override;
    void FinishOutline(bool closed) override;

    // The pond of the drawn points, not yet in the design; null when none can be made.
    Object* MakeObject();
};
