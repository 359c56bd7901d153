#pragma once

#include "tools/Tool.h"

// The pan, zoom and orbit tools: the left button drags the camera the way the base's own
// navigation does with the other buttons. Wheel and scrolling keys rest while the left drag
// runs; all the base navigation stays.
class DragNavTool : public Tool
{
public:
    explicit DragNavTool(int index, int cursor) : Tool(index), m_cursor(cursor) {}
    void RestoreCursor() override;
    int GetPromptId() const override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnLButtonUp(int x, int y) override;
    bool OnMouseWheel(int delta) override;
    bool ScrollByKeys() override;

protected:
    // One step of the left drag from the saved start.
    virtual void DragStep() = 0;
    // Whether a left press starts a drag in the current view.
    virtual bool DragsHere() const { return true; }

private:
    int m_cursor;
};
