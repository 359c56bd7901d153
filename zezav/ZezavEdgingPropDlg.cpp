#include "zezav/ZezavEdgingPropDlg.h"

#include "objects/DesignHost.h"
#include "shape/Shape.h"
#include "zezav/ZezavEdging.h"

ZezavEdgingPropDlg::ZezavEdgingPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, -1, ZezavEdging::kMaterialBase, kShapeEditRow, kCurveTypeRow, -1);
}

std::unique_ptr<ZezavEdgingPropDlg> ZezavEdgingPropDlg::ForDefaults()
{
    ZezavEdging::InitDefaultProps();
    auto panel = std::make_unique<ZezavEdgingPropDlg>();
    panel->InitForDefaults(&ZezavEdging::DefaultProps(), ZezavEdging::kClassId, -1, ZezavEdging::kMaterialBase,
                           kShapeEditRow, kCurveTypeRow, -1);
    return panel;
}

void ZezavEdgingPropDlg::Create(Wnd* frame)
{
    ShapePropDlg::Create(frame);
    Refresh();
}

void ZezavEdgingPropDlg::Refresh()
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

void ZezavEdgingPropDlg::OnControlChanged(int childId)
{
    ShapePropDlg::OnControlChanged(childId);
    Refresh();
}
