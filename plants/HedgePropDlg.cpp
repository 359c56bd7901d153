#include "plants/HedgePropDlg.h"

#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "plants/Hedge.h"
#include "shape/Shape.h"

HedgePropDlg::HedgePropDlg() = default;

HedgePropDlg::HedgePropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, Hedge::kMaterialBase, -1, kShapeEditRow, kCurveTypeRow, -1);
}

std::unique_ptr<HedgePropDlg> HedgePropDlg::ForDefaults()
{
    Hedge::InitDefaultProps();
    auto panel = std::make_unique<HedgePropDlg>();
    panel->InitForDefaults(&Hedge::DefaultProps(), Hedge::kClassId, Hedge::kMaterialBase, -1, kShapeEditRow,
                           kCurveTypeRow, -1);
    return panel;
}

void HedgePropDlg::Refresh()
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
