#pragma once

// Draws a string light point by point: a right click after two points or more finishes it open,
// a click on the first point closes it.
#include "lights/AddLitPathTool.h"

class StringLight;
class StringLightPropDlg;

class AddStringLightTool : public AddLitPathTool<AddStringLightTool, StringLight, StringLightPropDlg>
{
public:
    static constexpr int kToolIndex = 96;
    // The string light's drawing cursor of the cursor table (the arrow while it has none).
    static constexpr int kCursorEntry = 39;
    static constexpr int kCommandId = 1607;
    // The defaults' row of the height every drawn point takes.
    static constexpr int kHeightRow = 28;
    AddStringLightTool() : AddLitPathTool(kToolIndex) {}

public:
    // Held once by the family's base; this class answers to the same names.
    using AddLitPathTool<AddStringLightTool, StringLight, StringLightPropDlg>::CommandId;
    using AddLitPathTool<AddStringLightTool, StringLight, StringLightPropDlg>::DefaultPointType;
    using AddLitPathTool<AddStringLightTool, StringLight, StringLightPropDlg>::Defaults;
    using AddLitPathTool<AddStringLightTool, StringLight, StringLightPropDlg>::Finish;
    using AddLitPathTool<AddStringLightTool, StringLight, StringLightPropDlg>::OpenDefaultsPanel;
    using AddLitPathTool<AddStringLightTool, StringLight, StringLightPropDlg>::SetCursor;
};
