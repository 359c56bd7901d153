#pragma once

// What the pan and zoom tools share: a left drag that moves the view from the values saved at
// the press, the wheel only between drags, and neither auto-scroll nor keyboard navigation.
#include "retoucher/Tool.h"

namespace retoucher {

class DragViewTool : public Tool
{
public:
    using Tool::Tool;

    bool OnLButtonDown(Point p) override;
    bool OnLButtonUp(Point p) override;
    bool OnMouseMove(Point p) override;
    bool OnMouseWheel(int direction) override;
    bool OnAppDeactivate() override;
    void UpdateCursor() override;
    bool Update(bool, bool) override { return false; }

protected:
    // The view's value a drag starts from, saved at the press; the view moved by a drag from
    // the capture point to the pointer.
    virtual void SaveStart() = 0;
    virtual void Drag(Point p) = 0;
    virtual int CursorIndex() const = 0;
};

} // namespace retoucher
