#pragma once

#include "document/Cmd.h"
#include "document/PriorityOrder.h"

// Brings the selected terrain-sculpting objects to the front of the update order (applied last,
// so they win on the ground) or sends them to the back.
class ChangeUpdatePriorityCmd : public Cmd
{
public:
    static constexpr uint32_t kPriorityClass = 0x04000000;

    ChangeUpdatePriorityCmd(Scene* scene, int stringId, bool toBack);
    void Do() override;
    void Undo() override;
    // Nothing changes: the builder destroys the command instead of recording it.
    bool IsEmpty() const { return m_changes.empty(); }
    const std::vector<PriorityChange>& Changes() const { return m_changes; }

protected:
    std::vector<PriorityChange> m_changes;
};
