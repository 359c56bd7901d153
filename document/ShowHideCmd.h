#pragma once

#include "document/Cmd.h"
#include "objects/ObjectHandle.h"

#include <cstdint>
#include <vector>

// The design's show/hide type filters replaced by a new list as one undoable step. Objects of a
// class the new list hides or locks leave the selection; undo gives the selection back.
class ShowHideCmd : public Cmd
{
public:
    ShowHideCmd(Scene* scene, const std::vector<uint32_t>& newFilters);

    void Do() override;
    void Undo() override;
    // The new list equals the old one entry for entry: the caller destroys the command.
    bool NoChange() const { return m_noChange; }

private:
    std::vector<uint32_t> m_oldFilters;
    std::vector<uint32_t> m_newFilters;
    std::vector<ObjectHandle> m_selection;
    bool m_noChange = false;
};
