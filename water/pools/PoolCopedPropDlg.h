#pragma once

// What the panels of pool deckings and pool walls share: "Edit Points" and "Edit Coping" take
// turns (the design's point editing, the coping tool), the point-type rows show with point
// editing, and the coping and tile rows follow the coping type and "Add tile". Each panel names
// its class, the coping's material base and the bases of its other materials, in the order
// their rows are made.
#include "hardscape/regions/EditModePropDlg.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class ObjectMaterialPropDlg;
class ViewMaterialPropDlg;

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

    ~PoolCopedPropDlg() override;

    void Create(Wnd* frame) override;
    void OnViewChanged() override;
    void Refresh() override;
    void ToggleShapeEdit() override { ToggleEditPoints(); }
    // Sets the edit mode of every selected object of the panel's class; none in the defaults.
    virtual void SetObjectsEditMode(int mode) = 0;
    void ToggleEditPoints();
    void ToggleEditCoping();

protected:
    PoolCopedPropDlg(const RowIds& ids, int classId, int copingBase, std::initializer_list<int> materialBases);
    // The edit mode of the first selected object of the panel's class, 0 without one.
    int FirstEditMode() const;
    // A panel's own rows in a refresh, after the shared ones and before the material panels.
    virtual void RefreshOwnRows(bool /*copingMaterial*/) {}
    // Whether every selected object has coping (not None) and a coping material (not Seamless).
    virtual void CopingTests(bool& coping, bool& copingMaterial) const = 0;
    // The mode, toggles and rows of a refresh; true when a row's visibility changed.
    bool RefreshCopedRows(int& mode, bool& copingMaterial);
    // "1", "0", or empty when the selected objects differ.
    std::wstring CopedRowValue(int id) const;

    RowIds m_ids;
    int m_classId;
    int m_copingBase;
    std::vector<int> m_materialBases;
    std::unique_ptr<ViewMaterialPropDlg> m_coping;
    std::vector<std::unique_ptr<ObjectMaterialPropDlg>> m_materials;
};
