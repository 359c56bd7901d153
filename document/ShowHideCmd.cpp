/*
 * Exchanges the scene's type filters and keeps the selection in line with them. The constructor
 * saves the old filters and the selected objects; Do applies the new filters and then deselects,
 * while Undo puts the filters back before it selects the saved objects again.
 */
#include "document/ShowHideCmd.h"

#include "document/CmdObjects.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/Object.h"

namespace {
constexpr int kShowHideName = 7058;  // "Show/Hide"
// Two bits, 0x10000 and 0x20000; either one in a class's entry is enough to deselect its objects.
constexpr uint32_t kHiddenOrLocked = 0x30000;
} // namespace

ShowHideCmd::ShowHideCmd(Scene* scene, const std::vector<uint32_t>& newFilters)
    : Cmd(scene, kShowHideName, 0), m_newFilters(newFilters)
{
    if (Scene* scene = CmdScene()) {
        m_oldFilters = scene->GetObjectList().Filters();
        std::vector<Object*> selected;
        scene->GetSelectedObjects(selected, false);
        m_selection = ToHandles(selected);
    }
    m_noChange = m_oldFilters == m_newFilters;
}

void ShowHideCmd::Do()
{
    BeginDo();
    Scene* scene = CmdScene();
    if (!scene)
        return;
    ApplyTypeFilters(*scene, m_newFilters);
    // Only the first entry of a class counts, as in the rule that hides and locks.
    std::vector<uint32_t> filters = m_newFilters;
    for (Object* object : scene->Objects()) {
        if (!object->IsSelected())
            continue;
        // A class without an entry in the new list keeps its objects selected.
        const uint32_t* entry = FindFilterEntry(filters, object->ClassId());
        if (entry && (*entry & kHiddenOrLocked))
            object->Select(false);
    }
    scene->OnSelectionChanged();
    scene->redraw = true;
}

void ShowHideCmd::Undo()
{
    if (Scene* scene = CmdScene()) {
        ApplyTypeFilters(*scene, m_oldFilters);
        scene->SetSelection(ResolveObjects(m_selection));
        scene->redraw = true;
    }
    EndUndo();
}
