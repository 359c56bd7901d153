// The panel of outline objects and the material parts it embeds (object and view materials).
#include "ui/ShapePropDlg.h"

#include "render/View.h"
#include "ui/Tabbar.h"
#include "ui/UICheckbox.h"
#include "ui/UICurveCmds.h"
#include "ui/UICurveType.h"
#include "ui/UITabbar.h"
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

bool ShapePropDlg::IsShapeEditActive(bool& supported) const
{
    supported = true;
    return GetServices().editPointsMode && GetServices().editPointsMode();
}

void ShapePropDlg::ToggleShapeEdit()
{
    bool supported = false;
    IsShapeEditActive(supported);
    auto* toggle = dynamic_cast<UIToggle*>(FindControl(m_toggleId));
    if (!supported || !toggle)
        return;
    if (toggle->state == 1) {
        toggle->SetState(0);
        toggle->Invalidate();
        if (GetServices().setEditPointsMode)
            GetServices().setEditPointsMode(false);
    } else if (toggle->state == 0 || toggle->state == -1) {
        toggle->Enable(true);
        toggle->SetState(1);
        toggle->Invalidate();
        if (GetServices().setEditPointsMode)
            GetServices().setEditPointsMode(true);
    }
    Refresh();
    if (m_layoutNeeded)
        Layout();
}

void ShapePropDlg::OnControlChanged(int childId)
{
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
        m_viewMaterial->UpdateTabs();
    Refresh();
    Layout();
}

bool ShapePropDlg::ShowRow(int id, bool show)
{
    return ShowControls(show, id, id);
}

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
    if (editPoints && GetServices().selectedPoints)
        GetServices().selectedPoints(points);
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
    if (changed)
        m_layoutNeeded = true;
}

// ---- The material parts a shape panel embeds ----

bool IsPanelBoxChecked(PropDlg& panel, int id)
{
    auto* box = dynamic_cast<UICheckbox*>(panel.FindControl(id));
    return box && box->box.state == 0;
}

void ObjectMaterialPropDlg::Init(int baseId, PropDlg* panel)
{
    m_baseId = baseId;
    m_panel = panel;
}

bool ObjectMaterialPropDlg::UpdateVisibility()
{
    if (!m_panel || m_baseId == -1)
        return false;
    const bool defaultRender = IsPanelBoxChecked(*m_panel, m_baseId + 5);
    bool changed = false;
    for (int row = 0; row <= 8; ++row) {
        const bool show = !(defaultRender && row >= 6);
        changed |= m_panel->ShowControls(show, m_baseId + row, m_baseId + row);
    }
    return changed && m_panel->IsWindowVisible();
}

bool ObjectMaterialPropDlg::OnControlChanged(int /*id*/) { return false; }

namespace {
// The plan block's rows are this many ids after the perspective block's.
constexpr int kViewRowsPlanShift = 9;

UITabbar* ViewTabsOf(PropDlg& panel, int id) { return dynamic_cast<UITabbar*>(panel.FindControl(id)); }
} // namespace

void ViewMaterialPropDlg::Init(int baseId, PropDlg* panel, bool mirror)
{
    m_baseId = baseId;
    m_panel = panel;
    m_mirror = mirror;
    m_material3D.Init(baseId + 2, panel);
    m_planMaterial.Init(baseId + 2 + kViewRowsPlanShift, panel);
    UpdateTabs();
}

void ViewMaterialPropDlg::UpdateTabs()
{
    if (!m_panel || m_baseId == -1)
        return;
    UITabbar* bar = ViewTabsOf(*m_panel, m_baseId + 1);
    if (!bar || !bar->tabs)
        return;
    bar->Invalidate();
    const View* view = View::Current();
    const size_t wanted = view && view->IsPlan() ? 0 : 1;
    const auto& tabs = bar->tabs->Tabs();
    if (wanted < tabs.size() && bar->tabs->Selected() != int(wanted)) {
        bar->tabs->SelectTab(tabs[wanted].command);
        bar->Invalidate();
    }
}

bool ViewMaterialPropDlg::OnControlChanged(int id)
{
    if (m_baseId == -1)
        return false;
    if (id == m_baseId) {
        UpdateTabs();
        return true;
    }
    if (id == m_baseId + 1)
        return true;
    return m_material3D.OnControlChanged(id) || m_planMaterial.OnControlChanged(id);
}

bool ViewMaterialPropDlg::UpdateVisibility()
{
    if (!m_panel || m_baseId == -1)
        return false;
    PropDlg& panel = *m_panel;
    UITabbar* bar = ViewTabsOf(panel, m_baseId + 1);
    if (!panel.FindControl(m_baseId) || !bar)
        return false;
    const bool custom = IsPanelBoxChecked(panel, m_baseId);
    const int tab = bar->tabs ? bar->tabs->Selected() : 0;
    const bool perspective = !custom || tab == 1;
    const bool plan = custom && tab == 0;
    // The render values fold away while the perspective material uses the default settings.
    const bool foldRender = !plan && IsPanelBoxChecked(panel, m_baseId + 2 + 5);
    bool changed = panel.ShowControls(custom, m_baseId + 1, m_baseId + 1);
    changed |= panel.ShowControls(plan, m_baseId + 20, m_baseId + 21);
    for (int j = 0; j <= 8; ++j) {
        const bool render = j >= 6 && foldRender;
        changed |= panel.ShowControls(perspective && !render, m_baseId + 2 + j, m_baseId + 2 + j);
        changed |= panel.ShowControls(plan && !render, m_baseId + 2 + kViewRowsPlanShift + j, m_baseId + 2 + kViewRowsPlanShift + j);
    }
    if (!custom && panel.IsDefaults() && m_mirror) {
        for (int j = 0; j <= 8; ++j) {
            UIControl* from = panel.FindControl(m_baseId + 2 + j);
            UIControl* to = panel.FindControl(m_baseId + 2 + kViewRowsPlanShift + j);
            if (from && to)
                to->SetText(from->GetText(), true, false);
        }
    }
    return changed && panel.IsWindowVisible();
}
