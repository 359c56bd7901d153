/*
 * Makes a strip from two or more clicked points, passing closed on to it; the points are cleared
 * even when no strip was created.
 */
#include "hardscape/regions/AddAccentStripTool.h"
#include "tools/ToolHost.h"


void AddAccentStripTool::FinishOutline(bool closed)
{
    if (points.size() < 2)
        return;
    auto* strip = static_cast<AccentStrip*>(TheToolHost().CreateObject(AccentStrip::kClassId));
    if (strip)
        strip->InitFromPoints(points, pointValues, closed);
    ClearPoints();
    if (strip)
        AddObject(strip, kCommandId);
}
