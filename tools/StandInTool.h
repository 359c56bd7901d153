#pragma once

#include "tools/Tool.h"

// Stands for a tool id whose tool is not part of the program yet: it navigates like every tool
// and answers the edit-points question as the id's real tool will (the point move, rotate and
// scale tools edit points).
class StandInTool : public Tool
{
public:
    explicit StandInTool(int index) : Tool(index) {}
    int GetPromptId() const override;
    bool UsesEditPointsMode() const override { return index >= 8 && index <= 10; }
    // The select-and-move tool works on the selection; so will the stand-in for it.
    bool WorksOnSelection() const override { return index >= 5 && index <= 10; }
};
