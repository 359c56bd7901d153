#pragma once

#include "document/Cmd.h"
#include "document/CmdObjects.h"

// One undoable change of the selection; the design itself stays unmodified.
class SelectCmd : public Cmd
{
public:
    SelectCmd(Scene* scene, const std::vector<Object*>& before, const std::vector<Object*>& after);
    void Do() override;
    void Undo() override;
    bool ModifiesDesign() const override { return false; }

private:
    HandleList m_before;
    HandleList m_after;
};
