/*
 * Adds direction curve editing to the region panel. Mode 4 stands for that editing, and its
 * toggle, the edit mode and the design's edit-points mode are switched together. Refresh then
 * shows, enables or releases the direction rows to match.
 */
#include "hardscape/regions/PathPropDlg.h"

#include "hardscape/regions/Path.h"
#include "ui/UICurveCmds.h"
#include "ui/UICurveType.h"

int PathPropDlg::HelpTopic() const { return IsDefaults() ? 673 : 674; }

void PathPropDlg::OnControlChanged(int childId)
{
    if (childId == kEditDirectionRow) {
        ToggleDirectionEdit();
        Refresh();
        return;
    }
    RegionPropDlg::OnControlChanged(childId);
}

void PathPropDlg::ToggleDirectionEdit()
{
    // Border and point editing are ended first, since their toggles exclude this one.
    if (ToggleState(kEditBorderRow) == 1)
        SetToggle(kEditBorderRow, 0);
    if (ToggleState(kEditPointsRow) == 1)
        ToggleShapeEdit();
    // The mode goes first, so that a refresh the switch brings finds it agreeing.
    if (ToggleState(kEditDirectionRow) != 1) {
        SetToggle(kEditDirectionRow, 1);
        SetEditMode(4);
        SetEditPoints(true);
    } else {
        SetToggle(kEditDirectionRow, 0);
        SetEditMode(0);
        SetEditPoints(false);
    }
    // Takes the mode from what the design really ended up with, in case the switch did not take
    // effect.
    SetEditMode(EditPointsOn() ? 4 : 0);
}

void PathPropDlg::ToggleShapeEdit()
{
    if (ToggleState(kEditDirectionRow) == 1)
        ToggleDirectionEdit();
    RegionPropDlg::ToggleShapeEdit();
}

void PathPropDlg::Refresh()
{
    RegionPropDlg::Refresh();
    if (m_building)
        return;
    const int mode = GetEditMode();
    const bool direction = RowChecked(kUseDirRow);
    bool shown = false, selected = false;
    if (mode == 4 && EditPointsOn()) {
        std::vector<std::pair<Object*, int>> points;
        GetSelectedPoints(points);
        selected = !points.empty();
        shown = true;
        if (auto* type = dynamic_cast<UICurveType*>(FindControl(kDirectionTypeRow)); type && type->commands)
            type->commands->UpdateButtons(points);
    }
    const bool relayout = ShowControls(shown, kDirectionTypeRow, kDirectionTypeRow);
    EnableControls(direction, 82, kEditDirectionRow);
    // The type row needs both the custom direction and at least one selected point.
    EnableControls(direction && selected, kDirectionTypeRow, kDirectionTypeRow);
    SetToggle(kEditDirectionRow, IsDefaults() ? -1 : (mode == 4 ? 1 : 0));
    // Turning the custom direction off ends editing of its curve and returns to the select tool.
    if (!direction && mode == 4) {
        SetEditMode(0);
        SwitchTool(kSelectTool);
        SetToggle(kEditDirectionRow, 0);
    }
    if (relayout)
        Layout();
}
