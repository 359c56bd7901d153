/*
 * Turns a left press into a captured drag: the start value is saved, each captured move goes to
 * Drag, and the release ends the capture. Input the base class consumes gets no further.
 */
#include "retoucher/DragViewTool.h"

namespace retoucher {

bool DragViewTool::OnLButtonDown(Point p)
{
    if (Tool::OnLButtonDown(p))
        return true;
    SaveStart();
    BeginCapture();
    return true;
}

bool DragViewTool::OnMouseMove(Point p)
{
    if (Tool::OnMouseMove(p))
        return true;
    if (!captured)
        return false;
    Drag(p);
    return true;
}

bool DragViewTool::OnLButtonUp(Point p)
{
    if (Tool::OnLButtonUp(p))
        return true;
    if (!captured)
        return false;
    EndCapture();
    return true;
}

bool DragViewTool::OnMouseWheel(int direction)
{
    return captured ? false : Tool::OnMouseWheel(direction);
}

bool DragViewTool::OnAppDeactivate()
{
    if (Tool::OnAppDeactivate())
        return true;
    // Deactivation ends a running drag like a release; false lets later listeners hear of it.
    OnLButtonUp(mousePoint);
    return false;
}

void DragViewTool::UpdateCursor()
{
    if (Navigating())
        Tool::UpdateCursor();
    else
        SetToolCursor(CursorIndex());
}

} // namespace retoucher
