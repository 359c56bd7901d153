/*
 * Drives the stream's property panel, where shape points, the flow path and the rock border are
 * edited one at a time. Each toggle handler switches the others off and then sets the edit mode
 * and the tool. Refresh reads the mode back, 5 for the rock border and 6 for the flow path, and
 * sets both toggles from it, so a toggle changed without its mode does not last.
 */
#include "water/features/StreamPropDlg.h"

#include "objects/Object.h"
#include "ui/ObjectMaterialPropDlg.h"

StreamPropDlg::StreamPropDlg(PropList* defaults, int classId) : RegionPropDlg(defaults, classId) {}

StreamPropDlg::StreamPropDlg(const std::vector<Object*>& selection) : RegionPropDlg(selection) {}

StreamPropDlg::~StreamPropDlg() = default;

void StreamPropDlg::Create(Wnd* frame)
{
    m_rockMaterial = std::make_unique<ObjectMaterialPropDlg>();
    m_rockMaterial->Init(kFirstRockRow, this);
    RegionPropDlg::Create(frame);
}

void StreamPropDlg::OnControlChanged(int childId)
{
    // The rock material's rows get the first say; m_rockMaterial is null until Create has run.
    if (m_rockMaterial && m_rockMaterial->OnControlChanged(childId)) {
        Refresh();
        return;
    }
    if (childId == kFlowPathToggle)
        ToggleFlowPathEdit();
    else if (childId == kRockBorderToggle)
        ToggleRockBorderEdit();
    else {
        RegionPropDlg::OnControlChanged(childId);
        return;
    }
    Refresh();
}

void StreamPropDlg::ToggleShapeEdit()
{
    if (ToggleState(kRockBorderToggle) == 1)
        SetToggle(kRockBorderToggle, 0);
    // Called only while the toggle is on, since the same call would otherwise switch flow-path
    // editing on.
    if (ToggleState(kFlowPathToggle) == 1)
        ToggleFlowPathEdit();
    RegionPropDlg::ToggleShapeEdit();
}

void StreamPropDlg::ToggleFlowPathEdit()
{
    if (ToggleState(kEditPointsRow) == 1)
        ToggleShapeEdit();
    // Any state but 1 turns editing on, so the -1 that Refresh sets for defaults counts as off.
    const bool on = ToggleState(kFlowPathToggle) != 1;
    SetToggle(kFlowPathToggle, on ? 1 : 0);
    // The tool goes first: leaving another tool (the rock-border edge tool) for the select tool
    // turns point editing off, which would take the flow path's points away again.
    SwitchTool(kSelectTool);
    // The mode before point editing, so that the refresh inside the switch finds it agreeing.
    SetEditMode(on ? 6 : 0);
    SetEditPoints(on);
    // Reads back whether point editing really took hold; if it did not, the mode falls back to 0.
    SetEditMode(EditPointsOn() ? 6 : 0);
}

void StreamPropDlg::ToggleRockBorderEdit()
{
    // Both other editing kinds end before the toggle is examined, whether the border is being
    // switched on or off.
    SetEditPoints(false);
    SetToggle(kEditPointsRow, 0);
    SetToggle(kFlowPathToggle, 0);
    if (ToggleState(kRockBorderToggle) != 1) {
        SetToggle(kRockBorderToggle, 1);
        SetEditMode(5);
        SwitchTool(kRockBorderTool);
    } else {
        SetToggle(kRockBorderToggle, 0);
        SetEditMode(0);
        SwitchTool(kSelectTool);
    }
    Refresh();
}

void StreamPropDlg::Refresh()
{
    RegionPropDlg::Refresh();
    const int mode = GetEditMode();
    // A panel of defaults has no edit mode to show, so both toggles get -1.
    SetToggle(kRockBorderToggle, IsDefaults() ? -1 : (mode == 5 ? 1 : 0));
    SetToggle(kFlowPathToggle, IsDefaults() ? -1 : (mode == 6 ? 1 : 0));
    const bool flowPoints = mode == 6 && EditPointsOn();
    EnableControls(flowPoints && HasSelectedPoints(), kFlowCurveTypeRow, kFlowCurveTypeRow);
    const bool relayout = ShowControls(flowPoints, kFlowCurveTypeRow, kFlowCurveTypeRow);
    EnableControls(RowChecked(kAddRockBorderRow), kFirstRockRow, kRockBorderToggle);
    if (relayout)
        Layout();
}
