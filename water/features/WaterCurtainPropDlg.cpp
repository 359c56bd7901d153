/*
 * Keeps the curtain panel's rows enabled or greyed to match the selected curtains, working the
 * states out afresh on a refresh and again after a control change.
 */
#include "water/features/WaterCurtainPropDlg.h"

#include "shape/ShapeViewState.h"
#include "water/features/WaterCurtain.h"

#include <vector>

int WaterCurtainPropDlg::GetHelpTopic() const
{
    return IsDefaults() ? WaterCurtain::kHelpDefaults : WaterCurtain::kHelpSelection;
}

void WaterCurtainPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    std::vector<WaterCurtain*> curtains;
    if (!IsDefaults())
        for (Object* o : Selection())
            if (o && o->IsKindOf(WaterCurtain::kClassId))
                curtains.push_back(static_cast<WaterCurtain*>(o));
    // With no curtains, as for the defaults, the loop leaves these true, so the rows stay enabled
    // outside point editing.
    bool rain = true, lit = true, heights = true;
    for (WaterCurtain* c : curtains) {
        rain = rain && c->pattern != 1;
        lit = lit && c->onTime != 0;
    }
    if (ShapeViewState::Current().editPoints) {
        // Here one curtain with selected points is enough, where the other two tests need every
        // curtain to pass.
        heights = false;
        for (WaterCurtain* c : curtains)
            heights = heights || !c->shape.selection.empty();
    }
    EnableControls(rain, 17, 17);
    EnableControls(heights, 25, 25);
    EnableControls(lit, 28, 33);
}

void WaterCurtainPropDlg::OnControlChanged(int childId)
{
    ShapePropDlg::OnControlChanged(childId);
    Refresh();
}
