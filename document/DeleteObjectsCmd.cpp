/*
 * Moves the listed objects out of the scene and back by handle. While they are out, m_inDesign is
 * false and the command owns them, so its destructor deletes just those that no undo has returned.
 */
#include "document/DeleteObjectsCmd.h"
#include "document/Scene.h"

DeleteObjectsCmd::DeleteObjectsCmd(Scene* scene, int stringId, const std::vector<Object*>& list)
    : Cmd(scene, stringId, 0), objects(ToHandles(list))
{
}

DeleteObjectsCmd::~DeleteObjectsCmd()
{
    if (!m_inDesign)
        DeleteObjects(objects);
}

void DeleteObjectsCmd::AddDependents() { AppendDependents(objects, ResolveObjects(objects)); }

void DeleteObjectsCmd::Do()
{
    BeginDo();
    if (Scene* scene = CmdScene())
        RemoveObjects(*scene, objects);
    m_inDesign = false;
}

void DeleteObjectsCmd::Undo()
{
    EndUndo();
    if (Scene* scene = CmdScene())
        AddObjects(*scene, objects);
    m_inDesign = true;
}
