#pragma once

#include "document/Cmd.h"
#include "objects/ObjectHandle.h"
#include "objects/properties/PropUndoData.h"

#include <string>
#include <vector>

class Object;

// One property row's new value text applied to every selected object, with each object's old
// text (and the undo data it hands out) kept for undo. Objects are held by handle: one deleted
// while the command lives simply drops out.
class SetPropCmd : public Cmd
{
public:
    struct Entry
    {
        ObjectHandle object;
        std::wstring oldText;
        PropUndoData undo;
    };

    // Records every object's current value of the row, before anything changes.
    SetPropCmd(Scene* scene, const std::vector<Object*>& selection, int propertyId);

    void Do() override;
    void Undo() override;

    void SetNewText(const std::wstring& text) { m_newText = text; }
    const std::wstring& NewText() const { return m_newText; }
    int PropertyId() const { return m_propertyId; }
    const std::vector<Entry>& Entries() const { return m_entries; }
    bool EditPointsMode() const { return m_editPointsMode; }

private:
    // Runs the setter on every object that still exists, in the edit-points mode the command was
    // made in; the mode the design was in comes back afterwards.
    void Apply(bool undo);

    int m_propertyId = 0;
    std::wstring m_newText;
    std::vector<Entry> m_entries;
    bool m_editPointsMode = false;
};
