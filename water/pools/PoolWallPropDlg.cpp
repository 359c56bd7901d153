/*
 * Adapts the shared coped-object panel to pool walls. Both constructors pass the same row ids and
 * material bases, then bind the panel to a defaults table or to a selection. The overrides walk
 * that selection, skip objects that are not walls before casting, and route the two edit buttons
 * to the toggles held by the base.
 */
#include "water/pools/PoolWallPropDlg.h"

#include "objects/properties/PropList.h"
#include "ui/ObjectMaterialPropDlg.h"
#include "ui/ViewMaterialPropDlg.h"
#include "water/pools/PoolWall.h"

namespace {
const PoolCopedPropDlg::RowIds kWallPanelRows{27, 29, 30, 33, 54, 55, 59, 56, 59, 61, 62, 73, 63, 72};
}

PoolWallPropDlg::PoolWallPropDlg(PropList* defaults)
    : PoolCopedPropDlg(kWallPanelRows, PoolWall::kClassId, PoolWall::kCopingBase, {PoolWall::kFaceBase, PoolWall::kTileBase})
{
    InitForDefaults(defaults, PoolWall::kClassId, -1, -1, -1, -1, -1);
}

PoolWallPropDlg::PoolWallPropDlg(const std::vector<Object*>& selection)
    : PoolCopedPropDlg(kWallPanelRows, PoolWall::kClassId, PoolWall::kCopingBase, {PoolWall::kFaceBase, PoolWall::kTileBase})
{
    InitForSelection(selection, -1, -1, -1, -1, -1);
}

PoolWallPropDlg::~PoolWallPropDlg() = default;

void PoolWallPropDlg::SetWallEditMode(int mode)
{
    // A defaults panel edits a table, so there is no wall whose mode could change.
    if (IsDefaults())
        return;
    for (Object* o : Selection())
        if (o && o->IsKindOf(PoolWall::kClassId))
            static_cast<PoolWall*>(o)->editMode = mode;
}

void PoolWallPropDlg::CopingTests(bool& coping, bool& copingMaterial) const
{
    for (Object* o : Selection())
        if (o && o->IsKindOf(PoolWall::kClassId)) {
            // The flags are only ever narrowed: one wall of type 0 turns both off, type 3 turns
            // off just the material.
            const int type = static_cast<PoolWall*>(o)->CopingType;
            coping = coping && type != 0;
            copingMaterial = copingMaterial && type != 0 && type != 3;
        }
}

void PoolWallPropDlg::OnControlChanged(int childId)
{
    // Only the coping's view tabs and custom-view box answer here.
    if (m_coping)
        m_coping->OnControlChanged(childId);
    switch (childId) {
    case kEditPointsRow: ToggleEditPoints(); break;
    case kEditCopingRow: ToggleEditCoping(); break;
    default: break;
    }
    Refresh();
    if (m_layoutNeeded)
        Layout();
}
