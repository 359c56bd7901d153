/*
 * Runs the property form of a pool seat, for class defaults or for selected objects, by adding a
 * nosing panel and a tile panel to the shape form. Control and view changes go to the base form
 * and on to the panels, and each ends in Refresh, which sets what is enabled from the check rows.
 */
#include "water/pools/PoolSeatPropDlg.h"

#include "ui/ObjectMaterialPropDlg.h"
#include "ui/ViewMaterialPropDlg.h"
#include "water/pools/PoolSeatBase.h"

namespace {
constexpr int kPoolSeatPanelChecked = 0;
constexpr int kPoolSeatPanelUnchecked = 1;
} // namespace

// Nosing size rows: the size row of each look is the look's base + 7.
const PoolSeatPropDlg::EnableRows PoolSeatPropDlg::kSeatRows = {43, 70, 42, 67, 69, 81, 66, 46, 55, 80, 71};

// The other constructors delegate here first, because the init calls in their bodies already read
// the two stored ids.
PoolSeatPropDlg::PoolSeatPropDlg(const EnableRows& rows, int toggleId, int curveTypeId)
    : m_enable(rows), m_toggleId(toggleId), m_curveTypeId(curveTypeId)
{
}

PoolSeatPropDlg::PoolSeatPropDlg(PropList* defaults, int classId) : PoolSeatPropDlg(kSeatRows, 38, 40)
{
    InitDefaultsForm(defaults, classId);
}

PoolSeatPropDlg::PoolSeatPropDlg(const std::vector<Object*>& selection) : PoolSeatPropDlg(kSeatRows, 38, 40)
{
    InitSelectionForm(selection);
}

PoolSeatPropDlg::~PoolSeatPropDlg() = default;

void PoolSeatPropDlg::InitDefaultsForm(PropList* defaults, int classId)
{
    InitForDefaults(defaults, classId, PoolSeatBase::kFinishBase, -1, m_toggleId, m_curveTypeId, -1);
}

void PoolSeatPropDlg::InitSelectionForm(const std::vector<Object*>& selection)
{
    InitForSelection(selection, PoolSeatBase::kFinishBase, -1, m_toggleId, m_curveTypeId, -1);
}

void PoolSeatPropDlg::Create(Wnd* frame)
{
    // Both panels are made and initialised before the base form is created. Until then they are
    // null, which is why the handlers test them.
    m_nosing = std::make_unique<ViewMaterialPropDlg>();
    m_nosing->Init(m_enable.nosingBase, this, true);
    m_tile = std::make_unique<ObjectMaterialPropDlg>();
    m_tile->Init(m_enable.tileBase, this);
    ShapePropDlg::Create(frame);
    Refresh();
    if (m_layoutNeeded)
        Layout();
}

void PoolSeatPropDlg::OnControlChanged(int childId)
{
    ShapePropDlg::OnControlChanged(childId);
    if (m_nosing)
        m_nosing->OnControlChanged(childId);
    if (m_tile)
        m_tile->OnControlChanged(childId);
    Refresh();
}

void PoolSeatPropDlg::OnViewChanged()
{
    if (m_nosing)
        m_nosing->UpdateTabs();
    ShapePropDlg::OnViewChanged();
    Refresh();
    Layout();
}

void PoolSeatPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    // While the form is being built, the enable rules below are left for a later Refresh.
    if (m_building)
        return;
    const EnableRows& r = m_enable;
    // Later rules decide the rows two rules cover.
    EnableIfChecked(13, PoolSeatBase::kFinishBase, PoolSeatBase::kFinishBase + 21, kPoolSeatPanelUnchecked);
    EnableIfChecked(r.addNosing, r.nosingBase, r.nosingLast, kPoolSeatPanelChecked);
    EnableIfChecked(r.addTile, r.tileBase, r.tileLast, kPoolSeatPanelChecked);
    EnableIfChecked(r.singleNosing, r.nosing3DSize, r.nosing3DSize, kPoolSeatPanelUnchecked);
    EnableIfChecked(r.singleNosing, r.nosingPlanSize, r.nosingPlanSize, kPoolSeatPanelUnchecked);
    EnableIfChecked(r.singleTile, r.tileSizeRow, r.tileSizeRow, kPoolSeatPanelUnchecked);
    bool changed = false;
    // The |= form calls UpdateVisibility on the tile panel even when the nosing panel has already
    // reported a change; a short-circuit || would skip it.
    if (m_nosing)
        changed |= m_nosing->UpdateVisibility();
    if (m_tile)
        changed |= m_tile->UpdateVisibility();
    // Only marks the need. Create lays out after its Refresh if this is set, while OnViewChanged
    // lays out in any case.
    if (changed)
        m_layoutNeeded = true;
}
