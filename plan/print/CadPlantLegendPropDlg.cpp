/*
 * Keeps the rows of a plant legend's property panel in step with the selection and carries out its
 * buttons. Refresh reads the current row values and the one selected legend, then sets which
 * controls are enabled, shown and filled. OnControlChanged runs a move command or the export, then
 * calls Refresh, so rows that depend on the changed value follow it.
 */
#include "plan/print/CadPlantLegendPropDlg.h"

#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "plan/print/CadPlantLegend.h"
#include "plan/print/LegendParts.h"
#include "plan/print/MovePLColumnDownCmd.h"
#include "plan/print/MovePLColumnUpCmd.h"
#include "ui/UIListBox.h"

#include <cwchar>

namespace {

// 1 checked, 0 unchecked, -1 neither (a selection of mixed values).
int CadPlantLegendPanelCheck(const PropList* rows, int id)
{
    // A missing row and an empty value count as neither, like a mixed one. Text that does not
    // start with a number parses as 0 and so reads as unchecked.
    const Prop* row = rows ? rows->Find(id) : nullptr;
    if (!row || row->value.empty() || row->value == Prop::kNoSel)
        return -1;
    return std::wcstol(row->value.c_str(), nullptr, 10) > 0 ? 1 : 0;
}

CadPlantLegend* CadPlantLegendPanelLegend(const std::vector<Object*>& selection)
{
    // The class is tested before the static_cast, which makes no check of its own.
    if (selection.size() != 1 || !selection.front()->IsKindOf(CadPlantLegend::kClassId))
        return nullptr;
    return static_cast<CadPlantLegend*>(selection.front());
}

} // namespace

// The first panel follows the same rules as every later one: the rows the current values hide
// or disable are hidden or disabled before it shows.
void CadPlantLegendPropDlg::Create(Wnd* frame)
{
    PropDlg::Create(frame);
    Refresh();
}

void CadPlantLegendPropDlg::Refresh()
{
    PropDlg::Refresh();
    // The defaults panel stops here, since the rows below need a selected legend.
    if (IsDefaults())
        return;
    const std::vector<Object*> selection = Selection();
    CadPlantLegend* legend = CadPlantLegendPanelLegend(selection);
    const PropList* rows = Rows();
    bool symbolSelected = false;
    if (!legend) {
        EnableControls(false, 13, 22);
    } else {
        // Only a definite 1 enables the column rows; -1 leaves them disabled just as 0 does.
        const bool enabled = CadPlantLegendPanelCheck(rows, 14) == 1;
        EnableControls(true, 13, 14);
        EnableControls(enabled, 15, 20);
        // The first column cannot move up and the last, kColumnCount - 1, cannot move down.
        EnableControls(enabled && legend->CurColumn > 0, 21, 21);
        EnableControls(enabled && legend->CurColumn < CadPlantLegend::kColumnCount - 1, 22, 22);
        std::array<std::wstring, CadPlantLegend::kColumnCount> texts;
        legend->GetColumnListTexts(texts);
        if (auto* list = dynamic_cast<UIListBox*>(FindControl(13))) {
            list->SetItems(std::vector<std::wstring>(texts.begin(), texts.end()));
            list->selected = legend->CurColumn;
        }
        symbolSelected = legend->CurColumn == legend->ColumnOf(PlantLegendColumnKind::Symbol);
    }
    if (symbolSelected) {
        ShowControls(false, 15, 15);
        ShowControls(false, 17, 20);
    } else {
        ShowControls(true, 15, 15);
        // Rows 17 to 20 need row 15 to be definitely unchecked: "0" shows them, while "1", a mixed
        // value or a missing row hides them. With no single legend selected this branch runs too,
        // on rows disabled above.
        ShowControls(CadPlantLegendPanelCheck(rows, 15) == 0, 17, 20);
    }
    // Title rows also work for several legends, as long as their values agree on 1.
    EnableControls(CadPlantLegendPanelCheck(rows, CadPlantLegend::kAddTitleRow) == 1, 32, 37);
    EnableControls(selection.size() == 1, CadPlantLegend::kExportRow, CadPlantLegend::kExportRow);
}

void CadPlantLegendPropDlg::OnControlChanged(int controlId)
{
    const std::vector<Object*> selection = Selection();
    if (controlId == CadPlantLegend::kMoveUpRow || controlId == CadPlantLegend::kMoveDownRow) {
        if (selection.size() == 1 && selection.front()->IsKindOf(CadPlantLegend::kClassId)) {
            auto* legend = static_cast<CadPlantLegend*>(selection.front());
            if (controlId == CadPlantLegend::kMoveUpRow)
                TheDesignHost().DoCommand(std::make_unique<MovePLColumnUpCmd>(TheDesignHost().OpenDesign(), legend));
            else
                TheDesignHost().DoCommand(std::make_unique<MovePLColumnDownCmd>(TheDesignHost().OpenDesign(), legend));
        }
    } else if (controlId == CadPlantLegend::kExportRow) {
        if (CadPlantLegend* legend = CadPlantLegendPanelLegend(selection)) {
            ExportLegendSheet(*legend);
        }
    }
    Refresh();
}
