#pragma once

// Draws an accent strip's path point by point; a right click finishes it open, a click on the
// first point closed.
#include "hardscape/regions/AccentStrip.h"
#include "hardscape/regions/AccentStripPropDlg.h"
#include "hardscape/regions/AddAccentTool.h"

class AddAccentStripTool : public AddAccentTool<AccentStrip, AccentStripPropDlg>
{
public:
    static constexpr int kToolIndex = 32;
    static constexpr int kCommandId = 1577;
    static constexpr int kCursorEntry = 127;

    AddAccentStripTool() : AddAccentTool(kToolIndex, kCursorEntry) {}

    int GetPromptId() const override { return kCommandId; }
    // Makes the strip from two points or more.
    void FinishOutline(bool closed) override;
};
