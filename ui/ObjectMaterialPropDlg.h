#pragma once

class PropDlg;

// The panel side of an object material: shows or hides its nine rows in the panel that embeds
// it (the render values fold away while the default render settings are used).
class ObjectMaterialPropDlg
{
public:
    virtual ~ObjectMaterialPropDlg() = default;

    virtual void Init(int baseId, PropDlg* panel);
    // True when a row changed and the panel is on screen (it then needs a layout).
    virtual bool UpdateVisibility();
    // Claims no control: the rows change the objects through the panel.
    virtual bool OnControlChanged(int id);

    int BaseId() const { return m_baseId; }

private:
    PropDlg* m_panel = nullptr;
    int m_baseId = -1;
};

// Whether the panel's check box of that id shows checked.
bool IsPanelBoxChecked(PropDlg& panel, int id);
