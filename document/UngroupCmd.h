#pragma once

#include "document/Cmd.h"
#include "document/CmdObjects.h"

// Dissolves groups: the groups leave the design, their members stay without host.
class UngroupCmd : public Cmd
{
public:
    UngroupCmd(Scene* scene, const std::vector<Object*>& groups);
    ~UngroupCmd() override;
    void Do() override;
    void Undo() override;

private:
    HandleList m_groups;
    bool m_inDesign = false;
};
