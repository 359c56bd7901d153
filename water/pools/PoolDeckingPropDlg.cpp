#include "water/pools/PoolDeckingPropDlg.h"

#include "objects/properties/PropList.h"
#include "ui/ObjectMaterialPropDlg.h"
#include "ui/UICurveCmds.h"
#include "ui/UICurveType.h"
#include "ui/UiHost.h"
#include "ui/ViewMaterialPropDlg.h"
#include "water/pools/PoolDecking.h"

PoolDeckingPropDlg::PoolDeckingPropDlg(PropList* defaults)
{
    InitForDefaults(defaults, PoolDecking::kClassId, PoolDecking::kDeckingBase, -1, -1, -1, -1);
}

PoolDeckingPropDlg::PoolDeckingPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, PoolDecking::kDeckingBase, -1, -1, -1, -1);
}

PoolDeckingPropDlg::~PoolDeckingPropDlg() = default;

void PoolDeckingPropDlg::Create(Wnd* frame)
{
    ShapePropDlg::Create(frame);
    m_coping = std::make_unique<ViewMaterialPropDlg>();
    m_coping->Init(PoolDecking::kCopingBase, this, true);
    m_tile = std::make_unique<ObjectMaterialPropDlg>();
    m_tile->Init(PoolDecking::kTileBase, this);
    Refresh();
    if (m_layoutNeeded)
        Layout();
}

void PoolDeckingPropDlg::OnViewChanged()
{
    if (m_coping)
        m_coping->UpdateTabs();
    ShapePropDlg::OnViewChanged();
}

std::wstring PoolDeckingPropDlg::DeckingRowValue(int id) const
{
    const Prop* row = Rows() ? Rows()->Find(id) : nullptr;
    return row ? row->value : std::wstring();
}

void PoolDeckingPropDlg::SetEditMode(int mode)
{
    if (IsDefaults())
        return;
    for (Object* o : Selection())
        if (o && o->IsKindOf(PoolDecking::kClassId)) {
            auto* deck = static_cast<PoolDecking*>(o);
            if (deck->editMode == mode)
                continue;
            deck->editMode = mode;
            deck->DiscardCalculation();
        }
}

void PoolDeckingPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    if (m_building)
        return;
    std::vector<PoolDecking*> decks;
    if (!IsDefaults())
        for (Object* o : Selection())
            if (o && o->IsKindOf(PoolDecking::kClassId))
                decks.push_back(static_cast<PoolDecking*>(o));
    const bool editPoints = EditPointsOn();
    int a = 0;
    if (!IsDefaults()) {
        if (editPoints)
            a = 1;
        else if (!decks.empty() && decks.front()->editMode == 2 && (!HasToolMgr() || CurrentTool() == kCopingTool))
            a = 2;
    }
    if (editPoints && a != 1)
        SetEditPoints(false);
    SetEditMode(a);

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
    for (const PoolDecking* d : decks) {
        if (d->CopingType == 0)
            coping = copingMaterial = false;
        if (d->CopingType == 3)
            copingMaterial = false;
    }
    EnableControls(copingMaterial, 44, 65);
    EnableControls(coping, 66, 71);
    EnableControls(copingMaterial, kCopingLengthRow, kCopingLengthRow);
    EnableControls(true, kCopingTypeRow, kCopingTypeRow);
    if (!coping && a == 2) {
        SetEditMode(0);
        SwitchTool(kSelectTool);
        SetToggle(kEditPointsRow, 0);
        SetToggle(kEditCopingRow, 0);
    }
    EnableControls(DeckingRowValue(kAddTileRow) == L"1", 74, 85);
    EnableControls(DeckingRowValue(kSingleTileRow) == L"0", kTileSizeRow, kTileSizeRow);
    EnableControls(!IsDefaults() && Selection().size() == 1, kCalculateRow, kCalculateRow);

    if (m_coping)
        layout = m_coping->UpdateVisibility() || layout;
    if (m_tile)
        layout = m_tile->UpdateVisibility() || layout;
    if (layout)
        m_layoutNeeded = true;
}

void PoolDeckingPropDlg::ToggleEditPoints()
{
    SwitchTool(kSelectTool);
    if (ToggleState(kEditCopingRow) == 1)
        SetToggle(kEditCopingRow, 0);
    const bool pressing = ToggleState(kEditPointsRow) != 1;
    SetToggle(kEditPointsRow, pressing ? 1 : 0);
    SetEditPoints(pressing);
    SetEditMode(EditPointsOn() ? 1 : 0);
}

void PoolDeckingPropDlg::ToggleEditCoping()
{
    SetEditPoints(false);
    if (ToggleState(kEditPointsRow) == 1)
        SetToggle(kEditPointsRow, 0);
    if (ToggleState(kEditCopingRow) == 1) {
        SetToggle(kEditCopingRow, 0);
        SetEditMode(0);
        SwitchTool(kSelectTool);
    } else {
        SetToggle(kEditCopingRow, 1);
        SetEditMode(2);
        SwitchTool(kCopingTool);
    }
}

void PoolDeckingPropDlg::OnControlChanged(int childId)
{
    if (ViewMaterialPanel())
        ViewMaterialPanel()->OnControlChanged(childId);
    if (m_coping)
        m_coping->OnControlChanged(childId);
    if (m_tile)
        m_tile->OnControlChanged(childId);
    switch (childId) {
    case kEditPointsRow: ToggleEditPoints(); break;
    case kEditCopingRow: ToggleEditCoping(); break;
    case kCalculateRow: {
        const std::vector<Object*> selection = Selection();
        if (IsDefaults() || selection.size() != 1 || !selection[0] ||
            !selection[0]->IsKindOf(PoolDecking::kClassId))
            break;
        static_cast<PoolDecking*>(selection[0])->Build(true);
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
