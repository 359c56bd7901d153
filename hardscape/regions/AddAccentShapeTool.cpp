#include "hardscape/regions/AddAccentShapeTool.h"

#include "tools/ToolServices.h"

void AddAccentShapeTool::FinishOutline(bool closed)
{
    (void)closed;
    if (points.size() < 3)
        return;
    auto* accent = static_cast<AccentShape*>(ToolCreateObject(AccentShape::kClassId));
    if (accent)
        accent->InitFromPoints(points, pointValues);
    ClearPoints();
    if (accent)
        AddObject(accent, kCommandId);
}
