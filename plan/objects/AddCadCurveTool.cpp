/*
 * Supplies the curve's defaults and class id, and hands the clicked points on as an open or closed
 * curve.
 */
#include "plan/objects/AddCadCurveTool.h"

#include "plan/objects/CadCurve.h"

const PropList* AddCadCurveTool::GetDefaults() const { return &KindDefaults(); }

const PropList& AddCadCurveTool::KindDefaults() const
{
    CadCurve::InitDefaultProps();
    return CadCurve::DefaultProps();
}

int AddCadCurveTool::KindClassId() const { return CadCurve::kClassId; }

void AddCadCurveTool::FinishOutline(bool closed)
{
    if (points.size() < 2)
        return;
    // Copies, so that AddFromPoints does not work on the tool's own lists.
    const std::vector<Vec3> pts = points;
    const std::vector<int> types = pointValues;
    AddFromPoints(pts, types, closed);
}
