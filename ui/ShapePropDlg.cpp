/*
 * Keeps the outline rows of a property panel in step with the design's edit-points mode. One of
 * the Init calls stores the control ids, then Create builds the material parts whose base id is
 * not -1 and runs the first Refresh. Later events change the mode or a material part and call
 * Refresh again, which sets the states of the toggle and rows. Refresh only marks that a layout is
 * due; its callers carry it out.
 */
#include "ui/ShapePropDlg.h"

#include "ui/UICurveCmds.h"
#include "ui/UICurveType.h"
#include "ui/UIToggle.h"

#include <utility>
#include <vector>

void ShapePropDlg::SetIds(int viewMaterialBase, int objectMaterialBase, int toggleId, int curveTypeId,
                          int curveCommandsId)
{
    m_viewMaterialBase = viewMaterialBase;
    m_objectMaterialBase = objectMaterialBase;
    m_toggleId = toggleId;
    m_curveTypeId = curveTypeId;
    m_curveCommandsId = curveCommandsId;
}

void ShapePropDlg::InitForDefaults(PropList* rows, int classId, int viewMaterialBase, int objectMaterialBase,
                                   int toggleId, int curveTypeId, int curveCommandsId)
{
    PropDlg::InitForDefaults(rows, classId);
    SetIds(viewMaterialBase, objectMaterialBase, toggleId, curveTypeId, curveCommandsId);
}

void ShapePropDlg::InitForSelection(const std::vector<Object*>& selection, int viewMaterialBase,
                                    int objectMaterialBase, int toggleId, int curveTypeId, int curveCommandsId)
{
    PropDlg::InitForSelection(selection);
    SetIds(viewMaterialBase, objectMaterialBase, toggleId, curveTypeId, curveCommandsId);
}

// The base part is created first because the material parts take this panel as their parent.
// Refresh comes last so that it can also set the visibility of the parts just made.
void ShapePropDlg::Create(Wnd* frame)
{
    PropDlg::Create(frame);
    if (m_viewMaterialBase != -1) {
        m_viewMaterial = std::make_unique<ViewMaterialPropDlg>();
        m_viewMaterial->Init(m_viewMaterialBase, this, true);
    }
    if (m_objectMaterialBase != -1) {
        m_objectMaterial = std::make_unique<ObjectMaterialPropDlg>();
        m_objectMaterial->Init(m_objectMaterialBase, this);
    }
    Refresh();
}

// This version reports support for every selection. The function is virtual, so the callers still
// test the flag for a derived panel that answers otherwise.
bool ShapePropDlg::IsShapeEditActive(bool& supported) const
{
    supported = true;
    return EditPointsMode();
}

void ShapePropDlg::ToggleShapeEdit()
{
    bool supported = false;
    IsShapeEditActive(supported);
    auto* toggle = dynamic_cast<UIToggle*>(FindControl(m_toggleId));
    if (!supported || !toggle)
        return;
    // State 1 is on, 0 is off and -1 is what Refresh sets for class defaults or an unsupported
    // outline. Both 0 and -1 switch the mode on; any other value leaves it alone.
    if (toggle->state == 1) {
        toggle->SetState(0);
        toggle->Invalidate();
        SetEditPointsMode(false);
    } else if (toggle->state == 0 || toggle->state == -1) {
        toggle->Enable(true);
        toggle->SetState(1);
        toggle->Invalidate();
        SetEditPointsMode(true);
    }
    Refresh();
    if (m_layoutNeeded)
        Layout();
}

void ShapePropDlg::OnControlChanged(int childId)
{
    // The second part is asked only when the first is absent or does not claim the control. The
    // toggle is tested last, for ids neither part claimed.
    const bool claimed = (m_viewMaterial && m_viewMaterial->OnControlChanged(childId)) ||
                         (m_objectMaterial && m_objectMaterial->OnControlChanged(childId));
    if (claimed) {
        // The box or a tab decides which material rows show.
        Refresh();
        if (m_layoutNeeded)
            Layout();
        return;
    }
    if (childId == m_toggleId)
        ToggleShapeEdit();
}

void ShapePropDlg::OnViewChanged()
{
    if (m_viewMaterial)
        m_viewMaterial->OnViewChanged();
    Refresh();
    Layout();
}

bool ShapePropDlg::ShowRow(int id, bool show)
{
    return ShowControls(show, id, id);
}

// May run repeatedly: it derives each state afresh from the current mode and selection. A row
// whose id is -1 or whose control is not found is skipped.
void ShapePropDlg::Refresh()
{
    PropDlg::Refresh();
    bool supported = false;
    const bool editPoints = IsShapeEditActive(supported);
    bool changed = false;
    if (auto* toggle = dynamic_cast<UIToggle*>(FindControl(m_toggleId))) {
        if (IsDefaults())
            toggle->SetState(-1);
        else
            toggle->SetState(supported ? (editPoints ? 1 : 0) : -1);
    }
    std::vector<std::pair<Object*, int>> points;
    // Outside edit-points mode the list stays empty and is not used. Inside it, an empty list
    // means no point is selected, which disables the curve-type row but keeps it shown.
    if (editPoints)
        GetSelectedPoints(points);
    if (m_curveTypeId != -1) {
        if (UIControl* row = FindControl(m_curveTypeId)) {
            if (!editPoints) {
                row->Enable(IsDefaults());
                changed |= ShowRow(m_curveTypeId, IsDefaults());
            } else {
                row->Enable(!points.empty());
                if (auto* type = dynamic_cast<UICurveType*>(row); type && type->commands)
                    type->commands->UpdateButtons(points);
                changed |= ShowRow(m_curveTypeId, true);
            }
        }
    }
    if (m_curveCommandsId != -1) {
        if (UIControl* row = FindControl(m_curveCommandsId)) {
            if (!editPoints) {
                row->Enable(false);
                changed |= ShowRow(m_curveCommandsId, false);
            } else {
                if (auto* commands = dynamic_cast<UICurveCmds*>(row))
                    commands->UpdateButtons(points);
                changed |= ShowRow(m_curveCommandsId, true);
            }
        }
    }
    if (m_viewMaterial)
        changed |= m_viewMaterial->UpdateVisibility();
    if (m_objectMaterial)
        changed |= m_objectMaterial->UpdateVisibility();
    // The flag is only raised here, never cleared, so a layout still due from an earlier call is
    // not lost when this one changes nothing.
    if (changed)
        m_layoutNeeded = true;
}
