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

public:
    // Held once by the family's base; this class answers to the same names.
    using ShapePropDlg::Create;
    using PropDlg::GetHelpTopic;
    using PlantSlotsPropDlg::OnControl;
    using PlantSlotsPropDlg::OnControlChanged;
    using PlantSlotsPropDlg::Refresh;
    using PlantSlotsPropDlg::UpdatePlantRows;
};
