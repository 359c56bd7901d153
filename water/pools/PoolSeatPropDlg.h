#pragma once

// The panel of pool seats (and, with other row ids, of pool stairs): the outline panel with the
// nosing and tile materials, whose rows take input only while the boxes that govern them say so.
#include "ui/ShapePropDlg.h"

#include <memory>
#include <vector>

class ObjectMaterialPropDlg;
class PropList;
class ViewMaterialPropDlg;

class PoolSeatPropDlg : public ShapePropDlg
{
public:
    // The rows one of the two panels governs.
    struct EnableRows
    {
        int nosingBase, tileBase, addNosing, nosingLast, addTile, tileLast, singleNosing, nosing3DSize,
            nosingPlanSize, singleTile, tileSizeRow;
    };
    static const EnableRows kSeatRows;

    PoolSeatPropDlg(PropList* defaults, int classId);
    explicit PoolSeatPropDlg(const std::vector<Object*>& selection);
    ~PoolSeatPropDlg() override;

    void Create(Wnd* frame) override;
    int HelpTopic() const override { return GetHelpTopic(); }
    virtual int GetHelpTopic() const { return IsDefaults() ? 752 : 753; }
    void OnViewChanged() override;
    void Refresh() override;
    void OnControlChanged(int childId) override;

protected:
    PoolSeatPropDlg(const EnableRows& rows, int toggleId, int curveTypeId);
    void InitDefaultsForm(PropList* defaults, int classId);
    void InitSelectionForm(const std::vector<Object*>& selection);

    EnableRows m_enable;
    int m_toggleId;
    int m_curveTypeId;
    std::unique_ptr<ViewMaterialPropDlg> m_nosing;
    std::unique_ptr<ObjectMaterialPropDlg> m_tile;
};
