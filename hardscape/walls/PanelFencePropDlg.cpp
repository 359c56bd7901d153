/*
 * Sets up the property panel for the class defaults or for selected panel fences, and offers the
 * editing of a model's materials. Refresh lets the shape panel update its controls first and then
 * decides, through SelectionSharesModel, whether the model row may offer the command;
 * OnControlChanged opens the dialog when it is chosen.
 */
#include "hardscape/walls/PanelFencePropDlg.h"

#include "catalog/ModelOptionsButton.h"
#include "core/TextCompare.h"
#include "objects/DesignHost.h"
#include "ui/UIModel.h"
#include "hardscape/walls/PanelFence.h"
#include "objects/Object.h"

std::unique_ptr<PanelFencePropDlg> PanelFencePropDlg::ForDefaults()
{
    // The defaults table has to be filled before the panel reads it.
    PanelFence::InitDefaultProps();
    auto panel = std::make_unique<PanelFencePropDlg>();
    panel->InitForDefaults(&PanelFence::DefaultProps(), PanelFence::kClassId, -1, -1, kShapeEditRow, -1,
                           kCurveCommandRow);
    return panel;
}

std::unique_ptr<PanelFencePropDlg> PanelFencePropDlg::ForSelection(const std::vector<Object*>& selection)
{
    auto panel = std::make_unique<PanelFencePropDlg>();
    panel->InitForSelection(selection, -1, -1, kShapeEditRow, -1, kCurveCommandRow);
    return panel;
}

void PanelFencePropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    OfferSharedModelMaterials(*this, kModelRow);
}

void PanelFencePropDlg::OnControlChanged(int id)
{
    ShapePropDlg::OnControlChanged(id);
    // The defaults panel has no selection whose materials could be edited.
    if (id == kEditMaterialsCommand && HasSelection())
        TheDesignHost().EditObjectMaterials(kEditMaterialsDialog, Selection());
}

void OfferSharedModelMaterials(PropDlg& panel, int modelRow)
{
    if (!panel.HasSelection())
        return;
    // A row that is missing, of another kind or without an options button is passed over.
    if (auto* row = dynamic_cast<UIModel*>(panel.FindControl(modelRow)); row && row->options)
        row->options->materialsOffered = row->materialsId != 0 && SelectionSharesModel(panel.Selection());
}

bool SelectionSharesModel(const std::vector<Object*>& selection)
{
    // An empty selection, or a null entry in it, shares no model.
    if (selection.empty() || !selection.front())
        return false;
    const std::wstring first = selection.front()->GetResourcePath();
    for (const Object* o : selection)
        if (!o || !EqualNoCase(o->GetResourcePath(), first))
            return false;
    return true;
}
