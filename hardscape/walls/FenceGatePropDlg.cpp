/*
 * Builds the property panels of both gate kinds, either over a class's default property list or
 * over a set of selected gates. The factories return an initialised panel that the caller owns.
 * The panel-fence variant also offers materials for its model row on every refresh and passes that
 * row's edit command on to the design host.
 */
#include "hardscape/walls/FenceGatePropDlg.h"

#include "hardscape/walls/FenceGate.h"
#include "hardscape/walls/PanelFenceGate.h"
#include "hardscape/walls/PanelFencePropDlg.h"
#include "objects/DesignHost.h"

std::unique_ptr<PropDlg> FenceGatePropDlg::ForDefaults()
{
    // The defaults are initialised before the panel is given a pointer to them.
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

void PanelFenceGatePropDlg::Create(Wnd* frame)
{
    PropDlg::Create(frame);
    Refresh();
}

void PanelFenceGatePropDlg::Refresh()
{
    PropDlg::Refresh();
    OfferSharedModelMaterials(*this, kModelRow);
}

void PanelFenceGatePropDlg::OnControlChanged(int id)
{
    PropDlg::OnControlChanged(id);
    // Without selected gates there is nothing to edit, so the code goes no further than the base
    // handling.
    if (id == kEditMaterialsCode && HasSelection())
        TheDesignHost().EditObjectMaterials(kEditMaterialsDialog, Selection());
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
