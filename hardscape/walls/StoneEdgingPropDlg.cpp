/*
 * Makes the panel for the defaults or for selected edgings and governs its materials command.
 * Refresh offers the command only while SameModels holds, and OnControlChanged passes the
 * selection on to the host's materials dialog.
 */
#include "hardscape/walls/StoneEdgingPropDlg.h"

#include "core/TextCompare.h"
#include "hardscape/walls/StoneEdging.h"
#include "objects/DesignHost.h"
#include "catalog/ModelOptionsButton.h"
#include "ui/UIModel.h"

std::unique_ptr<StoneEdgingPropDlg> StoneEdgingPropDlg::ForDefaults()
{
    // The table has to be filled before its address goes to the panel; being static, it outlives
    // the panel.
    StoneEdging::InitDefaultProps();
    auto panel = std::make_unique<StoneEdgingPropDlg>();
    panel->InitForDefaults(&StoneEdging::DefaultProps(), StoneEdging::kClassId, -1, -1, kShapeEditRow, kCurveTypeRow,
                           -1);
    return panel;
}

std::unique_ptr<StoneEdgingPropDlg> StoneEdgingPropDlg::ForSelection(const std::vector<Object*>& selection)
{
    auto panel = std::make_unique<StoneEdgingPropDlg>();
    panel->InitForSelection(selection, -1, -1, kShapeEditRow, kCurveTypeRow, -1);
    return panel;
}

bool StoneEdgingPropDlg::SameModels(const std::vector<Object*>& selection)
{
    if (selection.empty())
        return false;
    std::wstring first;
    bool have = false;
    for (const Object* object : selection) {
        // One object of another class makes the answer false, and the check has to come before the
        // cast below.
        if (!object->IsKindOf(StoneEdging::kClassId))
            return false;
        const std::wstring path = static_cast<const StoneEdging*>(object)->ModelPath();
        if (!have) {
            first = path;
            have = true;
        } else if (!EqualNoCase(first, path)) {
            return false;
        }
    }
    return true;
}

void StoneEdgingPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    // The defaults panel has no objects whose materials could be edited.
    if (!HasSelection())
        return;
    // The cast gives null for a missing row or another kind of control, which is then left alone.
    if (auto* row = dynamic_cast<UIModel*>(FindControl(13)); row && row->options)
        row->options->materialsOffered = SameModels(Selection()) && row->materialsId != 0;
}

void StoneEdgingPropDlg::OnControlChanged(int id)
{
    ShapePropDlg::OnControlChanged(id);
    if (id == StoneEdging::kEditMaterialsCommand && HasSelection())
        TheDesignHost().EditObjectMaterials(kEditMaterialsDialog, Selection());
}
