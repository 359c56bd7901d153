/*
 * Runs the pond panel by adding the rock material's rows and a rock-edge toggle to the region
 * panel. A change is offered to the rock material first, then to the toggle or the region panel,
 * and ends in Refresh. Refresh settles the edit mode and derives both toggles and the enabled rows
 * from it.
 */
#include "water/pools/PondPropDlg.h"

#include "objects/Object.h"
#include "ui/ObjectMaterialPropDlg.h"
#include "water/pools/Pond.h"

PondPropDlg::PondPropDlg(PropList* defaults, int classId)
    : RegionPropDlg(defaults, classId), m_rockMaterial(std::make_unique<ObjectMaterialPropDlg>())
{
    m_rockMaterial->Init(-1, this);
}

PondPropDlg::PondPropDlg(const std::vector<Object*>& selection)
    : RegionPropDlg(selection), m_rockMaterial(std::make_unique<ObjectMaterialPropDlg>())
{
    m_rockMaterial->Init(-1, this);
}

PondPropDlg::~PondPropDlg() = default;

void PondPropDlg::Create(Wnd* frame)
{
    // Replaces the -1 from the constructor before the base creates the panel.
    m_rockMaterial->Init(kFirstRockRow, this);
    RegionPropDlg::Create(frame);
}

void PondPropDlg::OnControlChanged(int childId)
{
    if (m_rockMaterial && m_rockMaterial->OnControlChanged(childId)) {
        Refresh();
        return;
    }
    if (childId == kRockEdgeToggle)
        ToggleRockBorderEdit();
    else
        RegionPropDlg::OnControlChanged(childId);
    Refresh();
}

void PondPropDlg::Refresh()
{
    RegionPropDlg::Refresh();
    if (m_building)
        return;
    int mode = GetEditMode();
    // Another tool ended the rock-edge editing (without a tool manager none can have).
    if (mode == Pond::kEditRockBorder && HasToolMgr() && CurrentTool() != kRockBorderTool)
        mode = 0;
    if (EditPointsOn() && mode != 1)
        SetEditPoints(false);
    SetEditMode(mode);
    // The defaults panel has no pond to edit, so both toggles get -1. Otherwise both follow the
    // one mode, so at most one is on.
    SetToggle(kEditPointsRow, IsDefaults() ? -1 : (mode == 1 ? 1 : 0));
    SetToggle(kRockEdgeToggle, IsDefaults() ? -1 : (mode == Pond::kEditRockBorder ? 1 : 0));
    // A cleared or mixed check box leaves the rock rows without input.
    EnableIfChecked(kAddRockBorderRow, kFirstRockRow, kRockEdgeToggle, 0);
    // One selected pond without water is enough to disable steam and fish for the whole selection.
    bool dry = false;
    for (const Object* o : Selection())
        if (o && o->IsKindOf(Pond::kClassId) && static_cast<const Pond*>(o)->waterLevel < 1e-5f)
            dry = true;
    EnableControls(!dry, kAddSteamRow, kAddFishRow);
    if (m_rockMaterial && m_rockMaterial->UpdateVisibility())
        Layout();
}

void PondPropDlg::OnDeactivate()
{
    if (ToggleState(kRockEdgeToggle) == 1)
        SetToggle(kRockEdgeToggle, 0);
    RegionPropDlg::OnDeactivate();
}
