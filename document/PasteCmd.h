#pragma once

#include "core/Mat4.h"
#include "document/Cmd.h"
#include "document/CmdObjects.h"

#include <string>

class LayerTable;

// Puts objects read from another design (a paste, an inserted design, an import) into the
// design. Objects keep their layers by name: layers the design lacks are created on Do and
// removed on Undo; hidden or locked classes and layers are opened up while the command is done.
// A transform, when given, is applied once, on the first Do.
class PasteCmd : public Cmd
{
public:
    PasteCmd(Scene* scene, const std::vector<Object*>& selectionBefore, const std::vector<Object*>& newObjects,
             const LayerTable* sourceLayers, const Mat4* transform, int stringId);
    ~PasteCmd() override;
    void Do() override;
    void Undo() override;

private:
    void RemoveCreatedLayers() const;

    bool m_inDesign = false;
    HandleList m_selectionBefore;
    HandleList m_newObjects;
    std::vector<uint32_t> m_filtersAfter;
    std::vector<uint32_t> m_filtersBefore;
    std::vector<int> m_layersToUnlock;
    std::vector<int> m_layersToUnhide;
    std::vector<std::wstring> m_layersToCreate;
    bool m_transformPending = false;
    Mat4 m_transform = kIdentityMatrix;
};
