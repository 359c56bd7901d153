/*
 * Sets up the panel for a selection of edgings or for the class defaults, and refreshes it after
 * the base class has created the controls or handled a change, so that the rows follow the new
 * state.
 */
#include "zezav/ZezavEdgingPropDlg.h"

#include "zezav/ZezavEdging.h"

ZezavEdgingPropDlg::ZezavEdgingPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, -1, ZezavEdging::kMaterialBase, kShapeEditRow, kCurveTypeRow, -1);
}

std::unique_ptr<ZezavEdgingPropDlg> ZezavEdgingPropDlg::ForDefaults()
{
    // Fills the table before the panel is given its address.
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

void ZezavEdgingPropDlg::OnControlChanged(int childId)
{
    ShapePropDlg::OnControlChanged(childId);
    Refresh();
}
