/*
 * Enables the arrow size row to match the arrow style row at each refresh.
 */
#include "plan/objects/CadPlantLabelPropDlg.h"

#include "objects/properties/PropList.h"
#include "plan/objects/CadPlantLabel.h"

#include <cwchar>

void CadPlantLabelPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    const PropList* rows = Rows();
    const Prop* style = rows ? rows->Find(CadPlantLabel::kArrowStyleRow) : nullptr;
    // A missing row or non-numeric text counts as no arrow.
    const bool arrow = style && std::wcstol(style->value.c_str(), nullptr, 10) != 0;
    EnableControls(arrow, CadPlantLabel::kArrowSizeRow, CadPlantLabel::kArrowSizeRow);
}
