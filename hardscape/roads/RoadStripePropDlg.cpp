/*
 * Both constructors hand the toggle and curve type rows to the base panel, passing -1 elsewhere.
 */
#include "hardscape/roads/RoadStripePropDlg.h"

RoadStripePropDlg::RoadStripePropDlg(PropList* defaults, int classId)
{
    InitForDefaults(defaults, classId, -1, -1, kToggleRow, kCurveTypeRow, -1);
}

RoadStripePropDlg::RoadStripePropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, -1, -1, kToggleRow, kCurveTypeRow, -1);
}
