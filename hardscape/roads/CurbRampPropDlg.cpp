/*
 * Makes the ramp's panel over the class defaults or a selection; the defaults are filled in first,
 * because the panel is given that very table.
 */
#include "hardscape/roads/CurbRampPropDlg.h"

#include "hardscape/roads/CurbRamp.h"

std::unique_ptr<PropDlg> CurbRampPropDlg::ForDefaults()
{
    CurbRamp::InitDefaultProps();
    auto panel = std::make_unique<CurbRampPropDlg>();
    panel->InitForDefaults(&CurbRamp::DefaultProps(), CurbRamp::kClassId);
    return panel;
}

std::unique_ptr<PropDlg> CurbRampPropDlg::ForSelection(const std::vector<Object*>& selection)
{
    auto panel = std::make_unique<CurbRampPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}
