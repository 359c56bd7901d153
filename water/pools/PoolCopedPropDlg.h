#pragma once

// What the panels of pool deckings and pool walls share: "Edit Points" and "Edit Coping" take
// turns (the design's point editing, the coping tool), the point-type rows show with point
// editing, and the coping and tile rows follow the coping type and "Add tile".
#include "hardscape/regions/EditModePropDlg.h"

#include <string>

class PoolCopedPropDlg : public EditModePropDlg
{
public:
    static constexpr int kCopingTool = 70;

    struct RowIds
    {
        int editPoints, curveType, cornerType;
        int copingMaterialFirst, copingMaterialLast, copingFirst, copingLast, copingType, editCoping;
        int addTile, tileFirst, tileLast, tileSize, singleTile;
    };

    // Sets the edit mode of every selected object of the panel's class; none in the defaults.
    virtual void SetObjectsEditMode(int mode) = 0;
    void ToggleEditPoints();
    void ToggleEditCoping();

protected:
    explicit PoolCopedPropDlg(const RowIds& ids) : m_ids(ids) {}
    // The edit mode of the first selected object of the panel's class, 0 without one.
    virtual int FirstEditMode() const = 0;
    // Whether every selected object has coping (not None) and a coping material (not Seamless).
    virtual void CopingTests(bool& coping, bool& copingMaterial) const = 0;
    // The mode, toggles and rows of a refresh; true when a row's visibility changed.
    bool RefreshCopedRows(int& mode, bool& copingMaterial);
    // "1", "0", or empty when the selected objects differ.
    std::wstring CopedRowValue(int id) const;

    RowIds m_ids;
};
