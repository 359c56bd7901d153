#include "water/pools/PoolWallPropDlg.h"

#include "objects/properties/PropList.h"
#include "ui/ObjectMaterialPropDlg.h"
#include "ui/UICurveCmds.h"
#include "ui/UICurveType.h"
#include "ui/UiHost.h"
#include "ui/ViewMaterialPropDlg.h"
#include "water/pools/PoolWall.h"

PoolWallPropDlg::PoolWallPropDlg(PropList* defaults)
{
    InitForDefaults(defaults, PoolWall::kClassId, -1, -1, -1, -1, -1);
}

PoolWallPropDlg::PoolWallPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, -1, -1, -1, -1, -1);
}

PoolWallPropDlg::~PoolWallPropDlg() = default;

void PoolWallPropDlg::Create(Wnd* frame)
{
    ShapePropDlg::Create(frame);
    m_coping = std::make_unique<ViewMaterialPropDlg>();
    m_coping->Init(PoolWall::kCopingBase, this, true);
    m_face = std::make_unique<ObjectMaterialPropDlg>();
    m_face->Init(PoolWall::kFaceBase, this);
    m_tile = std::make_unique<ObjectMaterialPropDlg>();
    m_tile->Init(PoolWall::kTileBase, this);
    Refresh();
    if (m_layoutNeeded)
        Layout();
}

void PoolWallPropDlg::OnViewChanged()
{
    if (m_coping)
        m_coping->UpdateTabs();
    ShapePropDlg::OnViewChanged();
}

std::wstring PoolWallPropDlg::WallRowValue(int id) const
{
    const Prop* row = Rows() ? Rows()->Find(id) : nullptr;
    return row ? row->value : std::wstring();
}

void PoolWallPropDlg::SetWallEditMode(int mode)
{
    if (IsDefaults())
        return;
    for (Object* o : Selection())
        if (o && o->IsKindOf(PoolWall::kClassId)) {
            static_cast<PoolWall*>(o)->editMode = mode;
        }
}

void PoolWallPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    if (m_building)
        return;
    std::vector<PoolWall*> walls;
    if (!IsDefaults())
        for (Object* o : Selection())
            if (o && o->IsKindOf(PoolWall::kClassId))
                walls.push_back(static_cast<PoolWall*>(o));
    const bool editPoints = EditPointsOn();
    int a = 0;
    if (!IsDefaults()) {
        if (editPoints)
            a = 1;
        else if (!walls.empty() && walls.front()->editMode == 2 && (!HasToolMgr() || CurrentTool() == kCopingTool))
            a = 2;
    }
    if (editPoints && a != 1)
        SetEditPoints(false);
    SetWallEditMode(a);

    bool layout = false;
    SetToggle(kEditPointsRow, IsDefaults() ? -1 : (a == 1 ? 1 : 0));
    std::vector<std::pair<Object*, int>> points;
    if (a == 1)
        GetSelectedPoints(points);
    if (UIControl* row = FindControl(kCurveTypeRow)) {
        if (a == 1) {
            row->Enable(!points.empty());
            if (auto* type = dynamic_cast<UICurveType*>(row); type && type->commands)
                type->commands->UpdateButtons(points);
            layout |= ShowControls(true, kCurveTypeRow, kCurveTypeRow);
        } else {
            row->Enable(IsDefaults());
            layout |= ShowControls(IsDefaults(), kCurveTypeRow, kCurveTypeRow);
        }
    }
    EnableControls(a == 1 && !points.empty(), kCornerTypeRow, kCornerTypeRow);
    layout |= ShowControls(EditPointsOn(), kCornerTypeRow, kCornerTypeRow);
    SetToggle(kEditCopingRow, IsDefaults() ? -1 : (a == 2 ? 1 : 0));

    bool coping = true, copingMaterial = true;
    for (const PoolWall* d : walls) {
        if (d->CopingType == 0)
            coping = copingMaterial = false;
        if (d->CopingType == 3)
            copingMaterial = false;
    }
    EnableControls(copingMaterial, 33, 54);
    EnableControls(coping, 55, 59);
    EnableControls(true, kCopingTypeRow, kCopingTypeRow);
    if (!coping && a == 2) {
        SetWallEditMode(0);
        SwitchTool(kSelectTool);
        SetToggle(kEditPointsRow, 0);
        SetToggle(kEditCopingRow, 0);
    }
    EnableControls(WallRowValue(kAddTileRow) == L"1", 62, 73);
    EnableControls(WallRowValue(kSingleTileRow) == L"0", kTileSizeRow, kTileSizeRow);

    if (m_coping)
        layout = m_coping->UpdateVisibility() || layout;
    for (ObjectMaterialPropDlg* panel : {m_face.get(), m_tile.get()})
        if (panel)
            layout = panel->UpdateVisibility() || layout;
    if (layout)
        m_layoutNeeded = true;
}

void PoolWallPropDlg::ToggleEditPoints()
{
    SwitchTool(kSelectTool);
    if (ToggleState(kEditCopingRow) == 1)
        SetToggle(kEditCopingRow, 0);
    const bool pressing = ToggleState(kEditPointsRow) != 1;
    SetToggle(kEditPointsRow, pressing ? 1 : 0);
    SetEditPoints(pressing);
    SetWallEditMode(EditPointsOn() ? 1 : 0);
}

void PoolWallPropDlg::ToggleEditCoping()
{
    SetEditPoints(false);
    if (ToggleState(kEditPointsRow) == 1)
        SetToggle(kEditPointsRow, 0);
    if (ToggleState(kEditCopingRow) == 1) {
        SetToggle(kEditCopingRow, 0);
        SetWallEditMode(0);
        SwitchTool(kSelectTool);
    } else {
        SetToggle(kEditCopingRow, 1);
        SetWallEditMode(2);
        SwitchTool(kCopingTool);
    }
}

void PoolWallPropDlg::OnControlChanged(int childId)
{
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
