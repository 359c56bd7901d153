/*
 * Enables the spotlight width row when at least one selected light is a spotlight, once the base
 * panel has refreshed its controls.
 */
#include "zezav/ZezavLightPropDlg.h"

#include "zezav/ZezavLight.h"

void ZezavLightPropDlg::Refresh()
{
    ZezavAccessoryPropDlg::Refresh();
    if (!HasSelection())
        return;
    bool spotlight = false;
    for (Object* object : Selection())
        if (const auto* light = dynamic_cast<const ZezavLight*>(object))
            spotlight = spotlight || light->IsSpotlight();
    EnableControls(spotlight, ZezavLight::kSpotWidthRow, ZezavLight::kSpotWidthRow);
}
