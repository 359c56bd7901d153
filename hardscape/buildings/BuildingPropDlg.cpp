/*
 * Every control change ends in a refresh, which works out the editing mode from the design, the
 * current tool and the selected houses, then rewrites the toggles to match. Point editing and roof
 * type editing exclude each other because each toggle method first switches the other one off. The
 * mode is also stored in PanelEditMode on the selected houses, where the next refresh reads it
 * back. Over the class defaults both toggles are disabled and no mode is stored.
 */
#include "hardscape/buildings/BuildingPropDlg.h"

#include "hardscape/buildings/Building.h"
#include "objects/properties/PropList.h"

BuildingPropDlg::BuildingPropDlg(PropList* defaults)
{
    InitForDefaults(defaults, Building::kClassId, Building::kRoofLookBase, Building::kWallMaterialBase,
                    kEditPointsRow, -1, kCurveCommandsRow);
}

BuildingPropDlg::BuildingPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, Building::kRoofLookBase, Building::kWallMaterialBase, kEditPointsRow, -1,
                     kCurveCommandsRow);
}

BuildingPropDlg::~BuildingPropDlg() = default;

void BuildingPropDlg::Create(Wnd* frame)
{
    ShapePropDlg::Create(frame);
    // The gable block exists only from here on, which is why the other methods test it for null.
    m_gableMaterial = std::make_unique<ObjectMaterialPropDlg>();
    m_gableMaterial->Init(Building::kGableMaterialBase, this);
    Refresh();
    if (m_layoutNeeded)
        Layout();
}

void BuildingPropDlg::SetEditMode(int mode)
{
    if (IsDefaults())
        return;
    for (Object* o : Selection())
        if (o && o->IsKindOf(Building::kClassId))
            static_cast<Building*>(o)->PanelEditMode = mode;
}

// Point editing on the design wins over whatever a house stores, and only the first house in the
// selection is asked. A stored 1 with point editing off therefore reads as 0.
int BuildingPropDlg::ReadEditMode()
{
    if (EditPointsOn())
        return 1;
    if (IsDefaults())
        return 0;
    for (Object* o : Selection()) {
        if (!o || !o->IsKindOf(Building::kClassId))
            continue;
        const int stored = static_cast<Building*>(o)->PanelEditMode;
        // Choosing another tool ended the roof type editing.
        if (stored == 2)
            return CurrentTool() == kRoofTypeTool ? 2 : 0;
        // Point editing is the design's mode, not the house's.
        return 0;
    }
    return 0;
}

void BuildingPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    if (m_building)
        return;
    const int mode = ReadEditMode();
    // Writing the result back clears a stale 2 after a change of tool and brings all selected
    // houses to the mode read from the first.
    SetEditMode(mode);
    SetToggle(kEditPointsRow, IsDefaults() ? -1 : (mode == 1 ? 1 : 0));
    SetToggle(kEditRoofTypeRow, IsDefaults() ? -1 : (mode == 2 ? 1 : 0));
    EnableControls(!IsDefaults(), kEditPointsRow, kEditPointsRow);
    EnableControls(!IsDefaults(), kEditRoofTypeRow, kEditRoofTypeRow);

    // One selected house with an upper pitch is enough to show the row.
    bool upperPitch = false;
    if (!IsDefaults())
        for (Object* o : Selection())
            if (o && o->IsKindOf(Building::kClassId) && static_cast<Building*>(o)->AddUpperPitch)
                upperPitch = true;
    bool layout = ShowControls(upperPitch, kUpperPitchRow, kUpperPitchRow);

    // An unticked box holds the state 1.
    EnableIfChecked(kSameMaterialRow, kFirstGableRow, kLastGableRow, 1);
    EnableIfChecked(kUseLegacyRow, kFirstCurrentRoofRow, kUpperPitchRow, 1);

    if (m_gableMaterial)
        layout = m_gableMaterial->UpdateVisibility() || layout;
    if (layout)
        m_layoutNeeded = true;
}

void BuildingPropDlg::ToggleEditPoints()
{
    // The nested call does not call back here, because Refresh never sets both toggles to 1.
    if (ToggleState(kEditRoofTypeRow) == 1)
        ToggleRoofType();
    if (ToggleState(kEditPointsRow) != 1) {
        SetToggle(kEditPointsRow, 1);
        SetEditPoints(true);
    } else {
        SetToggle(kEditPointsRow, 0);
        SetEditPoints(false);
    }
    SetEditMode(EditPointsOn() ? 1 : 0);
    Refresh();
}

void BuildingPropDlg::ToggleRoofType()
{
    if (ToggleState(kEditPointsRow) == 1)
        ToggleEditPoints();
    if (ToggleState(kEditRoofTypeRow) != 1) {
        SetToggle(kEditRoofTypeRow, 1);
        // ReadEditMode reports 2 only with both the stored 2 and the tool in place, so both are
        // set before Refresh.
        SetEditMode(2);
        SwitchTool(kRoofTypeTool);
    } else {
        SetToggle(kEditRoofTypeRow, 0);
        SetEditMode(0);
        SwitchTool(kSelectTool);
    }
    Refresh();
}

void BuildingPropDlg::OnControlChanged(int childId)
{
    // Each material block answers only for its own rows.
    const bool claimed = (ViewMaterialPanel() && ViewMaterialPanel()->OnControlChanged(childId)) ||
                         (ObjectMaterialPanel() && ObjectMaterialPanel()->OnControlChanged(childId)) ||
                         (m_gableMaterial && m_gableMaterial->OnControlChanged(childId));
    if (!claimed) {
        if (childId == kEditPointsRow)
            ToggleEditPoints();
        else if (childId == kEditRoofTypeRow)
            ToggleRoofType();
    }
    Refresh();
    if (m_layoutNeeded)
        Layout();
}
