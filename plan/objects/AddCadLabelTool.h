#pragma once

// Draws a callout label's leader point by point; a right click finishes the leader and asks for
// the text, and the label is added as one undoable step.
#include "plan/objects/CadLabel.h"
#include "plan/objects/PlanLeaderTool.h"

class AddCadLabelTool : public PlanLeaderTool<CadLabel>
{
public:
    static constexpr int kCommandId = 1591;

    AddCadLabelTool() : PlanLeaderTool(115, kCommandId) {}
    ~AddCadLabelTool() override;

    void OpenDefaultsPanel() override;

protected:
    void FinishLabel(CadLabel* made) override;

public:
    // Held once by the family's base; this class answers to the same names.
    using PlanLeaderTool<CadLabel>::UpdateLabelPoints;
};
