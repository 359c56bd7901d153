/*
 * Shows the water controls only when a selected pool accessory has a pool part; the first such
 * accessory also decides whether controls 28 and 29 are enabled.
 */
#include "water/pools/PoolAccessoryPropDlg.h"

#include "ui/UIControl.h"
#include "water/pools/PoolAccessory.h"

void PoolAccessoryPropDlg::Refresh()
{
    AccessoryPropDlg::Refresh();
    if (m_building)
        return;
    const PoolAccessory* shown = nullptr;
    // While defaults are edited no accessory is looked up, so the water controls are hidden.
    if (!IsDefaults())
        for (Object* o : Selection())
            if (o && o->IsKindOf(PoolAccessory::kClassId) && static_cast<const PoolAccessory*>(o)->hasPoolPart) {
                shown = static_cast<const PoolAccessory*>(o);
                break;
            }
    bool changed = ShowControls(shown != nullptr, 27, 29);
    if (shown) {
        const bool enable = shown->waterEffect != 0;
        for (int id : {28, 29})
            if (UIControl* control = FindControl(id); control && control->IsEnabled() != enable)
                control->Enable(enable);
    }
    if (changed)
        m_layoutNeeded = true;
}
