/*
 * Enables the shape panel's fill rows only when an outline in the selection can be closed, and
 * keeps the creation options of the arc and circle defaults panels exclusive by rewriting the
 * other rows when one changes.
 */
#include "plan/objects/CadShapePropDlg.h"

#include "ui/UICheckbox.h"

namespace {
constexpr int kClosedRow = 25, kFirstFillRow = 13, kTransparencyRow = 22;
} // namespace

void CadShapePropDlg::Refresh()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    ShapePropDlg::Refresh();
    // Ticked or mixed: some shape of the selection can be filled.
    if (auto* closed = dynamic_cast<UICheckbox*>(FindControl(kClosedRow)))
        EnableControls(closed->box.state != 1, kFirstFillRow, kTransparencyRow);
    m_refreshing = false;
}

void CadArcPropDlg::OnControlChanged(int childId)
{
    ShapePropDlg::OnControlChanged(childId);
    Refresh();
    if (!IsDefaults())
        return;
    // Both rows are written, so clicking an option that is already on keeps it on: 35 gives 34 =
    // 0, 35 = 1.
    if (childId == 34) {
        SetPropValue(34, L"1");
        SetPropValue(35, L"0");
    } else if (childId == 35) {
        SetPropValue(34, L"0");
        SetPropValue(35, L"1");
    } else {
        return;
    }
    Refresh();
}

void CadCirclePropDlg::OnControlChanged(int childId)
{
    ShapePropDlg::OnControlChanged(childId);
    if (IsDefaults() && childId >= 34 && childId <= 36) {
        for (int id = 34; id <= 36; ++id)
            if (id != childId)
                SetPropValue(id, L"0");
    }
    Refresh();
}
