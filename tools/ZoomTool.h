#pragma once

#include "tools/DragNavTool.h"

// The view command's tool: the left button zooms, pivoting on the press point.
class ZoomTool : public DragNavTool
{
public:
    ZoomTool() : DragNavTool(2, kZoomCursor) {}
    int GetHelpTopicId() const override { return 564; }

protected:
    void DragStep() override { ZoomStep(); }
};
