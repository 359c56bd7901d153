/*
 * Adds the edit button to the accessory panel: Refresh enables it for a single selected object,
 * and OnControlChanged checks that again before calling Edit, passing other controls to the base
 * class.
 */
#include "zezav/ZezavDesignPropDlg.h"

#include "zezav/ZezavDesign.h"

void ZezavDesignPropDlg::Refresh()
{
    ZezavAccessoryPropDlg::Refresh();
    EnableControls(HasSelection() && Selection().size() == 1, ZezavDesign::kEditButton, ZezavDesign::kEditButton);
}

void ZezavDesignPropDlg::OnControlChanged(int id)
{
    if (id != ZezavDesign::kEditButton) {
        ZezavAccessoryPropDlg::OnControlChanged(id);
        return;
    }
    const std::vector<Object*> selection = Selection();
    if (!HasSelection() || selection.size() != 1)
        return;
    if (auto* design = dynamic_cast<ZezavDesign*>(selection.front()))
        design->Edit();
}
