#include "document/ChangeRenderPriorityCmd.h"
#include "document/Scene.h"
#include "terrain/Terrain.h"

namespace {
PriorityMove MoveOf(int commandId)
{
    switch (commandId) {
    case ChangeRenderPriorityCmd::kToBack:
        return PriorityMove::ToBack;
    case ChangeRenderPriorityCmd::kForward:
        return PriorityMove::Forward;
    case ChangeRenderPriorityCmd::kBackward:
        return PriorityMove::Backward;
    default:
        return PriorityMove::ToFront;
    }
}
} // namespace

ChangeRenderPriorityCmd::ChangeRenderPriorityCmd(Scene* scene, uint32_t priorityClass, int commandId)
    : Cmd(scene, commandId, 0),
      m_changes(ReorderPriorityClass(CmdScene(), false, priorityClass, MoveOf(commandId)))
{
}

void ChangeRenderPriorityCmd::Apply(bool undo) const
{
    ApplyPriorityChanges(m_changes, false, undo);
    Scene* scene = CmdScene();
    if (!scene)
        return;
    scene->MarkRenderOrderDirty();
    // Ground textures show the regions in render order.
    if (scene->GetTerrain())
        scene->GetTerrain()->MarkChanged(1);
}

void ChangeRenderPriorityCmd::Do()
{
    BeginDo();
    Apply(false);
}

void ChangeRenderPriorityCmd::Undo()
{
    EndUndo();
    Apply(true);
}
