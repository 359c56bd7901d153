/*
 * Sets up the edging panel over a selection or the class defaults, passing the same material base
 * either way.
 */
#include "hardscape/walls/EdgingPropDlg.h"

#include "hardscape/walls/Edging.h"

EdgingPropDlg::EdgingPropDlg() = default;

EdgingPropDlg::EdgingPropDlg(const std::vector<Object*>& selection)
    : PointHeightPropDlg(selection, Edging::kMaterialBase)
{
}

std::unique_ptr<EdgingPropDlg> EdgingPropDlg::ForDefaults()
{
    // Comes first because the panel is handed this list by address.
    Edging::InitDefaultProps();
    auto panel = std::make_unique<EdgingPropDlg>();
    panel->InitForClassDefaults(&Edging::DefaultProps(), Edging::kClassId, Edging::kMaterialBase);
    return panel;
}
