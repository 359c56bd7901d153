/*
 * Extends PropDlg::Create, which runs first, with one title child whose text comes from the string
 * table.
 */
#include "ui/MultiPropDlg.h"

#include "core/StringTable.h"
#include "ui/UITitle.h"

namespace {
constexpr int kMultipleTypesText = 6460;  // "Multiple Types Selected"
}

void MultiPropDlg::Create(Wnd* frame)
{
    PropDlg::Create(frame);
    children.push_back(new UITitle(this, 0, LoadStr(kMultipleTypesText), 0, true));
}
