/*
 * Writes one text to the same property of several objects and gives each its own old text back on
 * undo. The constructor records the old values; Do and Undo both go through Apply, which looks
 * every object up again by its handle.
 */
#include "document/SetPropCmd.h"

#include "document/Scene.h"
#include "objects/Object.h"

namespace {
constexpr int kPropertyChangeName = 6053;  // "Property Change"
}

SetPropCmd::SetPropCmd(Scene* scene, const std::vector<Object*>& selection, int propertyId)
    : Cmd(scene, kPropertyChangeName, 0), m_propertyId(propertyId)
{
    if (Scene* scene = CmdScene())
        m_editPointsMode = scene->editPointsMode;
    m_entries.reserve(selection.size());
    for (Object* object : selection) {
        // Null objects get no entry, so the entries can be fewer than the selection.
        if (!object)
            continue;
        Entry entry;
        entry.object = object->Handle();
        object->GetProperty(propertyId, entry.oldText, &entry.undo);
        m_entries.push_back(std::move(entry));
    }
}

void SetPropCmd::Apply(bool undo)
{
    Scene* scene = CmdScene();
    const bool current = scene ? scene->editPointsMode : false;
    if (scene)
        scene->editPointsMode = m_editPointsMode;
    for (const Entry& entry : m_entries) {
        Object* object = Object::FromHandle(entry.object);
        if (!object)
            continue;
        // Empty undo data goes in as null, which leaves the setter only the old text to work from.
        if (undo)
            object->SetProperty(m_propertyId, entry.oldText, entry.undo.empty() ? nullptr : &entry.undo);
        else
            object->SetProperty(m_propertyId, m_newText, nullptr);
    }
    if (scene)
        scene->editPointsMode = current;
}

void SetPropCmd::Do()
{
    BeginDo();
    Apply(false);
}

void SetPropCmd::Undo()
{
    EndUndo();
    Apply(true);
}
