/*
 * Turns a left-button drag into camera steps: a press captures the mouse, each move while
 * capturing runs DragStep, and the release ends the capture. The base handles each mouse event
 * first, and one it uses goes no further.
 */
#include "tools/DragNavTool.h"

#include "tools/ToolTable.h"

void DragNavTool::RestoreCursor() { ShowCursor(m_cursor); }

int DragNavTool::GetPromptId() const { return ToolCommandId(index); }

bool DragNavTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    // The press is used up even where no drag may start.
    if (DragsHere())
        BeginCapture();
    return true;
}

bool DragNavTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    if (!capturing)
        return false;
    DragStep();
    return true;
}

bool DragNavTool::OnLButtonUp(int x, int y)
{
    if (Tool::OnLButtonUp(x, y))
        return true;
    if (!capturing)
        return false;
    EndCapture();
    return true;
}

bool DragNavTool::OnMouseWheel(int delta) { return !capturing && Tool::OnMouseWheel(delta); }

bool DragNavTool::ScrollByKeys() { return !capturing && Tool::ScrollByKeys(); }
