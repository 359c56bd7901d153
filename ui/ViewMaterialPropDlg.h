#pragma once

#include "ui/ObjectMaterialPropDlg.h"

class PropDlg;

// The panel side of a view material: the custom-view box, the tab bar choosing between the plan
// and the perspective rows, and the two material parts.
class ViewMaterialPropDlg
{
public:
    virtual ~ViewMaterialPropDlg() = default;

    // mirror: on a defaults panel without a custom view, the hidden plan rows follow the
    // perspective rows.
    virtual void Init(int baseId, PropDlg* panel, bool mirror);
    // True when the id was the box or the tab bar.
    virtual bool OnControlChanged(int id);
    // The tab bar shows the plan rows in the plan view, the perspective rows elsewhere.
    virtual void UpdateTabs();
    // The design switched between plan and perspective: the rows follow the view now shown.
    void OnViewChanged() { UpdateTabs(); }
    // True when a row changed and the panel is on screen.
    virtual bool UpdateVisibility();

    int BaseId() const { return m_baseId; }

private:
    PropDlg* m_panel = nullptr;
    ObjectMaterialPropDlg m_material3D;
    ObjectMaterialPropDlg m_planMaterial;
    int m_baseId = -1;
    bool m_mirror = false;
};
