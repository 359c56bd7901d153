/*
 * Runs the property panel for retaining walls, either for a selection or for the class defaults,
 * and keeps its rows in step with the walls. Refresh gathers box values and facts about the
 * selected walls into a RowState, and IsRowEnabled decides from that alone which rows can be
 * edited. Point editing and cut angle editing are toggles that exclude each other, and the cut
 * toggle is also tied to the current tool. OnControlChanged handles the toggle before it
 * refreshes, so rows are judged on the new state.
 */
#include "hardscape/walls/RetWallPropDlg.h"

#include "document/DocumentHost.h"
#include "hardscape/walls/RetWall.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "shape/Curve.h"
#include "ui/UIListBox.h"
#include "ui/UIToggle.h"

#include <algorithm>

namespace {
// The rows IsRowEnabled names in its own cases. A new case outside 35 to 74 must be added here
// too, or Refresh will not apply it.
constexpr int kRuledRows[] = {24, 27, 28, 32, 33, 77, 78, 79, 80};
} // namespace

RetWallPropDlg::RetWallPropDlg() = default;

RetWallPropDlg::RetWallPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, 35, 13, kShapeEditRow, kCurveTypeRow, -1);
}

std::unique_ptr<RetWallPropDlg> RetWallPropDlg::ForDefaults()
{
    // The defaults are set up before their address goes to the panel, which works on the class's
    // shared list and not on a wall.
    RetWall::InitDefaultProps();
    auto panel = std::make_unique<RetWallPropDlg>();
    panel->InitForDefaults(&RetWall::DefaultProps(), RetWall::kClassId, 35, 13, kShapeEditRow, kCurveTypeRow, -1);
    return panel;
}

bool RetWallPropDlg::IsRowEnabled(int id, const RowState& s)
{
    const bool autoOn = s.autoHeight == L"1";
    switch (id) {
    case 33:
        if (autoOn)
            return false;
        return s.editPoints ? s.pointsSelected : true;
    // The conditional takes the whole && as its test, so with automatic height on, this row stays
    // enabled whatever points are selected.
    case 24: return !autoOn && s.editPoints ? s.pointsSelected : true;
    case 32: return !autoOn && s.editPoints && s.pointsSelected;
    // A mixed box counts as on: each excludes the other.
    case 28: return s.stepped == L"0";
    case 27: return s.autoHeight == L"0";
    case 77:
    case 78:
    case 79: return s.cutTerrain == L"1";
    case 80: return !s.defaults && s.cutTerrain == L"1" && !s.anyClosed;
    default:
        // In the defaults panel these ranges stay open, since there are no walls to judge by. In a
        // selection, a single wall with coping type 0 or 3 is enough to disable this range.
        if (id >= 35 && id <= 56)
            return s.defaults || (!s.anyNoCoping && !s.anySeamless);
        if (id >= 57 && id <= 60 && id != 58)
            return s.defaults || !s.anyNoCoping;
        if (id >= 64 && id <= 74)
            return s.defaults || s.currentRowEverywhere;
        return true;
    }
}

std::vector<std::wstring> RetWallPropDlg::MergeRowChoices(const std::vector<Object*>& selection)
{
    std::vector<std::wstring> texts;
    for (Object* o : selection) {
        if (!o || !o->IsKindOf(RetWall::kClassId))
            continue;
        const std::vector<std::wstring> own = static_cast<RetWall*>(o)->GetAccentRowChoices();
        if (texts.empty()) {
            texts = own;
            continue;
        }
        // For each position the longest text wins and a tie keeps the earlier wall's. The first
        // non-empty list fixes the count, so extra entries of later walls are dropped.
        for (size_t i = 0; i < texts.size() && i < own.size(); ++i)
            if (own[i].size() > texts[i].size())
                texts[i] = own[i];
    }
    return texts;
}

RetWallPropDlg::RowState RetWallPropDlg::CurrentState() const
{
    RowState s;
    s.defaults = IsDefaults();
    s.editPoints = !s.defaults && TheDesignHost().EditPointsMode();
    if (m_rows) {
        s.autoHeight = m_rows->ValueOf(28);
        s.stepped = m_rows->ValueOf(27);
        s.cutTerrain = m_rows->ValueOf(76);
    }
    if (!s.defaults) {
        for (Object* o : Selection()) {
            if (!o || !o->IsKindOf(RetWall::kClassId))
                continue;
            const auto* wall = static_cast<const RetWall*>(o);
            s.anyNoCoping = s.anyNoCoping || wall->CopingType == 0;
            s.anySeamless = s.anySeamless || wall->CopingType == 3;
            s.anyClosed = s.anyClosed || wall->IsClosed();
            // The stored row may lie outside the array, so it is clamped before indexing: 9
            // becomes 7 and -1 becomes 0.
            const int row = std::clamp(wall->CurAccentRow, 0, RetWall::kRowCount - 1);
            s.currentRowEverywhere = s.currentRowEverywhere && wall->AccentRows[size_t(row)].Enabled;
            // One wall with a selected point is enough, unlike the accent row test above, which
            // needs every wall to agree.
            if (Shape* shape = o->GetShape())
                s.pointsSelected = s.pointsSelected || !shape->selection.empty();
        }
    }
    return s;
}

void RetWallPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    auto* cutToggle = dynamic_cast<UIToggle*>(FindControl(kCutAngleRow));
    // The tool can change without this button being pressed. If the button is still on by then,
    // toggling it here switches it off and selects the move tool.
    if (cutToggle && cutToggle->state == 1 && TheDocumentHost().CurrentTool() != kCutTool)
        ToggleCutAngleEdit();
    if (!m_rows)
        return;
    const RowState state = CurrentState();
    for (int id : kRuledRows)
        EnableControls(IsRowEnabled(id, state), id, id);
    for (int id = 35; id <= 74; ++id)
        if (id != 58 && id != 61 && id != 62 && id != 63)
            EnableControls(IsRowEnabled(id, state), id, id);
    if (!IsDefaults()) {
        const std::vector<std::wstring> texts = MergeRowChoices(Selection());
        if (auto* list = dynamic_cast<UIListBox*>(FindControl(62)); list && !texts.empty())
            list->SetItems(texts);
    }
    if (ShowControls(state.editPoints, 32, 32))
        m_layoutNeeded = true;
}

void RetWallPropDlg::ToggleCutAngleEdit()
{
    auto* points = dynamic_cast<UIToggle*>(FindControl(kShapeEditRow));
    // The base version is called on purpose: the override in this class calls back into this
    // method while the cut button is on, and with both buttons on the two would recurse without
    // end.
    if (points && points->state == 1)
        ShapePropDlg::ToggleShapeEdit();
    if (auto* cut = dynamic_cast<UIToggle*>(FindControl(kCutAngleRow))) {
        if (cut->state != 1) {
            cut->SetState(1);
            TheDocumentHost().SetTool(kCutTool, 0);
        } else {
            cut->SetState(0);
            TheDocumentHost().SetTool(kMoveTool, 0);
        }
        cut->Invalidate();
    }
}

void RetWallPropDlg::ToggleShapeEdit()
{
    TheDocumentHost().SetTool(kMoveTool, 0);
    // Cut editing is ended before point editing is toggled, so the two are not left on together.
    if (auto* cut = dynamic_cast<UIToggle*>(FindControl(kCutAngleRow)); cut && cut->state == 1)
        ToggleCutAngleEdit();
    ShapePropDlg::ToggleShapeEdit();
}

void RetWallPropDlg::OnControlChanged(int id)
{
    ShapePropDlg::OnControlChanged(id);
    if (id == kCutAngleRow)
        ToggleCutAngleEdit();
    // Runs after the toggle, when button and tool already agree; run earlier, it would judge the
    // rows on the old state.
    Refresh();
    if (m_layoutNeeded)
        Layout();
}
