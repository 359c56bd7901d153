/*
 * Turns two clicks into a straight open line, for the rubber band and the finished object alike.
 * FinishOutline runs after each added point and does nothing until there are exactly two.
 */
#include "plan/objects/AddCadLineTool.h"

#include "core/Mat4.h"
#include "plan/objects/CadLine.h"
#include "shape/CurvePoint.h"
#include "shape/Shape.h"

const PropList& AddCadLineTool::KindDefaults() const
{
    CadLine::InitDefaultProps();
    return CadLine::DefaultProps();
}

int AddCadLineTool::KindClassId() const { return CadLine::kClassId; }

void AddCadLineTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    if (pts.size() != 2)
        return;
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(0, 0.0f);
}

void AddCadLineTool::FinishOutline(bool /*closed*/)
{
    if (points.size() != 2)
        return;
    // AddFromPoints empties points before it reads its argument, so it must be given a copy.
    const std::vector<Vec3> line = points;
    AddFromPoints(line, {CurvePoint::Line, CurvePoint::Line}, false);
}
