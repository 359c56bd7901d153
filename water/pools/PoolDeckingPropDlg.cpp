/*
 * Runs the property panel of pool deckings, either over a table of defaults or over the selected
 * objects, on top of the rows and modes of PoolCopedPropDlg. A control change goes to the material
 * panels first, then to an edit toggle or the calculation, and ends in a refresh. The base asks
 * this class which coping rows apply and leaves the decking's own rows to it.
 */
#include "water/pools/PoolDeckingPropDlg.h"

#include "objects/properties/PropList.h"
#include "ui/ObjectMaterialPropDlg.h"
#include "ui/ViewMaterialPropDlg.h"
#include "water/pools/PoolDecking.h"

namespace {
const PoolCopedPropDlg::RowIds kDeckingPanelRows{39, 41, 42, 44, 65, 66, 71, 67, 71, 73, 74, 85, 75, 84};
}

PoolDeckingPropDlg::PoolDeckingPropDlg(PropList* defaults)
    : PoolCopedPropDlg(kDeckingPanelRows, PoolDecking::kClassId, PoolDecking::kCopingBase, {PoolDecking::kTileBase})
{
    InitForDefaults(defaults, PoolDecking::kClassId, PoolDecking::kDeckingBase, -1, -1, -1, -1);
}

PoolDeckingPropDlg::PoolDeckingPropDlg(const std::vector<Object*>& selection)
    : PoolCopedPropDlg(kDeckingPanelRows, PoolDecking::kClassId, PoolDecking::kCopingBase, {PoolDecking::kTileBase})
{
    InitForSelection(selection, PoolDecking::kDeckingBase, -1, -1, -1, -1);
}

PoolDeckingPropDlg::~PoolDeckingPropDlg() = default;

void PoolDeckingPropDlg::SetEditMode(int mode)
{
    if (IsDefaults())
        return;
    for (Object* o : Selection())
        if (o && o->IsKindOf(PoolDecking::kClassId)) {
            auto* deck = static_cast<PoolDecking*>(o);
            // A decking already in the mode is skipped, so setting the same mode again keeps its
            // calculation.
            if (deck->editMode == mode)
                continue;
            deck->editMode = mode;
            deck->DiscardCalculation();
        }
}

// The flags are only ever cleared here, so the caller passes in their starting values. One decking
// of type 0 clears both for the whole selection, and type 3 clears the material alone: types 1 and
// 3 together leave coping as it was and copingMaterial false.
void PoolDeckingPropDlg::CopingTests(bool& coping, bool& copingMaterial) const
{
    for (Object* o : Selection())
        if (o && o->IsKindOf(PoolDecking::kClassId)) {
            const uint32_t type = static_cast<PoolDecking*>(o)->CopingType;
            coping = coping && type != 0;
            copingMaterial = copingMaterial && type != 0 && type != 3;
        }
}

void PoolDeckingPropDlg::RefreshOwnRows(bool copingMaterial)
{
    EnableControls(copingMaterial, kCopingLengthRow, kCopingLengthRow);
    EnableControls(!IsDefaults() && Selection().size() == 1, kCalculateRow, kCalculateRow);
}

void PoolDeckingPropDlg::OnControlChanged(int childId)
{
    if (ViewMaterialPanel())
        ViewMaterialPanel()->OnControlChanged(childId);
    if (m_coping)
        m_coping->OnControlChanged(childId);
    for (const std::unique_ptr<ObjectMaterialPropDlg>& panel : m_materials)
        panel->OnControlChanged(childId);
    switch (childId) {
    case kEditPointsRow: ToggleEditPoints(); break;
    case kEditCopingRow: ToggleEditCoping(); break;
    case kCalculateRow: {
        const std::vector<Object*> selection = Selection();
        // This break leaves the switch, not the method, so the refresh at the end still runs.
        if (IsDefaults() || selection.size() != 1 || !selection[0] ||
            !selection[0]->IsKindOf(PoolDecking::kClassId))
            break;
        static_cast<PoolDecking*>(selection[0])->Build(true);
        // The rows were read before the build, so they are gathered again before anything is
        // shown.
        GatherProps();
        Refresh();
        Layout();
        Invalidate();
        break;
    }
    default: break;
    }
    Refresh();
    if (m_layoutNeeded)
        Layout();
}
