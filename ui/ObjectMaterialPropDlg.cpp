/*
 * Shows or hides nine consecutive control ids, counted from a base id, by the check box at base +
 * 5.
 */
#include "ui/ObjectMaterialPropDlg.h"

#include "ui/PropDlg.h"
#include "ui/UICheckbox.h"

bool IsPanelBoxChecked(PropDlg& panel, int id)
{
    auto* box = dynamic_cast<UICheckbox*>(panel.FindControl(id));
    // State 0 is the checked one; a missing control or one of another type counts as unchecked.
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
        // With base 100, checking box 105 hides 106 to 108.
        const bool show = !(defaultRender && row >= 6);
        changed |= m_panel->ShowControls(show, m_baseId + row, m_baseId + row);
    }
    return changed && m_panel->IsWindowVisible();
}

bool ObjectMaterialPropDlg::OnControlChanged(int /*id*/) { return false; }
