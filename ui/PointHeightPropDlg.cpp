/*
 * Refreshes the shared shape rows, then enables or disables the height row by the host's edit mode
 * and the selected points.
 */
#include "ui/PointHeightPropDlg.h"

#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"

PointHeightPropDlg::PointHeightPropDlg(const std::vector<Object*>& selection, int materialBase)
{
    InitForSelection(selection, materialBase, -1, kShapeEditRow, kCurveTypeRow, -1);
}

void PointHeightPropDlg::InitForClassDefaults(PropList* rows, int classId, int materialBase)
{
    InitForDefaults(rows, classId, materialBase, -1, kShapeEditRow, kCurveTypeRow, -1);
}

void PointHeightPropDlg::Refresh()
{
    ShapePropDlg::Refresh();
    const int row = HeightRow();
    // A panel without that row has nothing to enable.
    if (!FindControl(row))
        return;
    // Class defaults never count as point editing, so their row stays usable.
    const bool editPoints = !IsDefaults() && TheDesignHost().EditPointsMode();
    bool selected = false;
    // One object with selected points is enough; null objects and those without a shape are
    // skipped.
    if (editPoints)
        for (Object* o : Selection())
            if (Shape* shape = o ? o->GetShape() : nullptr)
                selected = selected || !shape->selection.empty();
    EnableControls(IsHeightRowEnabled(editPoints, selected), row, row);
}
