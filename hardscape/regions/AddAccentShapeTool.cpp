/*
 * Makes an accent shape from three or more clicked points; closed is ignored, so both ways of
 * finishing give the same outline.
 */
#include "hardscape/regions/AddAccentShapeTool.h"
#include "tools/ToolHost.h"


void AddAccentShapeTool::FinishOutline(bool closed)
{
    (void)closed;
    if (points.size() < 3)
        return;
    auto* accent = static_cast<AccentShape*>(TheToolHost().CreateObject(AccentShape::kClassId));
    if (accent)
        accent->InitFromPoints(points, pointValues);
    ClearPoints();
    if (accent)
        AddObject(accent, kCommandId);
}
