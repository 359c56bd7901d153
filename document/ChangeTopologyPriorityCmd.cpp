#include "document/ChangeTopologyPriorityCmd.h"
#include "document/Scene.h"
#include "terrain/Terrain.h"

void ChangeTopologyPriorityCmd::RebuildGround() const
{
    Scene* scene = CmdScene();
    if (scene && !m_changes.empty() && scene->GetTerrain())
        scene->GetTerrain()->MarkChanged(1);
}

void ChangeTopologyPriorityCmd::Do()
{
    ChangeUpdatePriorityCmd::Do();
    RebuildGround();
}

void ChangeTopologyPriorityCmd::Undo()
{
    ChangeUpdatePriorityCmd::Undo();
    RebuildGround();
}
