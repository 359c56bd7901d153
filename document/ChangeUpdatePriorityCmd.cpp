#include "document/ChangeUpdatePriorityCmd.h"
#include "document/Scene.h"

ChangeUpdatePriorityCmd::ChangeUpdatePriorityCmd(Scene* scene, int stringId, bool toBack)
    : Cmd(scene, stringId, 0),
      m_changes(ReorderPriorityClass(CmdScene(), true, kPriorityClass,
                                     toBack ? PriorityMove::ToBack : PriorityMove::ToFront))
{
}

void ChangeUpdatePriorityCmd::Do()
{
    BeginDo();
    ApplyPriorityChanges(m_changes, true, false);
    if (Scene* scene = CmdScene())
        scene->MarkUpdateOrderDirty();
}

void ChangeUpdatePriorityCmd::Undo()
{
    EndUndo();
    ApplyPriorityChanges(m_changes, true, true);
    if (Scene* scene = CmdScene())
        scene->MarkUpdateOrderDirty();
}
