#include "document/Cmd.h"
#include "core/Caption.h"
#include "core/FrameTiming.h"
#include "document/Scene.h"

Cmd::Cmd(Scene* scene, int stringId, int mergeKind)
    : m_name(DisplayName(GetCommandText(0, static_cast<uint32_t>(stringId)))),
      m_mergeKind(mergeKind), m_scene(scene)
{
    if (m_scene)
        m_modifiedAtCreation = m_scene->modified;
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
    if (!m_scene)
        return;
    if (ModifiesDesign()) {
        m_scene->modified = true;
        m_scene->changedSinceSave = true;
        m_scene->changeTime = ProgramTimeMs;
        m_scene->autoBackupRequested = true;
    }
    FlagSelectionAndDropDebug(*m_scene);
}

void Cmd::EndUndo()
{
    if (!m_scene)
        return;
    if (ModifiesDesign() && !m_modifiedAtCreation)
        m_scene->modified = false;
    FlagSelectionAndDropDebug(*m_scene);
}
