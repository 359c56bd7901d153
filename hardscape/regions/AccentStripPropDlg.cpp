/*
 * Opens the corner type row of the strip panel only in point editing, and only when at least one
 * object in the selection has a selected point.
 */
#include "hardscape/regions/AccentStripPropDlg.h"

#include "objects/Object.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"

void AccentStripPropDlg::Refresh()
{
    AccentPropDlg::Refresh();
    bool pointsChosen = false;
    if (ShapeViewState::Current().editPoints)
        for (Object* object : Selection())
            if (const Shape* shape = object ? object->GetShape() : nullptr; shape && !shape->selection.empty())
                pointsChosen = true;
    EnableControls(pointsChosen, kCornerTypeRow, kCornerTypeRow);
}
