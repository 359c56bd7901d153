/*
 * Sets up the cylinder's panel for the class defaults or a selection, and couples the two creation
 * modes on the defaults panel.
 */
#include "hardscape/buildings/CylinderPropDlg.h"

#include "hardscape/buildings/Cylinder.h"

CylinderPropDlg::CylinderPropDlg(PropList* defaults)
{
    InitForDefaults(defaults, Cylinder::kClassId, -1, kMaterialBase, -1, -1, -1);
}

CylinderPropDlg::CylinderPropDlg(const std::vector<Object*>& selection)
{
    InitForSelection(selection, -1, kMaterialBase, -1, -1, -1);
}

void CylinderPropDlg::Create(Wnd* frame)
{
    ShapePropDlg::Create(frame);
    // The information rows are worked out from the sizes: shown right from the start.
    Refresh();
}

// The base class handles the control first. Then the touched mode is set on and the other off,
// whatever the text says, so clearing the active mode leaves it on.
void CylinderPropDlg::OnControl(int childId, const std::wstring& text, bool isFinal)
{
    ShapePropDlg::OnControl(childId, text, isFinal);
    if (!IsDefaults() || (childId != Cylinder::kCenterModeRow && childId != Cylinder::kTwoCornerRow))
        return;
    const bool centre = childId == Cylinder::kCenterModeRow;
    SetPropValue(Cylinder::kCenterModeRow, centre ? L"1" : L"0");
    SetPropValue(Cylinder::kTwoCornerRow, centre ? L"0" : L"1");
    Refresh();
}
