/*
 * Shows, hides and enables rows of the string light panel to suit the selected lights. The base
 * class refreshes first, then Refresh gathers the lights and derives the row ranges from them. A
 * control change runs the same pass again, since a new bulb type or count alters which rows apply.
 */
#include "lights/StringLightPropDlg.h"

#include "lights/StringLight.h"
#include "shape/ShapeViewState.h"

#include <vector>

void StringLightPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    // While defaults are edited the list stays empty, so the loops below do nothing and their
    // starting values decide.
    std::vector<StringLight*> lights;
    if (!IsDefaults())
        for (Object* o : Selection())
            if (o && o->IsKindOf(StringLight::kClassId))
                lights.push_back(static_cast<StringLight*>(o));

    bool effectRow = true, effectOn = true;
    for (StringLight* light : lights) {
        effectRow = light->bulbType != 6 && light->bulbType != 7;
        if (light->fxType == 0) {
            effectOn = false;
            break;
        }
    }
    bool changed = ShowControls(effectRow, 44, 44);
    EnableControls(effectRow, 44, 44);
    EnableControls(effectOn, 45, 46);

    // Colours and lengths show as many rows as the selected lights all use.
    int colours = lights.empty() ? 0 : lights.front()->numColors;
    // -1 means no light seen yet, so the first count is taken as it is. Counts of 3 and 3 leave 3
    // and show rows 33 to 36; 3 and 2 give 0, which hides 33 to 37.
    int lengths = -1;
    for (StringLight* light : lights) {
        if (light->numColors != colours)
            colours = 0;
        const int count = light->bulbType == 6 || light->bulbType == 7 ? int(light->numBulbLengths) : 0;
        lengths = lengths == -1 || lengths == count ? count : 0;
    }
    if (colours >= 1 && colours <= 5) {
        // Three colours show rows 39 to 41 and hide 42 and 43.
        changed |= ShowControls(true, 39, 38 + colours);
        if (colours < 5)
            changed |= ShowControls(false, 39 + colours, 43);
    } else {
        changed |= ShowControls(false, 39, 43);
    }
    if (lengths >= 1 && lengths <= 4) {
        changed |= ShowControls(true, 33, 33 + lengths);
        if (lengths < 4)
            changed |= ShowControls(false, 34 + lengths, 37);
    } else {
        changed |= ShowControls(false, 33, 37);
    }

    bool heights = true;
    if (ShapeViewState::Current().editPoints) {
        heights = false;
        for (StringLight* light : lights)
            heights = heights || !light->shape.selection.empty();
    }
    EnableControls(heights, 28, 29);
    if (changed)
        Layout();
}

void StringLightPropDlg::OnControlChanged(int childId)
{
    ShapePropDlg::OnControlChanged(childId);
    Refresh();
}
