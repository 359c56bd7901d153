#pragma once

#include "tools/DragNavTool.h"

// The view command's tool: the left button pans.
class PanTool : public DragNavTool
{
public:
    PanTool() : DragNavTool(1, kPanCursor) {}
    int GetHelpTopicId() const override { return 563; }

protected:
    void DragStep() override { PanStep(); }
};
