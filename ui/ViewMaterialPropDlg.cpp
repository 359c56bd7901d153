/*
 * Drives a block of panel controls whose ids count up from one base id: a box, a tab bar and two
 * runs of nine material rows. Init gives each material part its run and selects the tab that fits
 * the current view. UpdateVisibility derives the shown rows from the box and the selected tab, so
 * it has to run after either of them changes.
 */
#include "ui/ViewMaterialPropDlg.h"

#include "render/View.h"
#include "ui/PropDlg.h"
#include "ui/Tabbar.h"
#include "ui/UITabbar.h"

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
    // Tab 0 holds the plan rows and tab 1 the perspective rows; without a current view the
    // perspective is taken.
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
    // With the box clear the perspective rows show whichever tab is selected, as the tab bar
    // itself is then hidden.
    const bool perspective = !custom || tab == 1;
    const bool plan = custom && tab == 0;
    // The render values fold away while the perspective material uses the default settings.
    const bool foldRender = !plan && IsPanelBoxChecked(panel, m_baseId + 2 + 5);
    bool changed = panel.ShowControls(custom, m_baseId + 1, m_baseId + 1);
    changed |= panel.ShowControls(plan, m_baseId + 20, m_baseId + 21);
    // With a base id of 100 the perspective rows are 102 to 110 and the plan rows 111 to 119. Box
    // 107 folds rows 108 to 110 and stays visible itself, so that it can be cleared again.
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
