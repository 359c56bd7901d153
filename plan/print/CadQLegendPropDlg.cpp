#include "plan/print/CadQLegendPropDlg.h"

#include "objects/properties/PropList.h"
#include "plan/print/CadQLegend.h"
#include "plan/print/LegendParts.h"

#include <cwchar>

// The first panel follows the same rules as every later one: the rows the current values hide
// or disable are hidden or disabled before it shows.
void CadQLegendPropDlg::Create(Wnd* frame)
{
    PropDlg::Create(frame);
    Refresh();
}

void CadQLegendPropDlg::Refresh()
{
    PropDlg::Refresh();
    const PropList* rows = Rows();
    const Prop* image = rows ? rows->Find(CadQLegend::kAddImageRow) : nullptr;
    // Mixed values leave the scale editable: only a clear "off" disables it.
    const bool unchecked = image && !image->value.empty() && image->value != Prop::kNoSel &&
                           std::wcstol(image->value.c_str(), nullptr, 10) <= 0;
    EnableControls(!unchecked, CadQLegend::kImageScaleRow, CadQLegend::kImageScaleRow);
    if (!IsDefaults())
        EnableControls(Selection().size() == 1, CadQLegend::kExportRow, CadQLegend::kExportRow);
}

void CadQLegendPropDlg::OnControlChanged(int controlId)
{
    if (controlId == CadQLegend::kExportRow) {
        const std::vector<Object*> selection = Selection();
        if (selection.size() == 1 && selection.front()->IsKindOf(CadQLegend::kClassId)) {
            ExportProductLegendSheet(*static_cast<CadQLegend*>(selection.front()));
        }
    }
    Refresh();
}
