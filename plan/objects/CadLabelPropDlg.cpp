/*
 * Runs the base panel's refresh first, then enables the arrow size row if the arrow style row
 * holds a non-zero number; a missing row disables it.
 */
#include "plan/objects/CadLabelPropDlg.h"

#include "objects/properties/PropList.h"
#include "plan/objects/CadLabel.h"

#include <cwchar>

void CadLabelPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    const PropList* rows = Rows();
    const Prop* style = rows ? rows->Find(CadLabel::kArrowStyleRow) : nullptr;
    const bool arrow = style && std::wcstol(style->value.c_str(), nullptr, 10) != 0;
    EnableControls(arrow, CadLabel::kArrowSizeRow, CadLabel::kArrowSizeRow);
}
