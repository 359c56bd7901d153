/*
 * Keeps three states in step: the two point toggles, the design's edit-points mode and the
 * EditMode held by each selected loft (0 none, 1 profile, 2 path). A toggle click changes all
 * three, then Refresh settles whatever still disagrees and derives from the result which rows are
 * shown and enabled. Refresh can therefore run at any time, and it is the place where a new row's
 * state belongs.
 */
#include "hardscape/buildings/LoftPropDlg.h"

#include "hardscape/buildings/Loft.h"
#include "shape/Curve.h"
#include "ui/UICurveCmds.h"
#include "ui/UICurveType.h"
#include "ui/UIToggle.h"
#include "ui/UiHost.h"

#include <utility>
#include <vector>

// EditMode lives in the lofts and outlasts the panel, so it has to be reset here.
LoftPropDlg::~LoftPropDlg()
{
    // Point editing of these lofts ends with their panel.
    if (!TheUiHost().ShuttingDown())
        SetEditMode(0);
}

void LoftPropDlg::Create(Wnd* frame)
{
    PropDlg::Create(frame);
    // Null until this point, which is why Refresh and OnControlChanged test the pointer.
    m_material = std::make_unique<ObjectMaterialPropDlg>();
    m_material->Init(kMaterialBase, this);
    Refresh();
}

void LoftPropDlg::SetEditMode(int mode)
{
    for (Object* object : Selection())
        if (object && object->IsKindOf(Loft::kClassId))
            static_cast<Loft*>(object)->EditMode = mode;
}

bool LoftPropDlg::Pressed(int id)
{
    auto* toggle = dynamic_cast<UIToggle*>(FindControl(id));
    return toggle && toggle->state == 1;
}

void LoftPropDlg::ToggleEditPoints()
{
    // Releases the other toggle first. The two methods call each other, and the recursion ends
    // only because at most one toggle is pressed.
    if (Pressed(Loft::kPathEditPointsRow))
        ToggleEditPathPoints();
    auto* toggle = dynamic_cast<UIToggle*>(FindControl(Loft::kEditPointsRow));
    if (toggle) {
        const bool press = toggle->state != 1;
        toggle->SetState(press ? 1 : 0);
        SetEditPointsMode(press);
    }
    // Reads the mode back instead of trusting the toggle, so the lofts follow the mode actually in
    // force.
    SetEditMode(EditPointsMode() ? 1 : 0);
}

void LoftPropDlg::ToggleEditPathPoints()
{
    if (Pressed(Loft::kEditPointsRow))
        ToggleEditPoints();
    auto* toggle = dynamic_cast<UIToggle*>(FindControl(Loft::kPathEditPointsRow));
    if (toggle) {
        const bool press = toggle->state != 1;
        toggle->SetState(press ? 1 : 0);
        SetEditPointsMode(press);
    }
    SetEditMode(EditPointsMode() ? 2 : 0);
}

void LoftPropDlg::OnControlChanged(int childId)
{
    if (m_material)
        m_material->OnControlChanged(childId);
    if (childId == Loft::kEditPointsRow)
        ToggleEditPoints();
    else if (childId == Loft::kPathEditPointsRow)
        ToggleEditPathPoints();
    Refresh();
}

void LoftPropDlg::Refresh()
{
    // Calls made back into Refresh while it changes modes and controls return at once.
    if (m_refreshing)
        return;
    m_refreshing = true;
    PropDlg::Refresh();
    const std::vector<Object*> selection = Selection();
    const bool defaults = IsDefaults();
    const bool editPoints = EditPointsMode();
    int b = 0;
    if (!defaults)
        for (Object* object : selection)
            if (object && object->IsKindOf(Loft::kClassId)) {
                // The first loft speaks for the selection; SetEditMode below writes its mode to
                // the others.
                b = static_cast<Loft*>(object)->EditMode;
                break;
            }
    // The mode counts only while the design edits points, and the other way round.
    if (!editPoints && (b == 1 || b == 2))
        b = 0;
    if (editPoints && b != 1 && b != 2)
        b = 0;
    if (editPoints && b == 0)
        SetEditPointsMode(false);
    SetEditMode(b);
    // Read again, since the mode may just have been switched off.
    const bool pointsMode = EditPointsMode();

    std::vector<std::pair<Object*, int>> points;
    if (pointsMode)
        GetSelectedPoints(points);
    bool changed = false;
    // While its outline is edited, a curve-type row is shown but enabled only with points
    // selected; otherwise shownOtherwise decides both.
    auto curveRow = [&](int id, bool editing, bool shownOtherwise) {
        UIControl* row = FindControl(id);
        if (!row)
            return;
        if (editing) {
            row->Enable(!points.empty());
            if (auto* type = dynamic_cast<UICurveType*>(row); type && type->commands)
                type->commands->UpdateButtons(points);
            changed |= ShowControls(true, id, id);
        } else {
            row->Enable(shownOtherwise);
            changed |= ShowControls(shownOtherwise, id, id);
        }
    };
    if (auto* toggle = dynamic_cast<UIToggle*>(FindControl(Loft::kEditPointsRow)))
        toggle->SetState(defaults ? -1 : (b == 1 ? 1 : 0));
    curveRow(Loft::kCurveTypeRow, !defaults && b == 1, defaults);
    if (auto* toggle = dynamic_cast<UIToggle*>(FindControl(Loft::kPathEditPointsRow)))
        toggle->SetState(defaults ? -1 : (b == 2 ? 1 : 0));
    curveRow(Loft::kPathCurveTypeRow, !defaults && b == 2 && pointsMode, false);

    bool caps = true;
    if (!defaults)
        for (Object* object : selection)
            if (object && object->IsKindOf(Loft::kClassId)) {
                const auto* loft = static_cast<const Loft*>(object);
                const bool profileClosed = !loft->Profile.curves.empty() && loft->Profile.curves[0]->closed;
                const bool pathClosed = !loft->Path.curves.empty() && loft->Path.curves[0]->closed;
                // One unsuitable loft is enough: a closed path among five lofts disables the caps
                // row for all five.
                caps &= profileClosed && !pathClosed;
            }
    EnableControls(caps, Loft::kCapsRow, Loft::kCapsRow);

    const bool pathPoints = !defaults && b == 2 && pointsMode;
    // Height and scale apply to the selected points in path editing and to the loft when nothing
    // is edited; profile editing disables them.
    const bool dataRows = pathPoints ? !points.empty() : b == 0;
    EnableControls(dataRows, Loft::kPathHeightRow, Loft::kPathScaleRow);

    if (m_material)
        changed |= m_material->UpdateVisibility();
    if (changed)
        Layout();
    m_refreshing = false;
}
