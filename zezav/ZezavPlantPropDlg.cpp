/*
 * Opens the plant wizard from the panel's button by sending the main frame a menu command, and
 * enables that button for a single selected plant.
 */
#include "zezav/ZezavPlantPropDlg.h"

#include "platform/window/WindowMessages.h"
#include "platform/window/Wnd.h"
#include "ui/UiHost.h"
#include "zezav/ZezavPlant.h"

void ZezavPlantPropDlg::OnControlChanged(int childId)
{
    if (childId == kCustomPlantRow) {
        if (Wnd* frame = TheUiHost().MainFrame())
            frame->SendMessage(WM_COMMAND, MakeWParam(unsigned(kPlantWizardCommand), 0), 0);
        return;
    }
    ZezavShapePropDlg::OnControlChanged(childId);
}

void ZezavPlantPropDlg::Refresh()
{
    // The flag stops a Refresh that is started from within this one, and is cleared at the end.
    if (m_refreshing)
        return;
    m_refreshing = true;
    ZezavShapePropDlg::Refresh();
    const std::vector<Object*> selection = Selection();
    const bool one = !IsDefaults() && selection.size() == 1 && selection[0] &&
                     selection[0]->IsKindOf(ZezavPlant::kClassId);
    EnableControls(one, kCustomPlantRow, kCustomPlantRow);
    m_refreshing = false;
}
