#pragma once

#include "document/ChangeUpdatePriorityCmd.h"

// The update-order change of terrain-sculpting objects that also rebuilds the ground in the
// new order.
class ChangeTopologyPriorityCmd : public ChangeUpdatePriorityCmd
{
public:
    using ChangeUpdatePriorityCmd::ChangeUpdatePriorityCmd;
    void Do() override;
    void Undo() override;

private:
    void RebuildGround() const;
};
