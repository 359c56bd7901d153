#pragma once

// Draws a strip light point by point: a right click after two points or more finishes it open,
// a click on the first point closes it.
#include "lights/AddLitPathTool.h"

class StripLight;
class StripLightPropDlg;

class AddStripLightTool : public AddLitPathTool<AddStripLightTool, StripLight, StripLightPropDlg>
{
public:
    static constexpr int kToolIndex = 97;
    // The strip light's drawing cursor of the cursor table (the arrow while it has none).
    static constexpr int kCursorEntry = 39;
    static constexpr int kCommandId = 1608;
    // The defaults' row of the height every drawn point takes.
    static constexpr int kHeightRow = 27;
    AddStripLightTool() : AddLitPathTool(kToolIndex) {}
};
