/*
 * Runs the panel of pools and keeps four things in agreement: the pools' edit mode, the toggle
 * buttons, the design's point editing and the current tool. Mode 0 is no editing, 1 points, 2
 * coping, 3 edges and 4 depths. A toggle handler sets the new state, and Refresh then reads it
 * back, drops a mode that the tool or the point editing no longer supports, and enables or shows
 * the rows to match. Layout is only requested by Refresh; its callers carry it out.
 */
#include "water/pools/PoolPropDlg.h"

#include "objects/properties/PropList.h"
#include "ui/ObjectMaterialPropDlg.h"
#include "ui/UICurveCmds.h"
#include "ui/UICurveType.h"
#include "ui/UiHost.h"
#include "ui/ViewMaterialPropDlg.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolCalcResults.h"

#include <algorithm>

PoolPropDlg::PoolPropDlg(PropList* defaults)
{
    InitForDefaults(defaults, Pool::kClassId, Pool::kFinishBase, -1, -1, -1, -1);
}

PoolPropDlg::PoolPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, Pool::kFinishBase, -1, -1, -1, -1);
}

PoolPropDlg::~PoolPropDlg()
{
    // At exit the pools go with the design; their modes need no reset.
    if (!TheUiHost().ShuttingDown())
        SetEditMode(0);
}

// The sub-panels exist only after this has run, so the other methods test their pointers before
// use. The refresh comes last so that the visibility of the new panels is counted in the layout.
void PoolPropDlg::Create(Wnd* frame)
{
    ShapePropDlg::Create(frame);
    m_coping = std::make_unique<ViewMaterialPropDlg>();
    m_coping->Init(Pool::kCopingBase, this, true);
    m_wall = std::make_unique<ObjectMaterialPropDlg>();
    m_wall->Init(Pool::kWallBase, this);
    m_vanishing = std::make_unique<ObjectMaterialPropDlg>();
    m_vanishing->Init(Pool::kVanishingBase, this);
    m_tile = std::make_unique<ObjectMaterialPropDlg>();
    m_tile->Init(Pool::kTileBase, this);
    Refresh();
    if (m_layoutNeeded)
        Layout();
}

void PoolPropDlg::OnViewChanged()
{
    if (m_coping)
        m_coping->UpdateTabs();
    ShapePropDlg::OnViewChanged();
}

// A missing row gives an empty text, which matches neither "0" nor "1", so the rows that depend on
// it in Refresh are disabled.
std::wstring PoolPropDlg::RowValue(int id) const
{
    const Prop* row = Rows() ? Rows()->Find(id) : nullptr;
    return row ? row->value : std::wstring();
}

void PoolPropDlg::SetEditMode(int mode)
{
    if (IsDefaults())
        return;
    for (Object* o : Selection())
        if (o && o->IsKindOf(Pool::kClassId)) {
            auto* pool = static_cast<Pool*>(o);
            // Refresh calls this each time it gets past its building check. Without the skip, the
            // results would be thrown away by the refresh that follows their calculation.
            if (pool->editMode == mode)
                continue;
            pool->editMode = mode;
            pool->calcResults.reset();
        }
}

void PoolPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    if (m_building)
        return;
    std::vector<Pool*> pools;
    if (!IsDefaults())
        for (Object* o : Selection())
            if (o && o->IsKindOf(Pool::kClassId))
                pools.push_back(static_cast<Pool*>(o));

    // The first pool speaks for the selection, and SetEditMode below gives its mode to the rest:
    // modes 1 and 0 with point editing on become 1 and 1.
    int m = IsDefaults() || pools.empty() ? 0 : pools.front()->editMode;
    const bool editPoints = EditPointsOn();
    // Modes 1 and 4 need point editing on, the others need it off; a mode that disagrees falls
    // back to 0.
    if (!editPoints && (m == 1 || m == 4))
        m = 0;
    if (editPoints && m != 1 && m != 4)
        m = 0;
    bool steam = true;
    // One pool with a WaterEffect of 0 disables the row for the whole selection. With no pools, as
    // for defaults, it stays enabled.
    for (const Pool* p : pools)
        steam = steam && p->WaterEffect != 0;
    EnableControls(steam, kAddSteamRow, kAddSteamRow);
    // Another tool ended the edge editing (without a tool manager none can have).
    if (m == 2 && HasToolMgr() && CurrentTool() != kCopingTool)
        m = 0;
    if (m == 3 && HasToolMgr() && CurrentTool() != kEdgeTool)
        m = 0;
    // Point editing that no mode here accounts for is ended, so the design and the buttons do not
    // disagree.
    if (editPoints && m != 1 && m != 4)
        SetEditPoints(false);
    SetEditMode(m);

    bool layout = false;
    SetToggle(kEditPointsRow, IsDefaults() ? -1 : (m == 1 ? 1 : 0));
    std::vector<std::pair<Object*, int>> points;
    if (m == 1 || m == 4)
        GetSelectedPoints(points);
    // While its mode is active a row is shown even with no point selected, but only enabled with
    // one. Otherwise one flag decides both, which keeps the curve type usable for defaults.
    const auto curveRow = [&](int id, bool active, bool otherwiseOn) {
        UIControl* row = FindControl(id);
        if (!row)
            return;
        if (active) {
            row->Enable(!points.empty());
            if (auto* type = dynamic_cast<UICurveType*>(row); type && type->commands)
                type->commands->UpdateButtons(points);
            layout |= ShowControls(true, id, id);
        } else {
            row->Enable(otherwiseOn);
            layout |= ShowControls(otherwiseOn, id, id);
        }
    };
    curveRow(kCurveTypeRow, m == 1, IsDefaults());
    SetToggle(kEditDepthsRow, IsDefaults() ? -1 : (m == 4 ? 1 : 0));
    curveRow(kDepthTypeRow, m == 4 && EditPointsOn(), false);
    // In mode 4 the depth needs a selected point. Otherwise it is open only in mode 0, so editing
    // points, coping or edges locks it.
    if (m == 4 && EditPointsOn())
        EnableControls(!points.empty(), kDepthRow, kDepthRow);
    else
        EnableControls(m == 0, kDepthRow, kDepthRow);
    SetToggle(kEditCopingRow, IsDefaults() ? -1 : (m == 2 ? 1 : 0));
    SetToggle(kEditEdgesRow, IsDefaults() ? -1 : (m == 3 ? 1 : 0));
    EnableControls(RowValue(kSameAsWallRow) == L"0", 86, 96);

    bool coping = true, copingMaterial = true;
    for (const Pool* p : pools) {
        if (p->CopingType == 0)
            coping = copingMaterial = false;
        if (p->CopingType == 3)
            copingMaterial = false;
    }
    EnableControls(copingMaterial, 57, 78);
    EnableControls(coping, 79, 83);
    // The type stays open whatever the coping is, so a pool set to type 0 can be given a coping
    // again.
    EnableControls(true, kCopingTypeRow, kCopingTypeRow);
    // With the coping gone, its edit mode has nothing to work on, so mode, tool and button are all
    // taken back together.
    if (!coping && m == 2) {
        SetEditMode(0);
        SwitchTool(kSelectTool);
        SetToggle(kEditCopingRow, 0);
    }
    EnableControls(!IsDefaults() && Selection().size() == 1, kCalculateRow, kCalculateRow);
    EnableControls(RowValue(kAddTileRow) == L"1", 104, 115);
    // The size is looked at only while the tile band is on, so this call cannot enable the size
    // row for a band that is off.
    if (RowValue(kAddTileRow) == L"1")
        EnableControls(RowValue(kSingleTileRow) == L"0", kTileSizeRow, kTileSizeRow);

    if (m_coping)
        layout = m_coping->UpdateVisibility() || layout;
    for (ObjectMaterialPropDlg* panel : {m_wall.get(), m_vanishing.get(), m_tile.get()})
        if (panel)
            layout = panel->UpdateVisibility() || layout;
    if (layout)
        m_layoutNeeded = true;
}

// Only the buttons change here; the caller sets mode, points and tool from the result. Pressing
// depths while points is down releases points and returns true. Releasing a button leaves the
// others alone, and a state of -1 counts as not pressed.
bool PoolPropDlg::PressExclusive(int own)
{
    const bool pressing = ToggleState(own) != 1;
    if (pressing)
        for (int id : {kEditPointsRow, kEditDepthsRow, kEditCopingRow, kEditEdgesRow})
            if (id != own)
                SetToggle(id, IsDefaults() ? -1 : 0);
    SetToggle(own, pressing ? 1 : 0);
    return pressing;
}

void PoolPropDlg::ToggleEditPoints()
{
    const bool pressing = PressExclusive(kEditPointsRow);
    if (pressing && (CurrentTool() == kCopingTool || CurrentTool() == kEdgeTool))
        SwitchTool(kSelectTool);
    SetEditPoints(pressing);
    // The mode follows what the design reports, not the button, so it stays 0 if point editing did
    // not start.
    SetEditMode(EditPointsOn() ? 1 : 0);
}

void PoolPropDlg::ToggleEditDepths()
{
    const bool pressing = PressExclusive(kEditDepthsRow);
    if (pressing && (CurrentTool() == kCopingTool || CurrentTool() == kEdgeTool))
        SwitchTool(kSelectTool);
    // The depth line is the shape while the mode is 4: set it before the design edits points.
    SetEditMode(pressing ? 4 : 0);
    SetEditPoints(pressing);
    SetEditMode(EditPointsOn() ? 4 : 0);
}

void PoolPropDlg::ToggleEditCoping()
{
    const bool pressing = PressExclusive(kEditCopingRow);
    // Point editing has to end first, since Refresh would otherwise find it on together with mode
    // 2 and set the mode to 0.
    if (pressing && EditPointsOn())
        SetEditPoints(false);
    SetEditMode(pressing ? 2 : 0);
    SwitchTool(pressing ? kCopingTool : kSelectTool);
}

void PoolPropDlg::ToggleEditEdges()
{
    const bool pressing = PressExclusive(kEditEdgesRow);
    if (pressing && EditPointsOn())
        SetEditPoints(false);
    SetEditMode(pressing ? 3 : 0);
    // Mode and tool change together before the next Refresh, which drops mode 3 when another tool
    // is current.
    SwitchTool(pressing ? kEdgeTool : kSelectTool);
}

void PoolPropDlg::Calculate()
{
    const std::vector<Object*> selection = Selection();
    if (IsDefaults() || selection.size() != 1 || !selection[0] || !selection[0]->IsKindOf(Pool::kClassId))
        return;
    static_cast<Pool*>(selection[0])->Calculate();
    GatherProps();
    Refresh();
    Layout();
    Invalidate();
}

void PoolPropDlg::OnControlChanged(int childId)
{
    if (ViewMaterialPanel())
        ViewMaterialPanel()->OnControlChanged(childId);
    if (m_coping)
        m_coping->OnControlChanged(childId);
    for (ObjectMaterialPropDlg* panel : {m_wall.get(), m_vanishing.get(), m_tile.get()})
        if (panel)
            panel->OnControlChanged(childId);
    switch (childId) {
    case kEditPointsRow: ToggleEditPoints(); break;
    case kEditCopingRow: ToggleEditCoping(); break;
    case kEditEdgesRow: ToggleEditEdges(); break;
    case kEditDepthsRow: ToggleEditDepths(); break;
    case kCalculateRow: Calculate(); break;
    default: break;
    }
    // This runs for ids without a case as well, since an ordinary row such as the coping type can
    // change which other rows are enabled.
    Refresh();
    if (m_layoutNeeded)
        Layout();
}
