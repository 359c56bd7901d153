#include "hardscape/walls/FenceGatePropDlg.h"

#include "hardscape/walls/FenceGate.h"
#include "hardscape/walls/PanelFenceGate.h"

std::unique_ptr<PropDlg> FenceGatePropDlg::ForDefaults()
{
    FenceGate::InitDefaultProps();
    auto panel = std::make_unique<FenceGatePropDlg>();
    panel->InitForDefaults(&FenceGate::DefaultProps(), FenceGate::kClassId);
    return panel;
}

std::unique_ptr<PropDlg> FenceGatePropDlg::ForSelection(const std::vector<Object*>& selection)
{
    auto panel = std::make_unique<FenceGatePropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

std::unique_ptr<PropDlg> PanelFenceGatePropDlg::ForDefaults()
{
    PanelFenceGate::InitDefaultProps();
    auto panel = std::make_unique<PanelFenceGatePropDlg>();
    panel->InitForDefaults(&PanelFenceGate::DefaultProps(), PanelFenceGate::kClassId);
    return panel;
}

std::unique_ptr<PropDlg> PanelFenceGatePropDlg::ForSelection(const std::vector<Object*>& selection)
{
    auto panel = std::make_unique<PanelFenceGatePropDlg>();
    panel->InitForSelection(selection);
    return panel;
}
