/*
 * Binds the outline panel to the pool water's toggle row 17 and curve row 19.
 */
#include "water/pools/PoolWaterPropDlg.h"

PoolWaterPropDlg::PoolWaterPropDlg(PropList* defaults, int classId)
{
    InitForDefaults(defaults, classId, -1, -1, 17, 19, -1);
}

PoolWaterPropDlg::PoolWaterPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, -1, -1, 17, 19, -1);
}
