#include "hardscape/walls/EdgingPropDlg.h"

#include "hardscape/walls/Edging.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"

EdgingPropDlg::EdgingPropDlg() = default;

EdgingPropDlg::EdgingPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, Edging::kMaterialBase, -1, kShapeEditRow, kCurveTypeRow, -1);
}

std::unique_ptr<EdgingPropDlg> EdgingPropDlg::ForDefaults()
{
    Edging::InitDefaultProps();
    auto panel = std::make_unique<EdgingPropDlg>();
    panel->InitForDefaults(&Edging::DefaultProps(), Edging::kClassId, Edging::kMaterialBase, -1, kShapeEditRow,
                           kCurveTypeRow, -1);
    return panel;
}

void EdgingPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    if (!FindControl(kHeightRow))
        return;
    const bool editPoints = !IsDefaults() && TheDesignHost().EditPointsMode();
    bool selected = false;
    if (editPoints)
        for (Object* o : Selection())
            if (Shape* shape = o ? o->GetShape() : nullptr)
                selected = selected || !shape->selection.empty();
    EnableControls(IsHeightRowEnabled(editPoints, selected), kHeightRow, kHeightRow);
}
