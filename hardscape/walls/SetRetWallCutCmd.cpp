/*
 * Turns one wall end to Next on Do and back to Previous on Undo, looking the wall up by handle
 * each time; if the lookup gives null, only the base class's BeginDo or EndUndo runs.
 */
#include "hardscape/walls/SetRetWallCutCmd.h"

#include "hardscape/walls/RetWall.h"
#include "objects/ObjectTable.h"

SetRetWallCutCmd::SetRetWallCutCmd(Scene* scene, const RetWall& wall, int end, const Vec3& previous, const Vec3& next)
    : Cmd(scene, kNameId, 0), Wall(wall.Handle()), End(end), Previous(previous), Next(next)
{
}

RetWall* SetRetWallCutCmd::Resolve() const
{
    return static_cast<RetWall*>(ObjectTable::ResolveHandle(Wall, RetWall::kClassId));
}

void SetRetWallCutCmd::Do()
{
    BeginDo();
    if (RetWall* wall = Resolve())
        wall->SetCutAngle(End, Next, true);
}

void SetRetWallCutCmd::Undo()
{
    EndUndo();
    if (RetWall* wall = Resolve())
        wall->SetCutAngle(End, Previous, true);
}
