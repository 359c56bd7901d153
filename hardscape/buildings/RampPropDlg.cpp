#include "hardscape/buildings/RampPropDlg.h"

#include "hardscape/buildings/Ramp.h"

RampPropDlg::RampPropDlg(PropList* defaults)
{
    InitForDefaults(defaults, Ramp::kClassId, -1, kMaterialBase, -1, -1, -1);
}

RampPropDlg::RampPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, -1, kMaterialBase, -1, -1, -1);
}

void RampPropDlg::Create(Wnd* frame)
{
    ShapePropDlg::Create(frame);
    // The information rows are worked out from the sizes: shown right from the start.
    Refresh();
}
