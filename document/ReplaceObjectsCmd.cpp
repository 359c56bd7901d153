#include "document/ReplaceObjectsCmd.h"
#include "app/App.h"
#include "document/Scene.h"

ReplaceObjectsCmd::~ReplaceObjectsCmd()
{
    if (InDesign())
        DeleteObjects(replaced);
}

void ReplaceObjectsCmd::Do()
{
    if (Scene* scene = App::GetScene())
        RemoveObjects(*scene, replaced);
    AddObjectCmd::Do();
}

void ReplaceObjectsCmd::Undo()
{
    if (Scene* scene = App::GetScene())
        AddObjects(*scene, replaced);
    AddObjectCmd::Undo();
}
