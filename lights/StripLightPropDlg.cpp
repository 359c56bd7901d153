/*
 * Enables the strip panel's effect and point rows from the selected strips, after the base class
 * has refreshed, and again on each control change.
 */
#include "lights/StripLightPropDlg.h"

#include "lights/StripLight.h"
#include "shape/ShapeViewState.h"

#include <vector>

void StripLightPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    std::vector<StripLight*> strips;
    if (!IsDefaults())
        for (Object* o : Selection())
            if (o && o->IsKindOf(StripLight::kClassId))
                strips.push_back(static_cast<StripLight*>(o));
    bool effectOn = true;
    for (StripLight* strip : strips)
        effectOn = effectOn && strip->effect != 0;
    EnableControls(effectOn, 33, 34);
    // While points are edited, one strip with selected points is enough; otherwise the rows stay
    // enabled.
    bool heights = true;
    if (ShapeViewState::Current().editPoints) {
        heights = false;
        for (StripLight* strip : strips)
            heights = heights || !strip->shape.selection.empty();
    }
    EnableControls(heights, 27, 28);
}

void StripLightPropDlg::OnControlChanged(int childId)
{
    ShapePropDlg::OnControlChanged(childId);
    Refresh();
}
