#pragma once

// Draws a plant label's leader point by point; a right click finishes the leader and the label
// is added at once as one undoable step.
#include "plan/objects/CadPlantLabel.h"
#include "plan/objects/PlanLeaderTool.h"

class AddCadPlantLabelTool : public PlanLeaderTool<CadPlantLabel>
{
public:
    static constexpr int kCommandId = 1596;

    AddCadPlantLabelTool() : PlanLeaderTool(117, kCommandId) {}
    ~AddCadPlantLabelTool() override;

    void OpenDefaultsPanel() override;

protected:
    void FinishLabel(CadPlantLabel* made) override;

public:
    // Held once by the family's base; this class answers to the same names.
    using PlanLeaderTool<CadPlantLabel>::UpdateLabelPoints;
};
