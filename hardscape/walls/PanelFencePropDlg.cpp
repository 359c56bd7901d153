#include "hardscape/walls/PanelFencePropDlg.h"

#include "core/TextCompare.h"
#include "hardscape/walls/PanelFence.h"
#include "objects/Object.h"

std::unique_ptr<PanelFencePropDlg> PanelFencePropDlg::ForDefaults()
{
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

bool SelectionSharesModel(const std::vector<Object*>& selection)
{
    if (selection.empty() || !selection.front())
        return false;
    const std::wstring first = selection.front()->GetResourcePath();
    for (const Object* o : selection)
        if (!o || !EqualNoCase(o->GetResourcePath(), first))
            return false;
    return true;
}
