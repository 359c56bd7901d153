/*
 * Sets up the lathe panel for a defaults table or a selection, and works out again whether the
 * caps row is enabled after creation and after each control change.
 */
#include "hardscape/buildings/LathePropDlg.h"

#include "hardscape/buildings/Lathe.h"

#include <cmath>

LathePropDlg::LathePropDlg(PropList* defaults)
{
    InitForDefaults(defaults, Lathe::kClassId, -1, kMaterialBase, Lathe::kEditPointsRow, Lathe::kCurveTypeRow, -1);
}

LathePropDlg::LathePropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, -1, kMaterialBase, Lathe::kEditPointsRow, Lathe::kCurveTypeRow, -1);
}

void LathePropDlg::Create(Wnd* frame)
{
    ShapePropDlg::Create(frame);
    Refresh();
}

// One lathe without open ends is enough for false; null and other objects are skipped, so an empty
// selection gives true. A closed profile passes at 180 degrees but not at 360, an open one the
// other way round.
bool LathePropDlg::CapsApply(const std::vector<Object*>& selection)
{
    for (Object* object : selection) {
        if (!object || !object->IsKindOf(Lathe::kClassId))
            continue;
        const auto* lathe = static_cast<const Lathe*>(object);
        const bool full = std::fabs(lathe->SweepAngle - 360.0f) < 1e-5f;
        const bool applies = lathe->IsClosed() ? !full : lathe->SweepAngle >= 360.0f;
        if (!applies)
            return false;
    }
    return true;
}

void LathePropDlg::Refresh()
{
    // Stops a nested call, should updating the controls lead back here.
    if (m_refreshing)
        return;
    m_refreshing = true;
    ShapePropDlg::Refresh();
    if (HasSelection() && FindControl(Lathe::kCapsRow) && FindControl(Lathe::kClosedRow) &&
        FindControl(Lathe::kSweepRow))
        EnableControls(CapsApply(Selection()), Lathe::kCapsRow, Lathe::kCapsRow);
    m_refreshing = false;
}

void LathePropDlg::OnControlChanged(int childId)
{
    ShapePropDlg::OnControlChanged(childId);
    Refresh();
}
