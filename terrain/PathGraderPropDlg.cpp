/*
 * Keeps three things in step: the shared point editing switch, the editMode of the selected
 * graders, and the toggles and rows on the panel. A toggle handler sets the switch first and the
 * mode second, then calls Refresh, which reads the mode back and updates the controls. Mode 1
 * edits the outline and mode 2 the centre line heights.
 */
#include "terrain/PathGraderPropDlg.h"

#include "terrain/PathGrader.h"
#include "ui/UIToggle.h"

namespace {
bool EditPointsOn()
{
    return PropDlg::EditPointsMode();
}

void SetEditPoints(bool on)
{
    PropDlg::SetEditPointsMode(on);
}
} // namespace

void PathGraderPropDlg::Create(Wnd* frame)
{
    ShapePropDlg::Create(frame);
    Refresh();
}

int PathGraderPropDlg::GetEditMode() const
{
    if (IsDefaults())
        return 0;
    int mode = 0;
    // The first grader in the selection speaks for the rest; Refresh then writes its mode to the
    // others.
    for (Object* object : Selection())
        if (auto* grader = dynamic_cast<PathGrader*>(object)) {
            mode = grader->editMode;
            break;
        }
    if (!EditPointsOn())
        return 0;
    return mode == 1 || mode == 2 ? mode : 0;
}

void PathGraderPropDlg::SetEditMode(int mode)
{
    if (IsDefaults())
        return;
    for (Object* object : Selection())
        if (auto* grader = dynamic_cast<PathGrader*>(object))
            grader->editMode = mode;
}

bool PathGraderPropDlg::IsShapeEditActive(bool& supported) const
{
    supported = true;
    return EditPointsOn() && GetEditMode() == 1;
}

void PathGraderPropDlg::ToggleShapeEdit()
{
    auto* toggle = dynamic_cast<UIToggle*>(FindControl(kToggleRow));
    if (!toggle || toggle->state == -1)
        return;
    // The toggle still shows its old state here, so the new one is its opposite; state -1 was
    // ruled out above.
    const bool on = toggle->state != 1;
    SetEditPoints(on);
    SetEditMode(on ? 1 : 0);
    Refresh();
    if (m_layoutNeeded)
        Layout();
}

void PathGraderPropDlg::OnControlChanged(int childId)
{
    if (childId == kEditHeightsRow) {
        auto* heights = dynamic_cast<UIToggle*>(FindControl(kEditHeightsRow));
        if (!heights || heights->state == -1)
            return;
        const bool on = heights->state != 1;
        SetEditPoints(on);
        SetEditMode(on ? 2 : 0);
    } else {
        ShapePropDlg::OnControlChanged(childId);
    }
    Refresh();
    if (m_layoutNeeded)
        Layout();
}

void PathGraderPropDlg::Refresh()
{
    const int mode = GetEditMode();
    // If the switch was left on and the selection now has mode 0, it is turned off, so points are
    // not edited without a target curve.
    if (EditPointsOn() && mode != 1 && mode != 2)
        SetEditPoints(false);
    SetEditMode(mode);
    ShapePropDlg::Refresh();
    if (auto* heights = dynamic_cast<UIToggle*>(FindControl(kEditHeightsRow)))
        heights->SetState(IsDefaults() ? -1 : (mode == 2 ? 1 : 0));
    std::vector<std::pair<Object*, int>> points;
    if (mode == 2)
        GetSelectedPoints(points);
    bool changed = false;
    for (int id : {kCentreTypeRow, kHeightRow}) {
        UIControl* row = FindControl(id);
        if (!row)
            continue;
        row->Enable(mode == 2 && !points.empty());
        // The |= form runs ShowControls for both rows, and one layout then covers both.
        changed |= ShowControls(mode == 2, id, id);
    }
    if (changed)
        Layout();
}
