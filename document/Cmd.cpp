#include "document/Cmd.h"
#include "app/App.h"
#include "app/FrameTiming.h"
#include "document/Scene.h"

Cmd::Cmd(int nameId, int argument) : m_nameId(nameId), m_argument(argument)
{
    if (Scene* scene = App::GetScene())
        m_designWasModified = scene->modified;
}

void Cmd::BeginDo()
{
    Scene* scene = App::GetScene();
    if (!scene || !ModifiesDesign())
        return;
    scene->modified = true;
    scene->changedSinceSave = true;
    scene->changeTime = ProgramTimeMs;
    scene->autoBackupRequested = true;
}

void Cmd::EndUndo()
{
    Scene* scene = App::GetScene();
    if (scene && !m_designWasModified)
        scene->modified = false;
}
