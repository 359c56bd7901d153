#pragma once

#include "tools/DragNavTool.h"

// The view command's tool: the left button orbits the perspective camera around its target.
class OrbitTool : public DragNavTool
{
public:
    OrbitTool() : DragNavTool(4, kOrbitCursor) {}
    int GetHelpTopicId() const override { return 567; }
    // Orbiting has no meaning in the plan views.
    bool SupportsView(int viewIndex) const override { return viewIndex == 2; }

protected:
    void DragStep() override { OrbitStep(); }
    bool DragsHere() const override;
};
