#include "water/pools/PoolCopedPropDlg.h"

#include "objects/properties/PropList.h"
#include "ui/UICurveCmds.h"
#include "ui/UICurveType.h"

#include <utility>
#include <vector>

std::wstring PoolCopedPropDlg::CopedRowValue(int id) const
{
    const Prop* row = Rows() ? Rows()->Find(id) : nullptr;
    return row ? row->value : std::wstring();
}

bool PoolCopedPropDlg::RefreshCopedRows(int& mode, bool& copingMaterial)
{
    const bool editPoints = EditPointsOn();
    int a = 0;
    if (!IsDefaults()) {
        // Coping editing lasts only while the coping tool does.
        if (editPoints)
            a = 1;
        else if (FirstEditMode() == 2 && (!HasToolMgr() || CurrentTool() == kCopingTool))
            a = 2;
    }
    if (editPoints && a != 1)
        SetEditPoints(false);
    SetObjectsEditMode(a);

    bool layout = false;
    SetToggle(m_ids.editPoints, IsDefaults() ? -1 : (a == 1 ? 1 : 0));
    std::vector<std::pair<Object*, int>> points;
    if (a == 1)
        GetSelectedPoints(points);
    if (UIControl* row = FindControl(m_ids.curveType)) {
        if (a == 1) {
            row->Enable(!points.empty());
            if (auto* type = dynamic_cast<UICurveType*>(row); type && type->commands)
                type->commands->UpdateButtons(points);
            layout |= ShowControls(true, m_ids.curveType, m_ids.curveType);
        } else {
            row->Enable(IsDefaults());
            layout |= ShowControls(IsDefaults(), m_ids.curveType, m_ids.curveType);
        }
    }
    EnableControls(a == 1 && !points.empty(), m_ids.cornerType, m_ids.cornerType);
    layout |= ShowControls(EditPointsOn(), m_ids.cornerType, m_ids.cornerType);
    SetToggle(m_ids.editCoping, IsDefaults() ? -1 : (a == 2 ? 1 : 0));

    bool coping = true;
    copingMaterial = true;
    if (!IsDefaults())
        CopingTests(coping, copingMaterial);
    EnableControls(copingMaterial, m_ids.copingMaterialFirst, m_ids.copingMaterialLast);
    EnableControls(coping, m_ids.copingFirst, m_ids.copingLast);
    // The type can always be changed back.
    EnableControls(true, m_ids.copingType, m_ids.copingType);
    if (!coping && a == 2) {
        a = 0;
        SetObjectsEditMode(0);
        SwitchTool(kSelectTool);
        SetToggle(m_ids.editPoints, 0);
        SetToggle(m_ids.editCoping, 0);
    }
    EnableControls(CopedRowValue(m_ids.addTile) == L"1", m_ids.tileFirst, m_ids.tileLast);
    EnableControls(CopedRowValue(m_ids.singleTile) == L"0", m_ids.tileSize, m_ids.tileSize);
    mode = a;
    return layout;
}

void PoolCopedPropDlg::ToggleEditPoints()
{
    SwitchTool(kSelectTool);
    if (ToggleState(m_ids.editCoping) == 1)
        SetToggle(m_ids.editCoping, 0);
    const bool pressing = ToggleState(m_ids.editPoints) != 1;
    SetToggle(m_ids.editPoints, pressing ? 1 : 0);
    SetEditPoints(pressing);
    SetObjectsEditMode(EditPointsOn() ? 1 : 0);
}

void PoolCopedPropDlg::ToggleEditCoping()
{
    SetEditPoints(false);
    if (ToggleState(m_ids.editPoints) == 1)
        SetToggle(m_ids.editPoints, 0);
    if (ToggleState(m_ids.editCoping) == 1) {
        SetToggle(m_ids.editCoping, 0);
        SetObjectsEditMode(0);
        SwitchTool(kSelectTool);
    } else {
        SetToggle(m_ids.editCoping, 1);
        SetObjectsEditMode(2);
        SwitchTool(kCopingTool);
    }
}
