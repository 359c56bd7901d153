#pragma once

#include "document/Cmd.h"
#include "document/CmdObjects.h"

// One undoable change of the sub-object selection; the design itself stays unmodified.
class SubSelectCmd : public Cmd
{
public:
    SubSelectCmd(Scene* scene, const SubObjectPairs& before, const SubObjectPairs& after);
    void Do() override;
    void Undo() override;
    bool ModifiesDesign() const override { return false; }

private:
    SubObjectHandlePairs m_before;
    SubObjectHandlePairs m_after;
};
