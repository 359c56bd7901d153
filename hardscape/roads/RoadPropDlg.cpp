/*
 * Runs the road panel on top of the region panel, adding two material sub-panels and the sidewalk
 * edit toggle. Control changes go to the sub-panels first, then to the toggle or the base, and end
 * in Refresh. Refresh reconciles the roads' edit mode (0 none, 1 points, 3 sidewalk) with the
 * point editing state and the current tool, then sets which rows are enabled and shown.
 */
#include "hardscape/roads/RoadPropDlg.h"

#include "hardscape/roads/Road.h"
#include "objects/properties/PropList.h"
#include "ui/UIControl.h"
#include "ui/ViewMaterialPropDlg.h"

#include <cwchar>

RoadPropDlg::RoadPropDlg(PropList* defaults, int classId) : RegionPropDlg(defaults, classId) {}

RoadPropDlg::RoadPropDlg(const std::vector<Object*>& selection) : RegionPropDlg(selection) {}

RoadPropDlg::~RoadPropDlg()
{
    // A panel that goes leaves its roads out of the sidewalk edit.
    SetEditMode(0);
}

int RoadPropDlg::GetHelpTopic() const { return IsDefaults() ? 771 : 772; }

void RoadPropDlg::Create(Wnd* frame)
{
    RegionPropDlg::Create(frame);
    // A sub-panel exists only if its base row is listed, so every later use checks for null.
    if (Rows() && Rows()->Find(Road::kWalkBase)) {
        m_sidewalkMaterial = std::make_unique<ViewMaterialPropDlg>();
        m_sidewalkMaterial->Init(Road::kWalkBase, this, true);
    }
    if (Rows() && Rows()->Find(Road::kCurbBase)) {
        m_curbMaterial = std::make_unique<ViewMaterialPropDlg>();
        m_curbMaterial->Init(Road::kCurbBase, this, true);
    }
    Refresh();
}

void RoadPropDlg::OnViewChanged()
{
    for (ViewMaterialPropDlg* m : {m_sidewalkMaterial.get(), m_curbMaterial.get()})
        if (m)
            m->UpdateTabs();
    RegionPropDlg::OnViewChanged();
}

void RoadPropDlg::OnControlChanged(int childId)
{
    for (ViewMaterialPropDlg* m : {m_sidewalkMaterial.get(), m_curbMaterial.get()})
        if (m && m->OnControlChanged(childId)) {
            Refresh();
            if (m_layoutNeeded)
                Layout();
            return;
        }
    if (childId == kEditSidewalkRow)
        ToggleSidewalkEdit();
    else
        RegionPropDlg::OnControlChanged(childId);
    Refresh();
}

int RoadPropDlg::ShownCurbType() const
{
    if (IsDefaults())
        return Rows() ? int(std::wcstol(Rows()->ValueOf(kCurbTypeRow).c_str(), nullptr, 10)) : 0;
    // In a mixed selection the first road decides; without a road the result is 0, which disables
    // the curb rows.
    for (const Object* o : Selection())
        if (o && o->IsKindOf(Road::kClassId))
            return static_cast<const Road*>(o)->CurbType;
    return 0;
}

void RoadPropDlg::Refresh()
{
    RegionPropDlg::Refresh();
    if (m_building)
        return;
    int mode = 0;
    if (!IsDefaults()) {
        // The first road's mode stands for the whole selection and is applied through SetEditMode
        // below.
        for (const Object* o : Selection())
            if (o && o->IsKindOf(Road::kClassId)) {
                mode = static_cast<const Road*>(o)->editMode;
                break;
            }
        // Mode 1 and point editing must agree, otherwise the mode falls to 0; mode 3 also needs
        // the sidewalk tool to be current.
        if (EditPointsOn()) {
            if (mode != 1)
                mode = 0;
        } else if (mode == 1) {
            mode = 0;
        }
        if (mode == 3 && HasToolMgr() && CurrentTool() != kSidewalkTool)
            mode = 0;
    }
    if (EditPointsOn() && mode != 1 && !IsDefaults())
        SetEditPoints(false);
    SetEditMode(mode);
    SetToggle(kEditPointsRow, IsDefaults() ? -1 : (mode == 1 ? 1 : 0));
    SetToggle(kEditSidewalkRow, IsDefaults() ? -1 : (mode == 3 ? 1 : 0));
    const bool sidewalks = RowChecked(kAddSidewalkRow);
    EnableControls(sidewalks, Road::kWalkBase, kJointStyleRow);
    EnableControls(sidewalks, Road::kCurbBase, 126);
    EnableControls(sidewalks, 129, kEditSidewalkRow);
    if (IsDefaults())
        EnableControls(false, kEditSidewalkRow, kEditSidewalkRow);
    // The curb rows follow the curb type alone, whatever the check box says.
    const bool curb = ShownCurbType() != 0;
    // Must follow the check box calls, because the last call wins: with the box off and curb type
    // 3, rows 105 to 126 are disabled above and enabled again here.
    EnableControls(curb, Road::kCurbBase, 126);
    EnableControls(curb, kCurbWidthRow, kCurbWidthRow);
    bool relayout = false;
    for (ViewMaterialPropDlg* m : {m_sidewalkMaterial.get(), m_curbMaterial.get()})
        if (m && m->UpdateVisibility())
            relayout = true;
    if (UIControl* outline = FindControl(kOutlineStyleRow))
        relayout = ShowControls(!outline->hidden, kJointStyleRow, kJointStyleRow) || relayout;
    if (relayout)
        Layout();
}

void RoadPropDlg::OnDeactivate()
{
    RegionPropDlg::OnDeactivate();
    if (ToggleState(kEditSidewalkRow) == 1)
        SetToggle(kEditSidewalkRow, 0);
    SetEditMode(EditPointsOn() ? 1 : 0);
}

void RoadPropDlg::ToggleSidewalkEdit()
{
    // Point editing goes off first, since Refresh would drop mode 3 to 0 while it is on.
    SetEditPoints(false);
    SetToggle(kEditPointsRow, 0);
    if (ToggleState(kEditSidewalkRow) != 1) {
        SetToggle(kEditSidewalkRow, 1);
        SetEditMode(3);
        SwitchTool(kSidewalkTool);
    } else {
        SetToggle(kEditSidewalkRow, 0);
        SetEditMode(0);
        SwitchTool(kSelectTool);
    }
}
