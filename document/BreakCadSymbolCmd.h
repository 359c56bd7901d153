#pragma once

#include "document/Cmd.h"
#include "document/CmdObjects.h"

// Replaces the selected symbols by their parts (copies of the plan objects of a symbol file) or,
// for a symbol that shows a picture, by a copy of itself; the new objects come to the front of
// the plan objects.
class BreakCadSymbolCmd : public Cmd
{
public:
    BreakCadSymbolCmd(Scene* scene, const std::vector<Object*>& selected);
    ~BreakCadSymbolCmd() override;
    void Do() override;
    void Undo() override;

    const HandleList& NewObjects() const { return m_newObjects; }

private:
    HandleList m_selectionBefore;
    HandleList m_symbols;
    HandleList m_newObjects;
    bool m_done = false;
};
