#pragma once

#include "document/Cmd.h"
#include "document/PriorityOrder.h"

// Reorders the selected objects of one render-priority class: Bring to Front (1003), Send to
// Back (1008), Bring Forward (1060) or Send Backward (1061); the command id names it too.
class ChangeRenderPriorityCmd : public Cmd
{
public:
    enum : int { kToFront = 1003, kToBack = 1008, kForward = 1060, kBackward = 1061 };

    ChangeRenderPriorityCmd(Scene* scene, uint32_t priorityClass, int commandId);
    void Do() override;
    void Undo() override;
    // Nothing changes: the builder destroys the command instead of recording it.
    bool IsEmpty() const { return m_changes.empty(); }
    const std::vector<PriorityChange>& Changes() const { return m_changes; }

private:
    void Apply(bool undo) const;

    std::vector<PriorityChange> m_changes;
};
