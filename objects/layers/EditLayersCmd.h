#pragma once

#include "document/Cmd.h"
#include "objects/ObjectHandle.h"
#include "objects/layers/LayerTable.h"

#include <vector>

// The result of the Edit Layers dialog: a new table and current layer. Objects of deleted
// layers leave the design and are deleted for good only when the command dies while applied.
class EditLayersCmd : public Cmd
{
public:
    // layerIds: for each old layer index, the id the dialog gave it; the new table's layers
    // carry those ids (0 for new layers).
    EditLayersCmd(Scene* scene, const LayerTable& newTable, int newCurrent, const std::vector<int>& layerIds);
    ~EditLayersCmd() override;

    void Do() override;
    void Undo() override;
    bool NoChange() const { return m_noChange; }

private:
    struct Record
    {
        ObjectHandle object;
        int oldLayer;
        int newLayer;  // -1: the layer was deleted
    };
    LayerTable m_oldTable;
    LayerTable m_newTable;
    int m_oldCurrent = 0;
    int m_newCurrent = 0;
    std::vector<Record> m_records;
    std::vector<ObjectHandle> m_selection;
    bool m_applied = false;
    bool m_noChange = false;
};
