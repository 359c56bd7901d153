/*
 * Takes the replaced objects out before the new one is added, and puts them back on undo.
 */
#include "document/ReplaceObjectsCmd.h"
#include "document/Scene.h"

ReplaceObjectsCmd::~ReplaceObjectsCmd()
{
    // While the command is done, the replaced objects are outside the design, so it deletes them.
    if (InDesign())
        DeleteObjects(replaced);
}

void ReplaceObjectsCmd::Do()
{
    if (Scene* scene = CmdScene())
        RemoveObjects(*scene, replaced);
    AddObjectCmd::Do();
}

void ReplaceObjectsCmd::Undo()
{
    if (Scene* scene = CmdScene())
        AddObjects(*scene, replaced);
    AddObjectCmd::Undo();
}
