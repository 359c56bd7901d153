#pragma once

#include "document/Cmd.h"
#include "document/CmdObjects.h"

// Puts one new object into the design, selected and on the current layer. When its class was
// hidden or locked through Show/Hide, or the current layer is hidden or locked, the command
// makes them visible and editable again for as long as it is done, and says so once.
class AddObjectCmd : public Cmd
{
public:
    AddObjectCmd(Scene* scene, const std::vector<Object*>& selectionBefore, Object* object, int stringId);
    ~AddObjectCmd() override;
    void Do() override;
    void Undo() override;

protected:
    bool InDesign() const { return m_inDesign; }

private:
    ObjectHandle m_object;
    bool m_inDesign = false;
    HandleList m_selectionBefore;
    std::vector<uint32_t> m_filtersAfter;
    std::vector<uint32_t> m_filtersBefore;
    int m_layerToUnlock = -1;
    int m_layerToUnhide = -1;
};
