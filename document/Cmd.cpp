#include "document/Cmd.h"
#include "app/App.h"
#include "app/FrameTiming.h"
#include "core/Caption.h"
#include "document/Scene.h"

Cmd::Cmd(int stringId, int mergeKind)
    : m_name(DisplayName(GetCommandText(0, static_cast<uint32_t>(stringId)))), m_mergeKind(mergeKind)
{
    if (const Scene* scene = App::GetScene())
        m_modifiedAtCreation = scene->modified;
}

std::wstring Cmd::DisplayName(std::wstring_view menuText)
{
    const size_t cut = menuText.find(L" (");
    return std::wstring(menuText.substr(0, cut));
}

namespace {
void FlagSelectionAndDropDebug(Scene& scene)
{
    scene.OnSelectionChanged();
    scene.ClearDebugDrawings();
}
} // namespace

void Cmd::BeginDo()
{
    Scene* scene = App::GetScene();
    if (!scene)
        return;
    if (ModifiesDesign()) {
        scene->modified = true;
        scene->changedSinceSave = true;
        scene->changeTime = ProgramTimeMs;
        scene->autoBackupRequested = true;
    }
    FlagSelectionAndDropDebug(*scene);
}

void Cmd::EndUndo()
{
    Scene* scene = App::GetScene();
    if (!scene)
        return;
    if (ModifiesDesign() && !m_modifiedAtCreation)
        scene->modified = false;
    FlagSelectionAndDropDebug(*scene);
}
