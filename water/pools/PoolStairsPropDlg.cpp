/*
 * Opens the stairs panel either on a table of defaults or on selected objects, giving the seat
 * panel the same row ids both times.
 */
#include "water/pools/PoolStairsPropDlg.h"

const PoolSeatPropDlg::EnableRows PoolStairsPropDlg::kStairsRows = {46, 73, 45, 70, 72, 84, 69, 49, 58, 83, 74};

PoolStairsPropDlg::PoolStairsPropDlg(PropList* defaults, int classId) : PoolSeatPropDlg(kStairsRows, 41, 43)
{
    InitDefaultsForm(defaults, classId);
}

PoolStairsPropDlg::PoolStairsPropDlg(const std::vector<Object*>& selection) : PoolSeatPropDlg(kStairsRows, 41, 43)
{
    InitSelectionForm(selection);
}
