/*
 * Runs the patio property panel, either over the class default table or over selected patios, and
 * keeps its toggles, coping rows and the current tool in step. The editing mode lives in two
 * places, the design's point-editing switch and each patio's editMode; Refresh() reconciles them
 * and writes the result back to the selection. A control change passes through the material blocks
 * and, for the two edit rows, a toggle method before Refresh() runs, and the panel is laid out
 * again if m_layoutNeeded is set.
 */
#include "hardscape/regions/PatioPropDlg.h"

#include "hardscape/regions/Patio.h"
#include "objects/properties/PropList.h"

namespace {
// One selected patio of this type turns off the coping rows for the whole selection and ends
// border editing.
constexpr uint32_t kNoCoping = 0;
// Closes the separate coping material and the coping length, but not the other coping rows.
constexpr uint32_t kSeamlessCoping = 3;
} // namespace

PatioPropDlg::PatioPropDlg(PropList* defaults)
{
    InitForDefaults(defaults, Patio::kClassId, Patio::kSurfaceBase, -1, kEditPointsRow, kCurveTypeRow, -1);
}

PatioPropDlg::PatioPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, Patio::kSurfaceBase, -1, kEditPointsRow, kCurveTypeRow, -1);
}

PatioPropDlg::~PatioPropDlg() = default;

void PatioPropDlg::Create(Wnd* frame)
{
    ShapePropDlg::Create(frame);
    m_copingMaterial = std::make_unique<ViewMaterialPropDlg>();
    m_copingMaterial->Init(Patio::kCopingBase, this, true);
    Refresh();
    if (m_layoutNeeded)
        Layout();
}

// Writes to the patios only; callers switch the design's point editing and the tool themselves.
void PatioPropDlg::SetEditMode(int mode)
{
    if (IsDefaults())
        return;
    for (Object* o : Selection())
        if (o && o->IsKindOf(Patio::kClassId))
            static_cast<Patio*>(o)->editMode = mode;
}

// Point editing wins over any stored mode; otherwise the first patio answers for the whole
// selection. If it stores 2 while the select tool is current, the result is 0, and Refresh() then
// stores 0 in each selected patio.
int PatioPropDlg::ReadEditMode()
{
    if (IsDefaults())
        return 0;
    if (EditPointsOn())
        return 1;
    for (Object* o : Selection()) {
        if (!o || !o->IsKindOf(Patio::kClassId))
            continue;
        const int stored = static_cast<Patio*>(o)->editMode;
        // Another tool ended the border editing (without a tool manager none can have).
        if (stored == 2)
            return !HasToolMgr() || CurrentTool() == kCopingTool ? 2 : 0;
        // Point editing is the design's mode, not the patio's.
        return stored == 1 ? 0 : stored;
    }
    return 0;
}

void PatioPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    if (m_building)
        return;
    int mode = ReadEditMode();
    if (EditPointsOn() && mode != 1)
        SetEditPoints(false);
    SetEditMode(mode);
    SetToggle(kEditPointsRow, IsDefaults() ? -1 : (mode == 1 ? 1 : 0));

    bool layout = false;
    if (mode == 1) {
        EnableControls(HasSelectedPoints(), kCornerTypeRow, kCornerTypeRow);
    } else {
        EnableControls(false, kCornerTypeRow, kCornerTypeRow);
    }
    EnableControls(!RowChecked(kConformRow), kElevationRow, kElevationRow);
    layout |= ShowControls(EditPointsOn(), kCornerTypeRow, kCornerTypeRow);
    SetToggle(kEditBorderRow, IsDefaults() ? -1 : (mode == 2 ? 1 : 0));

    bool coping = true;
    bool separateMaterial = true;
    if (!IsDefaults()) {
        for (Object* o : Selection()) {
            if (!o || !o->IsKindOf(Patio::kClassId))
                continue;
            const uint32_t type = static_cast<Patio*>(o)->CopingType;
            if (type == kNoCoping) {
                coping = false;
                break;
            }
            if (type == kSeamlessCoping)
                separateMaterial = false;
        }
        separateMaterial = separateMaterial && coping;
    }
    EnableControls(separateMaterial, kFirstCopingMaterialRow, kLastCopingMaterialRow);
    // Rows 66 to 71 include the type and length rows, so those two must be set again afterwards.
    // The type row stays open because it is the way back from "no coping".
    EnableControls(coping, kFirstCopingRow, kEditBorderRow);
    EnableControls(separateMaterial, kCopingLengthRow, kCopingLengthRow);
    EnableControls(true, kCopingTypeRow, kCopingTypeRow);
    if (!coping && mode == 2) {
        SetEditMode(0);
        SwitchTool(kSelectTool);
        SetToggle(kEditPointsRow, 0);
        SetToggle(kEditBorderRow, 0);
    }

    // UpdateVisibility() stands left of || so that it runs even when layout is already true.
    if (ViewMaterialPanel())
        layout = ViewMaterialPanel()->UpdateVisibility() || layout;
    if (m_copingMaterial)
        layout = m_copingMaterial->UpdateVisibility() || layout;
    if (layout)
        m_layoutNeeded = true;
}

// The two toggle methods call each other, which ends only because the edit rows are never both at
// 1: Refresh() sets them from a single mode, and each method turns the other row off before
// turning its own on.
void PatioPropDlg::ToggleEditPoints()
{
    if (ToggleState(kEditBorderRow) == 1)
        ToggleEditBorder();
    if (ToggleState(kEditPointsRow) != 1) {
        SetToggle(kEditPointsRow, 1);
        SetEditPoints(true);
    } else {
        SetToggle(kEditPointsRow, 0);
        SetEditPoints(false);
    }
    SetEditMode(EditPointsOn() ? 1 : 0);
}

void PatioPropDlg::ToggleEditBorder()
{
    if (ToggleState(kEditPointsRow) == 1)
        ToggleEditPoints();
    if (ToggleState(kEditBorderRow) == 1) {
        SetToggle(kEditBorderRow, 0);
        SetEditMode(0);
        SwitchTool(kSelectTool);
    } else {
        SetToggle(kEditBorderRow, 1);
        SetEditMode(2);
        SwitchTool(kCopingTool);
    }
}

void PatioPropDlg::OnControlChanged(int childId)
{
    // Both material blocks see every change: each answers only for its own rows.
    if (ViewMaterialPanel())
        ViewMaterialPanel()->OnControlChanged(childId);
    if (m_copingMaterial)
        m_copingMaterial->OnControlChanged(childId);
    if (childId == kEditPointsRow)
        ToggleEditPoints();
    else if (childId == kEditBorderRow)
        ToggleEditBorder();
    Refresh();
    if (m_layoutNeeded)
        Layout();
}
