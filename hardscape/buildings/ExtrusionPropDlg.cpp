/*
 * Fills the extrusion panel from the class defaults or a selection, then refreshes it after
 * creation and after every control change.
 */
#include "hardscape/buildings/ExtrusionPropDlg.h"

#include "hardscape/buildings/Extrusion.h"

ExtrusionPropDlg::ExtrusionPropDlg(PropList* defaults)
{
    InitForDefaults(defaults, Extrusion::kClassId, -1, kMaterialBase, Extrusion::kEditPointsRow,
                    Extrusion::kCurveTypeRow, -1);
}

ExtrusionPropDlg::ExtrusionPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, -1, kMaterialBase, Extrusion::kEditPointsRow, Extrusion::kCurveTypeRow, -1);
}

void ExtrusionPropDlg::Create(Wnd* frame)
{
    ShapePropDlg::Create(frame);
    Refresh();
}

void ExtrusionPropDlg::OnControlChanged(int childId)
{
    // The base class handles the change first, so that Refresh shows the state after it.
    ShapePropDlg::OnControlChanged(childId);
    // The triangle count and the closed state follow every change.
    Refresh();
}
