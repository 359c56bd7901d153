#pragma once

#include "plants/PlantSlotsPropDlg.h"

class PlantFillPropDlg : public PlantSlotsPropDlg
{
public:
    static constexpr int kToggleRow = 21, kCurveTypeRow = 23;
    static const RowIds& FillRows();

    PlantFillPropDlg(PropList* defaults, int /*classId*/) : PlantSlotsPropDlg(FillRows(), defaults) {}
    explicit PlantFillPropDlg(const std::vector<Object*>& selection) : PlantSlotsPropDlg(FillRows(), selection) {}

protected:
    void Explode() override;
};
