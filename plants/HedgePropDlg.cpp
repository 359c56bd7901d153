/*
 * Builds the hedge panel over a selection or over the class defaults, whose table ForDefaults
 * fills before the panel is pointed at it.
 */
#include "plants/HedgePropDlg.h"

#include "plants/Hedge.h"

HedgePropDlg::HedgePropDlg() = default;

HedgePropDlg::HedgePropDlg(const std::vector<Object*>& selection)
    : PointHeightPropDlg(selection, Hedge::kMaterialBase)
{
}

std::unique_ptr<HedgePropDlg> HedgePropDlg::ForDefaults()
{
    Hedge::InitDefaultProps();
    auto panel = std::make_unique<HedgePropDlg>();
    panel->InitForClassDefaults(&Hedge::DefaultProps(), Hedge::kClassId, Hedge::kMaterialBase);
    return panel;
}
