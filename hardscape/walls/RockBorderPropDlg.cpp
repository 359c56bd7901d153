/*
 * Opens the rock border's property panel over the class defaults or over selected borders, with
 * the same row ids for both.
 */
#include "hardscape/walls/RockBorderPropDlg.h"

#include "hardscape/walls/RockBorder.h"

std::unique_ptr<RockBorderPropDlg> RockBorderPropDlg::ForDefaults()
{
    // The table must be filled before its address goes to the panel.
    RockBorder::InitDefaultProps();
    auto panel = std::make_unique<RockBorderPropDlg>();
    panel->InitForDefaults(&RockBorder::DefaultProps(), RockBorder::kClassId, -1, kMaterialBase, kShapeEditRow,
                           kCurveTypeRow, -1);
    return panel;
}

std::unique_ptr<RockBorderPropDlg> RockBorderPropDlg::ForSelection(const std::vector<Object*>& selection)
{
    auto panel = std::make_unique<RockBorderPropDlg>();
    panel->InitForSelection(selection, -1, kMaterialBase, kShapeEditRow, kCurveTypeRow, -1);
    return panel;
}
