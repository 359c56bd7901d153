#pragma once

#include "plants/PlantSlotsPropDlg.h"

class PlantRowPropDlg : public PlantSlotsPropDlg
{
public:
    static constexpr int kToggleRow = 18, kCurveTypeRow = 20;
    static const RowIds& RowRows();

    PlantRowPropDlg(PropList* defaults, int /*classId*/) : PlantSlotsPropDlg(RowRows(), defaults) {}
    explicit PlantRowPropDlg(const std::vector<Object*>& selection) : PlantSlotsPropDlg(RowRows(), selection) {}
    static void ExplodeSelection();

protected:
    void Explode() override { ExplodeSelection(); }
};
