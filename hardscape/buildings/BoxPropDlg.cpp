#include "hardscape/buildings/BoxPropDlg.h"

#include "hardscape/buildings/BoxObj.h"

BoxPropDlg::BoxPropDlg(PropList* defaults)
{
    InitForDefaults(defaults, BoxObj::kClassId, -1, kMaterialBase, -1, -1, -1);
}

BoxPropDlg::BoxPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, -1, kMaterialBase, -1, -1, -1);
}

void BoxPropDlg::Create(Wnd* frame)
{
    ShapePropDlg::Create(frame);
    // The information rows are worked out from the sizes: shown right from the start.
    Refresh();
}
