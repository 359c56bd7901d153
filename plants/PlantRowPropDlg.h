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

    // Held once by the family's base; this class answers to the same name.
    using PlantSlotsPropDlg::UpdatePlantControls;

protected:
    void Explode() override { ExplodeSelection(); }
};
