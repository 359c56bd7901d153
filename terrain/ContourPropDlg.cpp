/*
 * Decides which rows of the contour panel show and which take input. Refresh takes two flags from
 * the default rows or from the selected lines, and hands each one to a base-class call that covers
 * a range of rows.
 */
#include "terrain/ContourPropDlg.h"

#include "objects/properties/PropList.h"
#include "terrain/Contour.h"

#include <cwchar>

namespace {
constexpr int kTerraceRow = 14;
constexpr int kTerraceHeightRow = 15;
constexpr int kReverseRow = 16;
constexpr int kLabelRow = 23;
constexpr int kFirstLabelRow = 24;
constexpr int kLastLabelRow = 31;

// A missing list, a missing row, or text that does not start with a number above 0 counts as off.
bool RowOn(const PropList* rows, int id)
{
    const Prop* row = rows ? rows->Find(id) : nullptr;
    return row && std::wcstol(row->value.c_str(), nullptr, 10) > 0;
}
} // namespace

void ContourPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    bool terrace = false, label = false;
    if (m_building) {
        // Nothing is on while the rows are still being made.
    } else if (IsDefaults()) {
        terrace = RowOn(Rows(), kTerraceRow);
        label = RowOn(Rows(), kLabelRow);
    } else {
        // One line with the flag set is enough in a mixed selection.
        for (const Object* o : Selection())
            if (const auto* line = dynamic_cast<const Contour*>(o)) {
                terrace = terrace || line->Terrace;
                label = label || line->AddLabel;
            }
    }
    const bool changed = ShowControls(terrace, kTerraceHeightRow, kReverseRow);
    EnableControls(label, kFirstLabelRow, kLastLabelRow);
    if (changed)
        Layout();
}
