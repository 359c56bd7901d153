#pragma once

// Draws an accent shape's outline point by point on the ground, patios, decks and pools; a
// right click or a click on the first point finishes it, closed.
#include "hardscape/regions/AccentShape.h"
#include "hardscape/regions/AccentShapePropDlg.h"
#include "hardscape/regions/AddAccentTool.h"

class AddAccentShapeTool : public AddAccentTool<AccentShape, AccentShapePropDlg>
{
public:
    static constexpr int kToolIndex = 33;
    static constexpr int kCommandId = 1578;
    static constexpr int kCursorEntry = 128;

    AddAccentShapeTool() : AddAccentTool(kToolIndex, kCursorEntry) {}

    int GetPromptId() const override { return kCommandId; }
    // Makes the accent from three points or more; fewer are kept for more clicks.
    void FinishOutline(bool closed) override;
};
